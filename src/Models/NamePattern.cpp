#include "Models/NamePattern.h"

#include <QJsonArray>

QString NamePattern::render(const NameParts &p) const
{
    QStringList taken;
    auto takeText = [&](const std::optional<QString> &field) {
        if (field && !field->isEmpty())
            taken.append(*field);
    };
    for (NamePart part : parts) {
        switch (part) {
        case NamePart::date: takeText(p.date); break;
        case NamePart::who: takeText(p.who); break;
        case NamePart::what: takeText(p.what); break;
        case NamePart::number:
            for (const QString &n : p.number) {
                if (!n.isEmpty())
                    taken.append(n);
            }
            break;
        }
    }
    // A pattern that leaves nothing still names the file by what it is.
    if (taken.isEmpty()) {
        for (const auto *field : {&p.what, &p.who, &p.date}) {
            if (field->has_value()) {
                taken.append(**field);
                break;
            }
        }
    }
    QString name = taken.join(QLatin1Char('_'));
    if (!p.ext.isEmpty())
        name += QLatin1Char('.') + p.ext;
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
