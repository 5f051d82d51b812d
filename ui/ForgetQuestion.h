#pragma once

class QWidget;

namespace orvella {

// Asks, over `parent`, whether to forget her dates; No is the default and Esc's answer. True for Yes.
// Every way to Forget My Dates asks this same question.
bool askToForgetDates(QWidget* parent);

} // namespace orvella
