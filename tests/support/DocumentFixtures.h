#pragma once

#include <QString>
#include <QStringList>

// PDFs made at test time for the document reading tests.
namespace DocumentFixtures {

// One page per entry, each line of an entry drawn as text (a real text layer).
void writeTextPdf(const QString &path, const QStringList &pages);

// An A4 page that is only a picture of the given lines (no text layer), as a
// scanner would produce. Empty `lines` gives a blank scan.
void writeImagePdf(const QString &path, const QStringList &lines);

// Pages without any text layer, except `textPage` (when >= 0), which holds `text`.
void writePdfWithTextOnPage(const QString &path, int pageCount, int textPage, const QString &text);

// A PDF that needs a password to open.
void writeEncryptedPdf(const QString &path);

// Points this program's reader clients at the helper built with it.
void useBuiltReaderHelper();

}
