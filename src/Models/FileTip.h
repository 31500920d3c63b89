#pragma once

#include "Models/GuideID.h"
#include "Models/PreviewFilter.h"

#include <QString>
#include <QStringList>

#include <optional>

// A tip raised by a scan. Its identity is `id`, unique within one list.
struct FileTip {
    QString id; // "installers", "screenshots", "versions", "invoices", "photos", "volume"
    QString symbol;
    QString title;
    QString body;
    QStringList examples; // up to three file names with extension
    std::optional<GuideID> guide;
    std::optional<PreviewFilter> filter;

    bool operator==(const FileTip &) const = default;
};
