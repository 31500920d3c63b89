/*
 * Turns numbers into display text: one path rounds and groups a double, the other joins a plain
 * count to its noun.
 */
#include "App/Common/CountFormat.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace CountFormat {

QString format(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    const double rounded = std::round(value);
    // The largest qint64 has no exact double and rounds up to 2^63, so values at or past it are
    // clamped before the cast, which would otherwise be undefined.
    constexpr double limit = double(std::numeric_limits<qint64>::max());
    const qint64 whole = rounded >= limit ? std::numeric_limits<qint64>::max()
                         : rounded <= -limit ? std::numeric_limits<qint64>::min()
                                             : qint64(rounded);
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QString text = english.toString(whole);
    return text.isEmpty() ? QString::number(whole) : text;
}

QString counted(qsizetype n, const char *noun)
{
    return QString::number(n) + QLatin1Char(' ') + QString::fromUtf8(noun) + (n == 1 ? QString() : QStringLiteral("s"));
}

}
