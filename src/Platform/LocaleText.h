#pragma once

#include <QLocale>
#include <QString>
#include <QTime>

namespace LocaleText {

// The locale's short time of day without seconds. Most locales' short form
// has none, but the C locale's (a plain LANG=C desktop) reads "16:00:00".
QString shortTime(const QLocale &locale, QTime time);

}
