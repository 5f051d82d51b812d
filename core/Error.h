#pragma once

#include <QString>

#include <exception>

namespace orvella {

// The one exception type the core throws. Its message is the exact text the user sees (before the
// error display adds its full stop).
class Error : public std::exception
{
public:
    explicit Error(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}

    const QString& message() const noexcept { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

} // namespace orvella
