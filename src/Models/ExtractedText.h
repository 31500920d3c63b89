#pragma once

#include <QString>

#include <optional>

// The text of a PDF as the document reader collects it, before parsing: what
// the reader helper hands back to the app.
struct ExtractedText {
    QString text;
    std::optional<double> ocrConfidence; // present when the text was recognised on page 1
    bool operator==(const ExtractedText &) const = default;
};
