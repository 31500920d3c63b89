/*
 * Defines the file formats, their raw strings and a list for looping over them. A new format has
 * to be added to the enum, the table, the array with its size, and the names in folderName().
 */
#pragma once

#include "Models/RawValue.h"

#include <QString>

#include <array>

// The fifteen formats used to sort files into type folders.
enum class FileFormat {
    // The position matters: folderName() indexes with it, so archive, at 9, yields "ZIP".
    // Inserting a value in the middle shifts the names after it.
    image, screenshot, video, audio, pdf, word, excel, powerPoint, text, archive, installer, design, code, font, other
};

template <>
struct RawValues<FileFormat> {
    // These strings are separate from the folder names: audio is "audio" here but its folder is
    // "MP3".
    static constexpr std::pair<FileFormat, const char *> table[] = {
        {FileFormat::image, "image"},     {FileFormat::screenshot, "screenshot"}, {FileFormat::video, "video"},
        {FileFormat::audio, "audio"},     {FileFormat::pdf, "pdf"},               {FileFormat::word, "word"},
        {FileFormat::excel, "excel"},     {FileFormat::powerPoint, "powerPoint"}, {FileFormat::text, "text"},
        {FileFormat::archive, "archive"}, {FileFormat::installer, "installer"},   {FileFormat::design, "design"},
        {FileFormat::code, "code"},       {FileFormat::font, "font"},             {FileFormat::other, "other"},
    };
};

inline constexpr std::array<FileFormat, 15> allFileFormats = {
    FileFormat::image, FileFormat::screenshot, FileFormat::video,  FileFormat::audio,     FileFormat::pdf,
    FileFormat::word,  FileFormat::excel,      FileFormat::powerPoint, FileFormat::text,  FileFormat::archive,
    FileFormat::installer, FileFormat::design, FileFormat::code,   FileFormat::font,      FileFormat::other,
};

// The folder a format's files are sorted into ("Images", "MP3", "ZIP", …).
QString folderName(FileFormat format);
