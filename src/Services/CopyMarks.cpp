#include "Services/CopyMarks.h"

#include "Platform/FileTypes.h"
#include "Platform/Text.h"

#include <QRegularExpression>

#include <algorithm>

namespace CopyMarks {

QString withoutFileManagerMark(const QString &stem)
{
    if (!stem.endsWith(QLatin1Char(')')))
        return stem;
    // GNOME Files (and Nemo, Caja): "(copy)", "(another copy)", then "(3rd
    // copy)", "(4th copy)", "(21st copy)"; Thunar: "(copy 2)".
    static const QRegularExpression mark = Text::pattern(
        QStringLiteral(R"(\s*\((copy|another copy|\d+(st|nd|rd|th) copy|copy \d+)\)$)"), true);
    const QRegularExpressionMatch m = mark.match(stem);
    if (!m.hasMatch() || m.capturedStart() == 0)
        return stem;
    return stem.left(m.capturedStart());
}

QString withoutDownloadNumber(const QString &name)
{
    if (name.isEmpty() || name.back() < u'0' || name.back() > u'9')
        return name;
    // wget keeps the name it was given and counts on: report.pdf, report.pdf.1, report.pdf.2.
    qsizetype dot = name.size();
    while (dot > 0 && name[dot - 1] >= u'0' && name[dot - 1] <= u'9')
        --dot;
    // Split archives count from .001: wget never writes a leading zero.
    if (dot <= 1 || name[dot - 1] != u'.' || name[dot] == u'0' || name.size() - dot > 4)
        return name;
    const QString rest = name.left(dot - 1);
    const qsizetype extDot = rest.lastIndexOf(QLatin1Char('.'));
    if (extDot <= 0)
        return name;
    const QString ext = rest.mid(extDot + 1);
    const bool hasLetter = std::any_of(ext.cbegin(), ext.cend(), [](QChar c) { return c.isLetter(); });
    if (!hasLetter || !FileTypes::forExtension(ext))
        return name;
    return rest;
}

QString original(const QString &name)
{
    const QString unnumbered = withoutDownloadNumber(name);
    const qsizetype dot = unnumbered.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > 0 ? unnumbered.left(dot) : unnumbered;
    const QString kept = withoutFileManagerMark(stem);
    if (kept.size() == stem.size())
        return unnumbered;
    return dot > 0 ? kept + unnumbered.mid(dot) : kept;
}

}
