#pragma once

#include "core/DateValue.h"
#include "core/Pregnancy.h"

#include <QDate>
#include <QString>

namespace orvella {

enum class DateField
{
    LastPeriod,
    Today
};

// The slots of the week view that take a whole text.
enum class TextSlot
{
    Status,
    MonthData,
    BabyData,
    MomData,
    TipData,
    BabyDev,
    MomDev
};

enum class NavButton
{
    PrevM,
    NextM,
    PrevW,
    NextW
};

enum class Page
{
    Details,
    Extras
};

// The operations on the main window that start-up and refresh need. The window implements them; the
// core's tests record them.
class WindowOps
{
public:
    virtual ~WindowOps() = default;

    virtual DateValue dateValue(DateField field) const = 0;
    // Moves the field to `day`; the field keeps its own time of day.
    virtual void setDate(DateField field, QDate day) = 0;
    // Replaces the whole text of a pane or of the status line.
    virtual void setText(TextSlot slot, const QString& text) = 0;
    // What matters at a glance about the pregnancy on the today date, set with the status line.
    virtual void showPregnancyFacts(const PregnancyFacts& facts) = 0;
    // Takes them away again, as before the first refresh.
    virtual void clearPregnancyFacts() = 0;
    virtual void setButtonEnabled(NavButton button, bool enabled) = 0;
    // Loads the picture control from a file; false when the file cannot be loaded as a picture.
    virtual bool loadPicture(const QString& path) = 0;
    virtual void clearPicture() = 0;
    virtual void setActivePage(Page page) = 0;
    // A modal message box captioned "Error" with an error icon and one OK button.
    virtual void showErrorBox(const QString& message) = 0;

protected:
    WindowOps() = default;
    WindowOps(const WindowOps&) = default;
    WindowOps& operator=(const WindowOps&) = default;
};

} // namespace orvella
