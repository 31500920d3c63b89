/*
 * Joins the parts of a file name in a chosen order, and stores that order as JSON. render() walks
 * the pattern, skips parts that are absent or empty, and adds the extension last, so a missing
 * sender leaves no double underscore. fromJson rejects unknown part names but accepts an empty or
 * repeating list.
 */
#include "Models/NamePattern.h"

#include <QJsonArray>

const NamePattern &NamePattern::standard()
{
    static const NamePattern pattern{{NamePart::date, NamePart::who, NamePart::what, NamePart::number}};
    return pattern;
}

QString NamePattern::render(const NameParts &p) const
{
    QString name;
    name.reserve(64);
    auto take = [&](const QString &text) {
        if (!name.isEmpty())
            name += QLatin1Char('_');
        name += text;
    };
    bool taken = false;
    for (NamePart part : parts) {
        // Number is a list rather than an optional, so it gets nullptr here and is handled by the
        // loop further down.
        const std::optional<QString> *field = part == NamePart::date ? &p.date
                                              : part == NamePart::who ? &p.who
                                              : part == NamePart::what ? &p.what
                                                                       : nullptr;
        if (field) {
            if (*field && !(*field)->isEmpty()) {
                take(**field);
                taken = true;
            }
            continue;
        }
        for (const QString &n : p.number) {
            if (!n.isEmpty()) {
                take(n);
                taken = true;
            }
        }
    }
    // A pattern that leaves nothing still names the file by what it is.
    if (!taken) {
        // Takes the first field that is present, even if its text is empty. A pattern of just
        // number, with no numbers, what "Invoice" and ext "pdf", gives "Invoice.pdf".
        for (const auto *field : {&p.what, &p.who, &p.date}) {
            if (field->has_value()) {
                name = **field;
                break;
            }
        }
    }
    if (!p.ext.isEmpty()) {
        name += QLatin1Char('.');
        name += p.ext;
    }
    return name;
}

QJsonObject NamePattern::toJson() const
{
    QJsonArray array;
    for (NamePart part : parts)
        array.append(rawValue(part));
    return QJsonObject{{QStringLiteral("parts"), array}};
}

std::optional<NamePattern> NamePattern::fromJson(const QJsonValue &json)
{
    if (!json.isObject())
        return std::nullopt;
    const QJsonValue list = json.toObject().value(QLatin1String("parts"));
    if (!list.isArray())
        return std::nullopt;
    NamePattern pattern;
    for (const QJsonValue &element : list.toArray()) {
        if (!element.isString())
            return std::nullopt;
        const auto part = fromRawValue<NamePart>(element.toString());
        if (!part)
            return std::nullopt;
        pattern.parts.append(*part);
    }
    return pattern;
}
