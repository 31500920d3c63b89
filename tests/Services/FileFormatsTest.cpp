/*
 * Pins how FileFormats::of sorts a file name into a format, and how formats map to folder names
 * and raw values. Most checks are tables or loops over the lists the code itself offers, so the
 * fixed counts 15 and 11 have to be updated along with those lists.
 */
#include "Services/FileFormats.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

// The rows follow the order of precedence. A screenshot kind wins even over ".pdf"; next comes the
// name pattern "IMG_", digits, ".png" in any letter case; then the extension table; last the type
// database.
TEST(FileFormats, DecidedByKindNameTableThenType)
{
    const struct {
        // Near misses mark the limits of the pattern: "IMG_.png" has no digits and is an image,
        // and "IMG_0042.png.zip" doesn't end in .png and is an archive. A name with no extension,
        // or with just a final dot, gives other.
        const char *name;
        // Apart from screenshot, the kind doesn't override the extension: an invoice ending in
        // .pdf is still pdf.
        FileKind kind;
        FileFormat format;
    } cases[] = {
        {"report.pdf", FileKind::screenshot, FileFormat::screenshot},
        {"IMG_0042.PNG", FileKind::photo, FileFormat::screenshot},
        {"img_7.png", FileKind::photo, FileFormat::screenshot},
        {"IMG_0042.JPG", FileKind::photo, FileFormat::image},
        {"IMG_0042.png.zip", FileKind::other, FileFormat::archive},
        {"IMG_.png", FileKind::photo, FileFormat::image},
        {"Song.FLAC", FileKind::other, FileFormat::audio},
        {"backup.tar.gz", FileKind::other, FileFormat::archive},
        {"Keynote.key", FileKind::document, FileFormat::powerPoint},
        {"Budget.numbers", FileKind::document, FileFormat::excel},
        {"Notes.markdown", FileKind::document, FileFormat::text},
        {"logo.svg", FileKind::photo, FileFormat::design},
        {"index.html", FileKind::document, FileFormat::code},
        {"data.csv", FileKind::document, FileFormat::excel},
        {"letter.rtf", FileKind::document, FileFormat::word},
        {"Rechnung.pdf", FileKind::invoice, FileFormat::pdf},
        {"README", FileKind::other, FileFormat::other},
        {"Makefile.", FileKind::other, FileFormat::other},
        // Not in the table: the type database decides.
        {"main.hpp", FileKind::document, FileFormat::code},
        {"photo.xcf", FileKind::other, FileFormat::image},
        {"clip.ogv", FileKind::other, FileFormat::video},
        {"font.pfb", FileKind::other, FileFormat::font},
        {"notes.log", FileKind::document, FileFormat::text},
        {"bundle.lz", FileKind::other, FileFormat::archive},
        {"mystery.zzqq", FileKind::other, FileFormat::other},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FileFormats::of(QString::fromUtf8(c.name), c.kind), c.format) << c.name;
}

TEST(FileFormats, FolderNamesAndRawValues)
{
    // The folder name stands for the whole format, not one extension: Song.FLAC is audio too and
    // so belongs under "MP3".
    EXPECT_EQ(folderName(FileFormat::audio), QStringLiteral("MP3"));
    EXPECT_EQ(folderName(FileFormat::archive), QStringLiteral("ZIP"));
    EXPECT_EQ(folderName(FileFormat::powerPoint), QStringLiteral("PowerPoint"));
    EXPECT_EQ(folderName(FileFormat::font), QStringLiteral("Fonts"));
    QSet<QString> names;
    for (FileFormat f : allFileFormats) {
        names.insert(folderName(f));
        // Each raw value must lead back to its own format, so two formats can't share one.
        EXPECT_EQ(fromRawValue<FileFormat>(rawValue(f)), f);
    }
    // The set drops duplicates, so two formats sharing a folder name would lower the count.
    EXPECT_EQ(names.size(), 15);
    // The raw value is spelled differently from the folder name "PowerPoint"; the two are not
    // interchangeable.
    EXPECT_EQ(rawValue(FileFormat::powerPoint), QStringLiteral("powerPoint"));
}

TEST(FileFormats, DesignSourcesAreDesignFilesButNotAllOfThem)
{
    EXPECT_EQ(FileFormats::designSourceExtensions().size(), 11);
    for (const QString &ext : FileFormats::designSourceExtensions())
        EXPECT_EQ(FileFormats::of(QStringLiteral("x.") + ext, FileKind::other), FileFormat::design) << ext.toStdString();
    // The reverse doesn't hold: svg gives design in the table above, yet is not a design source.
    for (const char *ext : {"afpub", "svg", "eps", "drp", "fcpbundle"})
        EXPECT_FALSE(FileFormats::designSourceExtensions().contains(QLatin1String(ext)));
}

} // namespace
