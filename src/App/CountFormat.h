#pragma once

#include <QString>

// Animated counters write numbers the en_US way (1,234) whatever the
// user's locale, rounding halves away from zero.
namespace CountFormat {
QString format(double value);
}
