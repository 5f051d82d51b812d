#pragma once

#include <QStringList>

namespace orvella {

// Gives the captions of one menu level their access keys, in menu order: each caption gets the first
// of its letters or digits, compared in upper case, that no earlier caption on the level has taken.
// Empty captions stand for separators and stay empty. A caption's own '&' is kept as text.
QStringList withAccessKeys(const QStringList& captions);

} // namespace orvella
