#pragma once

#include "ui/ErrorDialogs.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QDate>
#include <QImage>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QVector>

#include <gtest/gtest.h>

#include <ostream>

namespace orvella::testing {

// One message box as it would have been shown.
struct ShownBox
{
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    Qt::TextFormat textFormat = Qt::AutoText;
    const QWidget* parent = nullptr;
};

// Catches every error box for the lifetime of the object, instead of letting it wait for a click.
class MessageBoxRecorder
{
public:
    MessageBoxRecorder()
    {
        ErrorDialogs::setInterceptor([this](QMessageBox& box) {
            m_shown.append({box.windowTitle(), box.text(), box.icon(), box.standardButtons(),
                            box.textFormat(), box.parentWidget()});
        });
    }
    ~MessageBoxRecorder() { ErrorDialogs::setInterceptor({}); }
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    const QVector<ShownBox>& shown() const { return m_shown; }
    void clear() { m_shown.clear(); }

private:
    QVector<ShownBox> m_shown;
};

inline void expectOneErrorBox(const MessageBoxRecorder& boxes, const QString& caption, const QString& text)
{
    ASSERT_EQ(boxes.shown().size(), 1);
    const ShownBox& box = boxes.shown().front();
    EXPECT_EQ(box.caption, caption);
    EXPECT_EQ(box.text, text);
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

// A solid-colour JPEG picture of the given size, written through Qt's own JPEG writer.
inline QByteArray jpegBytes(QSize size, const QColor& colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "JPG", 100));
    return bytes;
}

template <typename Widget> Widget* child(const QObject& parent, const char* name)
{
    auto* found = parent.findChild<Widget*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << "no " << name;
    return found;
}

} // namespace orvella::testing
