#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>
#include <utility>

class QWidget;

namespace orvella {

// The program's modal error messages. Every one goes through here so that tests can look at the box
// that would be shown instead of waiting on it.
class ErrorDialogs
{
public:
    ErrorDialogs() = delete;

    // A box captioned "Error" with an error icon and one OK button.
    static void showErrorBox(QWidget* parent, const QString& message);

    // The application's error display for a failure that ended a command: captioned with the
    // application title, the message with its closing full stop, an error icon and one OK button.
    static void showApplicationError(QWidget* parent, const QString& message);

    // Runs a command handler; whatever it throws ends up in the application's error display and goes
    // no further, so no exception ever reaches the event loop.
    template <typename Command> static void runCommand(QWidget* parent, Command&& command) noexcept
    {
        try {
            std::forward<Command>(command)();
        } catch (...) {
            showCurrentException(parent);
        }
    }

    // Hands every box, fully built, to `replacement` instead of showing it; an empty function shows
    // boxes again.
    using Interceptor = std::function<void(QMessageBox&)>;
    static void setInterceptor(Interceptor replacement);

private:
    static void showCurrentException(QWidget* parent) noexcept;
    static void show(QWidget* parent, const QString& caption, const QString& text);
};

} // namespace orvella
