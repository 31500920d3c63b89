#pragma once

#include <QString>

// How the screens write counts.
namespace CountFormat {
// Animated counters write numbers the en_US way (1,234) whatever the
// user's locale, rounding halves away from zero.
QString format(double value);

// "1 file", "3 files": the plain number and the noun, with an s unless one.
QString counted(qsizetype n, const char *noun);
}
