#pragma once

#include "core/JpegPicture.h"
#include "core/WindowOps.h"

#include <QStringList>

#include <map>
#include <optional>

namespace orvella::testing {

// A window that keeps what the procedures set and logs every operation in order.
class RecordingWindow final : public WindowOps
{
public:
    DateValue lastPeriod = kLastPeriodTimeOfDay; // the fields' initial values: day 0 at their time of day
    DateValue today = kTodayTimeOfDay;
    std::map<TextSlot, QString> texts;
    std::map<NavButton, bool> enabled{{NavButton::PrevM, true},
                                      {NavButton::NextM, true},
                                      {NavButton::PrevW, true},
                                      {NavButton::NextW, true}};
    std::optional<PregnancyFacts> facts;
    QString picture; // empty when cleared
    bool pictureLoads = true;
    Page page = Page::Extras;
    QStringList errorBoxes;
    QStringList log;

    DateValue dateValue(DateField field) const override
    {
        return field == DateField::LastPeriod ? lastPeriod : today;
    }
    void setDate(DateField field, QDate day) override
    {
        // Like the real fields, each keeps its own time of day rather than re-deriving it from the value.
        if (field == DateField::LastPeriod)
            lastPeriod = toDateValue(day, kLastPeriodTimeOfDay);
        else
            today = toDateValue(day, kTodayTimeOfDay);
        log << QStringLiteral("date %1 %2")
                   .arg(field == DateField::LastPeriod ? "LP" : "Today", day.toString(Qt::ISODate));
    }
    void setText(TextSlot slot, const QString& text) override
    {
        texts[slot] = text;
        log << QStringLiteral("text %1").arg(static_cast<int>(slot));
    }
    void setButtonEnabled(NavButton button, bool on) override
    {
        enabled[button] = on;
        log << QStringLiteral("button %1 %2").arg(static_cast<int>(button)).arg(on ? "on" : "off");
    }
    void showPregnancyFacts(const PregnancyFacts& shown) override
    {
        facts = shown;
        log << QStringLiteral("facts");
    }
    void clearPregnancyFacts() override
    {
        facts.reset();
        log << QStringLiteral("no facts");
    }
    bool loadPicture(const QString& path) override
    {
        log << QStringLiteral("load %1").arg(path);
        if (!pictureLoads || !JpegPicture::load(path))
            return false;
        picture = path;
        return true;
    }
    void clearPicture() override
    {
        picture.clear();
        log << QStringLiteral("clear");
    }
    void setActivePage(Page p) override
    {
        page = p;
        log << QStringLiteral("page %1").arg(static_cast<int>(p));
    }
    void showErrorBox(const QString& message) override
    {
        errorBoxes << message;
        log << QStringLiteral("error");
    }
};

} // namespace orvella::testing
