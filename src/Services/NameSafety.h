#pragma once

#include <QString>

#include <optional>

// Names that come from the user or from file contents become single path
// components inside the chosen folder. These helpers keep them there: no
// separators, no "." or "..", no hidden (leading-dot) names, no control
// characters, and at most 255 bytes, the limit of Linux file systems.
namespace NameSafety {

inline constexpr int maxNameBytes = 255;

// Every control character becomes `replacement`, and every broken surrogate
// (which can't be written as UTF-8, so no name on disk can hold it) U+FFFD.
QString replacingControlCharacters(const QString &name, QChar replacement = QLatin1Char(' '));

// The name without white space at either end or "." at its start, however
// they are interleaved: ". .." and "  . . " leave nothing, ". x" leaves "x".
QString trimmedWithoutLeadingDots(const QString &name);

// The longest prefix of whole characters (grapheme clusters) that fits in
// `maxBytes` bytes of UTF-8.
QString fittedToBytes(const QString &name, int maxBytes = maxNameBytes);

// The same name cut to fit `maxBytes` while keeping its extension, so a cut
// never turns invoice.pdf into something that is no longer a PDF.
QString fittedKeepingExtension(const QString &name, int maxBytes = maxNameBytes);

// stem + suffix + extension ("report_2.pdf"), the stem cut on a character
// boundary so the whole fits in `maxBytes`; nothing when no character of the
// stem would be left.
std::optional<QString> withSuffixKeepingExtension(const QString &name, const QString &suffix,
                                                  int maxBytes = maxNameBytes);

// A name made from outside text (a place, a word) cleaned to one component:
// separators become "-", control characters spaces, ends trimmed, leading dots
// dropped, cut to fit. Empty when nothing usable is left; otherwise never
// ".", "..", hidden or holding a control character.
QString safeComponent(const QString &name);

// True when `name` can be created as one item directly inside a folder
// without leaving it or hiding it.
bool isSafeComponent(const QString &name);

}
