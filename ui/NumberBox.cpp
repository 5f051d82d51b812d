#include "ui/NumberBox.h"

#include <QLineEdit>

#include <algorithm>

namespace orvella {

namespace {

// The largest number with as many digits as `value`: 45 gives 99, 6 gives 9.
int sameDigitsCeiling(int value)
{
    int ceiling = 9;
    while (ceiling < value)
        ceiling = ceiling * 10 + 9;
    return ceiling;
}

} // namespace

NumberBox::NumberBox(int minimum, int maximum, QWidget* parent)
    : QSpinBox(parent), m_lowest(minimum), m_highest(maximum)
{
    // The spin box's own range only limits the digits: a number it refused would leave her typing shown
    // and an older number used.
    setRange(std::min(0, minimum), sameDigitsCeiling(maximum));
    connect(lineEdit(), &QLineEdit::textChanged, this, &NumberBox::edited);
}

void NumberBox::stepBy(int steps)
{
    setValue(std::clamp(value() + steps, m_lowest, m_highest));
    selectAll();
}

QAbstractSpinBox::StepEnabled NumberBox::stepEnabled() const
{
    if (isReadOnly())
        return StepNone;
    StepEnabled enabled = StepNone;
    if (value() > m_lowest)
        enabled |= StepDownEnabled;
    if (value() < m_highest)
        enabled |= StepUpEnabled;
    return enabled;
}

} // namespace orvella
