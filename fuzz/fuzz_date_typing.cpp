// Typing into a date field. The first byte picks a locale the window tests use, the next two a day to
// start from; every byte after that is a key, a click or a paste, sent to a real date field as the window
// system would. After each step the field holds either the whole date its parts name, or no new date and
// a mark that says what is wrong: never a date she did not type. When focus leaves, a whole date is shown
// as the pattern writes it, and anything else stays as typed.

#include "FuzzSupport.h"
#include "core/DateValue.h"
#include "ui/DateEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QList>
#include <QLocale>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWidget>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

using namespace orvella;

namespace {

constexpr std::array kLocales{"en_US", "en_GB", "de_DE", "C", "ja_JP", "bg_BG", "ko_KR", "ar_SA"};

struct Field
{
    QLocale locale;
    std::unique_ptr<QWidget> window;
    DateEdit* edit = nullptr;
};

Field& fieldFor(std::uint8_t pick)
{
    // Made once and kept to the end of the process: widgets must not outlive the application's statics
    // at exit.
    static auto* fields = new std::array<Field, kLocales.size()>;
    Field& field = (*fields)[pick % kLocales.size()];
    if (!field.window) {
        field.locale = QLocale(QLatin1String(kLocales[pick % kLocales.size()]));
        field.window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(field.window.get());
        field.edit = new DateEdit(kTodayTimeOfDay, field.locale);
        layout->addWidget(field.edit);
        field.window->show();
    }
    QApplication::setActiveWindow(field.window.get());
    field.edit->setFocus();
    return field;
}

QString comparable(QString name)
{
    while (name.endsWith(u'.'))
        name.chop(1);
    return name.toCaseFolded();
}

// The date the parts name, read on their own: numbers as they are, a month name by the one month it can
// only begin. nullopt when they name none in the field's range.
std::optional<QDate> namedDate(const DateTyping& typing, const QLocale& locale, QDate held)
{
    int day = held.day();
    int month = held.month();
    int year = held.year();
    for (int part = 0; part < typing.partCount(); ++part) {
        const QString& typed = typing.typedText(part);
        if (typed.isEmpty())
            return std::nullopt;
        int value = 0;
        if (typed.front().isDigit()) {
            for (const QChar c : typed) {
                if (c < u'0' || c > u'9')
                    fuzz::fail("a part holds a digit that is not ASCII", typed);
                value = value * 10 + (c.unicode() - u'0');
            }
            if (typing.partKind(part) == DatePatternPiece::Kind::Year && typed.size() != 4)
                return std::nullopt;
        } else {
            QList<int> months;
            for (int m = 1; m <= 12; ++m) {
                for (const QString& name :
                     {locale.monthName(m), locale.monthName(m, QLocale::ShortFormat),
                      locale.standaloneMonthName(m), locale.standaloneMonthName(m, QLocale::ShortFormat)}) {
                    if (comparable(name).startsWith(comparable(typed)) && !months.contains(m))
                        months << m;
                }
            }
            if (months.size() != 1)
                return std::nullopt;
            value = months.front();
        }
        switch (typing.partKind(part)) {
        case DatePatternPiece::Kind::Day:
            day = value;
            break;
        case DatePatternPiece::Kind::Month:
            month = value;
            break;
        default:
            year = value;
            break;
        }
    }
    const QDate date(year, month, day);
    if (!isFieldDate(date))
        return std::nullopt;
    return date;
}

void key(DateEdit& edit, int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, code, modifiers, text);
    QApplication::sendEvent(&edit, &press);
    QKeyEvent release(QEvent::KeyRelease, code, modifiers, text);
    QApplication::sendEvent(&edit, &release);
}

void typeText(DateEdit& edit, const QString& text)
{
    for (const QChar c : text)
        key(edit, c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_unknown, Qt::NoModifier, QString(c));
}

void click(DateEdit& edit, int position, bool twice)
{
    auto* line = edit.findChild<QLineEdit*>();
    for (int x = 0; x < line->width(); ++x) {
        const QPointF at(x, line->height() / 2.0);
        if (line->cursorPositionAt(at.toPoint()) != position)
            continue;
        const QPointF global = line->mapToGlobal(at);
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, global, Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QApplication::sendEvent(line, &event);
        }
        if (twice) {
            QMouseEvent event(QEvent::MouseButtonDblClick, at, global, Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier);
            QApplication::sendEvent(line, &event);
        }
        return;
    }
}

void leave(DateEdit& edit)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&edit, &out);
}

QString where(const Field& field, const QString& shown)
{
    return QStringLiteral("%1: '%2' (typed '%3'), holding %4")
        .arg(field.locale.name(), shown, field.edit->typing().text(),
             field.edit->date().toString(Qt::ISODate));
}

// After every step: a new date is only ever the one the parts name, and a field without a whole date says
// why where she and her screen reader can find it.
void checkStep(const Field& field, QDate before)
{
    DateEdit& edit = *field.edit;
    const QString shown = edit.findChild<QLineEdit*>()->text();
    fuzz::check(isFieldDate(edit.date()), "the field holds a day outside its range", where(field, shown));
    fuzz::check(shown == edit.typing().text(), "the field shows another text than the typing",
                where(field, shown));
    const std::optional<QDate> named = namedDate(edit.typing(), field.locale, edit.date());
    if (edit.holdsWholeDate()) {
        fuzz::check(named == edit.date(), "a whole date that is not the one the parts name",
                    where(field, shown));
        fuzz::check(edit.entryProblem().isEmpty(), "a whole date with a problem", where(field, shown));
    } else {
        fuzz::check(!named.has_value(), "parts that name a date are marked as no date", where(field, shown));
        fuzz::check(edit.date() == before, "the date moved to one the parts do not name",
                    where(field, shown));
        fuzz::check(!edit.entryProblem().isEmpty() && edit.accessibleDescription() == edit.entryProblem() &&
                        !edit.toolTip().isEmpty(),
                    "a field without a whole date does not say why", where(field, shown));
    }
}

} // namespace

// Qt keeps the font patterns it gets from fontconfig for the whole process and never frees them; they
// are not the field's, and they do not grow with the inputs.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Kept to the end of the process, as the fields are: the pointing device the clicks come from is the
    // application's child and cannot be destroyed once Qt's own statics are gone at exit.
    static auto* app = new QApplication(*argc, *argv);
    Q_UNUSED(app);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return 0;
    Field& field = fieldFor(data[0]);
    DateEdit& edit = *field.edit;
    edit.setDate(QDate(2026, 3, 12).addDays((data[1] << 8 | data[2]) - 0x8000));
    checkStep(field, edit.date());

    for (std::size_t i = 3; i < size; ++i) {
        const std::uint8_t op = data[i];
        const std::uint8_t arg = i + 1 < size ? data[i + 1] : 0;
        const QDate before = edit.date();
        const QString text = edit.typing().text();
        switch (op % 16) {
        case 0:
        case 1:
        case 2:
            typeText(edit, QString(QChar(u'0' + arg % 10)));
            ++i;
            break;
        case 3:
            // The locale's own digits, as a keyboard of her language gives them.
            typeText(edit, field.locale.toString(arg % 10));
            ++i;
            break;
        case 4: {
            static const QString separators = QStringLiteral("/.-, :'\u200f\u0433");
            typeText(edit, QString(separators[arg % separators.size()]));
            ++i;
            break;
        }
        case 5: {
            const QString name =
                field.locale.monthName(arg % 12 + 1, arg & 0x80 ? QLocale::LongFormat : QLocale::ShortFormat);
            typeText(edit, name.isEmpty() ? QStringLiteral("x") : QString(name[(arg >> 4) % name.size()]));
            ++i;
            break;
        }
        case 6:
            key(edit, Qt::Key_Backspace);
            break;
        case 7:
            key(edit, Qt::Key_Delete);
            break;
        case 8:
            key(edit, arg & 1 ? Qt::Key_Left : Qt::Key_Right, arg & 2 ? Qt::ShiftModifier : Qt::NoModifier);
            ++i;
            break;
        case 9:
            key(edit, arg & 1 ? Qt::Key_Home : Qt::Key_End, arg & 2 ? Qt::ShiftModifier : Qt::NoModifier);
            ++i;
            break;
        case 10:
            key(edit, Qt::Key_A, Qt::ControlModifier);
            break;
        case 11: {
            // A pasted text: a date the locale writes, or the bytes that follow.
            QString pasted;
            if (arg & 1) {
                pasted = field.locale.toString(before.addDays(arg - 128), edit.displayFormat());
            } else {
                const std::size_t length = std::min<std::size_t>(arg >> 1, size - i - 2);
                pasted = QString::fromUtf8(reinterpret_cast<const char*>(data) + i + 2,
                                           static_cast<qsizetype>(length));
                i += length;
            }
            QApplication::clipboard()->setText(pasted);
            key(edit, Qt::Key_V, Qt::ControlModifier);
            ++i;
            break;
        }
        case 12:
            click(edit, arg % (static_cast<int>(text.size()) + 1), arg & 0x80);
            ++i;
            break;
        case 13:
            key(edit, arg & 1 ? Qt::Key_Up : Qt::Key_Down);
            ++i;
            break;
        case 14:
            key(edit, Qt::Key_Return);
            break;
        default: {
            // Focus leaves and comes back: a whole date is shown as the pattern writes it, anything else
            // stays as she typed it.
            const bool whole = edit.holdsWholeDate();
            leave(edit);
            const QString shown = edit.findChild<QLineEdit*>()->text();
            if (whole) {
                fuzz::check(shown == field.locale.toString(edit.date(), edit.displayFormat()),
                            "a whole date is not shown as the pattern writes it", where(field, shown));
            } else {
                fuzz::check(shown == text, "leaving the field changed a text that is no date",
                            where(field, shown));
            }
            QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
            QApplication::sendEvent(&edit, &in);
            break;
        }
        }
        checkStep(field, before);
    }
    return 0;
}
