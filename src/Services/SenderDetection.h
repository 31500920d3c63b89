#pragma once

#include "Models/DocumentRead.h"

#include <QString>

#include <optional>

namespace InvoiceParser {

struct FoundVendor {
    QString name;
    bool isKnown = false; // from the table of well-known firms, not a letterhead
};

// The sender named in a document's head: a well-known firm anywhere in the
// text, else (text layer only) a letterhead line among the first six lines.
std::optional<FoundVendor> findVendor(const QString &text, TextSource source);

}
