/*
 * Writes a plan's switches as a JSON object, reads them back under the same four keys, and tells
 * which planned rows rest on an uncertain reading.
 */
#include "Models/PlannedChange.h"

#include <QJsonValue>

QJsonObject PlanOptions::toJson() const
{
    return QJsonObject{
        {QStringLiteral("rename"), rename},
        {QStringLiteral("sort"), sort},
        {QStringLiteral("readText"), readText},
        {QStringLiteral("placeNames"), placeNames},
    };
}

std::optional<PlanOptions> PlanOptions::fromJson(const QJsonObject &object)
{
    PlanOptions options{};
    // Each key travels with a pointer to its member, so one loop fills them all. A missing key
    // reads as undefined, which is no boolean either.
    for (const auto &[key, field] : {std::pair{"rename", &options.rename}, std::pair{"sort", &options.sort},
                                     std::pair{"readText", &options.readText},
                                     std::pair{"placeNames", &options.placeNames}}) {
        const QJsonValue value = object.value(QLatin1String(key));
        if (!value.isBool())
            return std::nullopt;
        *field = value.toBool();
    }
    return options;
}

bool PlannedChange::needsCheck() const
{
    // Other tags give false even at low confidence.
    return (tag == DetectionTag::invoiceFromName || tag == DetectionTag::readFromText) && confidence != Confidence::high;
}
