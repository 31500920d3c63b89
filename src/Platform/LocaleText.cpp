#include "Platform/LocaleText.h"

#include <QRegularExpression>

namespace LocaleText {

QString shortTime(const QLocale &locale, QTime time)
{
    static const QRegularExpression seconds(QStringLiteral("[:.]s{1,2}"));
    QString format = locale.timeFormat(QLocale::ShortFormat);
    format.remove(seconds);
    return locale.toString(time, format);
}

}
