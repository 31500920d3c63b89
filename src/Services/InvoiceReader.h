#pragma once

#include "Models/DocumentRead.h"
#include "Models/ExtractedText.h"

#include <QString>

#include <functional>
#include <optional>

// Turns one PDF into what its own text says. Blocking; run it off the main
// thread. The PDF and recognition libraries run in our reader helper, so a
// file that crashes or hangs them only yields none.
namespace InvoiceReader {

// None when the file is too large, not a readable PDF, locked, has no pages,
// yields no text, or the helper crashed, hung or ran out of time on it; also
// when `abandoned` says so while the read waits for a free helper.
std::optional<DocumentRead> read(const QString &path, const std::function<bool()> &abandoned = {});

// The parse of collected text, as `read` does it.
DocumentRead parse(const ExtractedText &text);

}
