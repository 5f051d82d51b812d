#pragma once

#include <QString>
#include <QWidget>

namespace orvella {

// Tells a screen reader something once, wherever the keyboard focus is. Screen readers speak a
// notification as it appears, so the announcer is a notification that appears anew, named by its
// message, each time it has something to say. It draws nothing and takes no input.
class Announcer final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Announcer)

public:
    explicit Announcer(QWidget* parent);
    ~Announcer() override = default;

    void announce(const QString& message);
    // The message last announced; empty before the first.
    const QString& message() const { return m_message; }

signals:
    void announced(const QString& message);

private:
    QString m_message;
};

} // namespace orvella
