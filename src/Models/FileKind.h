#pragma once

#include "Models/RawValue.h"

#include <QString>

#include <array>

// The scanner's seven coarse kinds, in declaration order.
enum class FileKind { screenshot, photo, invoice, pdf, document, installer, other };

template <>
struct RawValues<FileKind> {
    static constexpr std::pair<FileKind, const char *> table[] = {
        {FileKind::screenshot, "screenshot"}, {FileKind::photo, "photo"},     {FileKind::invoice, "invoice"},
        {FileKind::pdf, "pdf"},               {FileKind::document, "document"}, {FileKind::installer, "installer"},
        {FileKind::other, "other"},
    };
};

inline constexpr std::array<FileKind, 7> allFileKinds = {
    FileKind::screenshot, FileKind::photo,     FileKind::invoice, FileKind::pdf,
    FileKind::document,   FileKind::installer, FileKind::other,
};

// A count with the kind's noun: "1 photo", "0 photos", "12 invoice-like files".
QString phrase(FileKind kind, qint64 count);
