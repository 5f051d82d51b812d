#pragma once

#include <QSpinBox>

namespace orvella {

// A spin box that shows every number she types, in range or not, so that what it shows is what it
// holds; the dialog around it tells her when the number is outside its range. Any number with as many
// digits as the range's largest can be typed; the arrows and the wheel stay within the range.
class NumberBox final : public QSpinBox
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NumberBox)

public:
    NumberBox(int minimum, int maximum, QWidget* parent = nullptr);
    ~NumberBox() override = default;

    int lowest() const { return m_lowest; }
    int highest() const { return m_highest; }
    // A number is there to read: the text is not empty or half typed.
    bool holdsNumber() const { return hasAcceptableInput(); }
    bool inRange() const { return holdsNumber() && value() >= m_lowest && value() <= m_highest; }

    void stepBy(int steps) override;

signals:
    // Any change of the text, a half-typed one included (valueChanged waits for a whole number).
    void edited();

protected:
    StepEnabled stepEnabled() const override;

private:
    int m_lowest;
    int m_highest;
};

} // namespace orvella
