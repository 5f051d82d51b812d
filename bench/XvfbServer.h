#pragma once

#include <QProcess>
#include <QString>

namespace orvella::bench {

// An X display for the start-up benchmark's X11 row: the one ORVELLA_BENCH_DISPLAY names, or else a
// virtual framebuffer X server started here on a free display number and stopped with this object.
class XvfbServer
{
public:
    XvfbServer();
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // ":N"; empty when there is none, and why() says why.
    const QString& display() const { return m_display; }
    const QString& why() const { return m_why; }

private:
    QProcess m_server;
    QString m_display;
    QString m_why;
};

} // namespace orvella::bench
