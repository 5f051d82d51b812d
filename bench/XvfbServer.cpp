#include "XvfbServer.h"

#include <QStandardPaths>

namespace orvella::bench {

XvfbServer::XvfbServer()
{
    m_display = qEnvironmentVariable("ORVELLA_BENCH_DISPLAY");
    if (!m_display.isEmpty())
        return;
    const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (program.isEmpty()) {
        m_why = QStringLiteral("Xvfb is not installed (scripts/install-deps --bench installs it), and "
                               "ORVELLA_BENCH_DISPLAY names no display");
        return;
    }
    // Its messages (missing keymaps, fonts) say nothing about the frames measured.
    m_server.setStandardErrorFile(QProcess::nullDevice());
    // The server picks a free display number and writes it once it takes connections.
    m_server.start(program, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                             QStringLiteral("0"), QStringLiteral("1366x768x24"), QStringLiteral("-nolisten"),
                             QStringLiteral("tcp")});
    bool ready = m_server.waitForStarted(10'000);
    while (ready && !m_server.canReadLine())
        ready = m_server.waitForReadyRead(10'000);
    const QByteArray number = ready ? m_server.readLine().trimmed() : QByteArray();
    if (number.isEmpty()) {
        m_why = QStringLiteral("Xvfb did not start");
        return;
    }
    m_display = QLatin1Char(':') + QString::fromLatin1(number);
}

XvfbServer::~XvfbServer()
{
    if (m_server.state() == QProcess::NotRunning)
        return;
    m_server.terminate();
    if (!m_server.waitForFinished(5'000))
        m_server.kill();
    m_server.waitForFinished(5'000);
}

} // namespace orvella::bench
