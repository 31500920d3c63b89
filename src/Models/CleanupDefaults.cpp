/*
 * Turns the defaults into a JSON object and back, all or nothing. Raw bytes go through
 * fromJsonBytes, which hands a parsed object to fromJson; a failure at either stage gives nullopt,
 * so a caller can switch to fallback() as a whole.
 */
#include "Models/CleanupDefaults.h"

#include <QJsonDocument>

QJsonObject CleanupDefaults::toJson() const
{
    return {{QStringLiteral("system"), rawValue(system)}, {QStringLiteral("options"), options.toJson()}};
}

std::optional<CleanupDefaults> CleanupDefaults::fromJson(const QJsonObject &json)
{
    const QJsonValue system = json.value(QStringLiteral("system"));
    const QJsonValue options = json.value(QStringLiteral("options"));
    // A missing key reads as an undefined value, so these type tests also reject absent keys.
    if (!system.isString() || !options.isObject())
        return std::nullopt;
    const auto preference = fromRawValue<SystemPreference>(system.toString());
    const auto planOptions = PlanOptions::fromJson(options.toObject());
    if (!preference || !planOptions)
        return std::nullopt;
    return CleanupDefaults{*preference, *planOptions};
}

std::optional<CleanupDefaults> CleanupDefaults::fromJsonBytes(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return fromJson(document.object());
}
