#include "ui/ErrorDialogs.h"

#include "core/Error.h"
#include "core/ErrorDisplay.h"

#include <QCoreApplication>

#include <exception>

namespace orvella {

namespace {

ErrorDialogs::Interceptor& interceptor()
{
    static ErrorDialogs::Interceptor instance;
    return instance;
}

} // namespace

void ErrorDialogs::setInterceptor(Interceptor replacement)
{
    interceptor() = std::move(replacement);
}

void ErrorDialogs::show(QWidget* parent, const QString& caption, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, parent);
    // Messages quote what the user or the data file wrote; "<b>" in them is text, not markup.
    box.setTextFormat(Qt::PlainText);
    if (interceptor())
        interceptor()(box);
    else
        box.exec();
}

void ErrorDialogs::showErrorBox(QWidget* parent, const QString& message)
{
    show(parent, QStringLiteral("Error"), message);
}

void ErrorDialogs::showApplicationError(QWidget* parent, const QString& message)
{
    show(parent, applicationTitle(QCoreApplication::applicationFilePath()), errorDisplayText(message));
}

void ErrorDialogs::showCurrentException(QWidget* parent) noexcept
{
    try {
        try {
            throw;
        } catch (const Error& error) {
            showApplicationError(parent, error.message());
        } catch (const std::exception& error) {
            showApplicationError(parent, QString::fromLocal8Bit(error.what()));
        } catch (...) {
            showApplicationError(parent, QStringLiteral("Unknown error"));
        }
    } catch (...) {
        // Showing the message failed too (out of memory); there is nobody left to tell.
    }
}

} // namespace orvella
