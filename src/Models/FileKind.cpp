/*
 * Writes a count with its noun, indexing the nouns by enum value, so they must keep the order of
 * FileKind. Exactly 1 takes the singular; 0 and everything else take the plural.
 */
#include "Models/FileKind.h"

QString phrase(FileKind kind, qint64 count)
{
    struct Nouns {
        const char *one;
        const char *many;
    };
    static constexpr Nouns nouns[] = {
        {"screenshot", "screenshots"},
        {"photo", "photos"},
        {"invoice-like file", "invoice-like files"},
        {"other PDF", "other PDFs"},
        {"document", "documents"},
        {"installer", "installers"},
        {"other file", "other files"},
    };
    const Nouns &noun = nouns[static_cast<int>(kind)];
    return QString::number(count) + QLatin1Char(' ') + QLatin1String(count == 1 ? noun.one : noun.many);
}
