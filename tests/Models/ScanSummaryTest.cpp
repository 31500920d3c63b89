/*
 * Checks how scans of chosen folders become one summary, and how a filter picks files out of them.
 * MessScore first merges the scans into one sorted list that holds no file twice, and the counts,
 * the score and the tips must agree with that list. Overlapping folders, differently spelled paths
 * and sort order have their own tests, since they decide which entry survives and where it lands.
 * Filters are checked last, against three files that differ in kind, depth and name flags.
 */
#include "ScanTestSupport.h"

#include "Models/ScanSummary.h"
#include "Services/MessScore.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

// Keeps the order of the files, so a comparison checks both merging and sorting.
QStringList paths(const QList<ScannedFile> &files)
{
    QStringList out;
    for (const ScannedFile &f : files)
        out.append(f.url);
    return out;
}

// /p holds a.pdf and sub/{b.txt,c.png}; /p/sub is scanned on its own too.
FolderScan parent()
{
    return folderScan(QStringLiteral("/p"), {scannedFile(QStringLiteral("/p/a.pdf"), FileKind::pdf, 1),
                                             scannedFile(QStringLiteral("/p/sub/b.txt"), FileKind::document, 2),
                                             scannedFile(QStringLiteral("/p/sub/c.png"), FileKind::photo, 2, true)});
}

// The same two files as seen from /p/sub: depth counts from the scanned folder, so it is 1 here
// and 2 in parent(). Passing another root lets a test spell one folder in two ways.
FolderScan child(const QString &root = QStringLiteral("/p/sub"))
{
    return folderScan(root, {scannedFile(root + QStringLiteral("/b.txt"), FileKind::document, 1),
                             scannedFile(root + QStringLiteral("/c.png"), FileKind::photo, 1, true)});
}

TEST(ScanSummary, OverlappingFoldersCountEachFileOnceAtItsDeeperDepth)
{
    // Both orders are tried because the depth must not depend on which scan comes first. With the
    // child first, its entries at depth 1 have to give way to the ones at depth 2.
    for (const bool parentFirst : {true, false}) {
        const QList<FolderScan> scans = parentFirst ? QList<FolderScan>{parent(), child()}
                                                    : QList<FolderScan>{child(), parent()};
        const QList<ScannedFile> unique = MessScore::uniqueFiles(scans);
        EXPECT_EQ(paths(unique), (QStringList{QStringLiteral("/p/a.pdf"), QStringLiteral("/p/sub/b.txt"),
                                              QStringLiteral("/p/sub/c.png")}));
        for (const ScannedFile &f : unique) {
            // The file a.pdf lies directly in /p at depth 1, so it is left out of this check.
            if (f.url.contains(QStringLiteral("/sub/"))) {
                EXPECT_EQ(f.depth, 2) << parentFirst;
            }
        }

        const ScanSummary summary = MessScore::summary(scans);
        EXPECT_EQ(summary.folders, scans); // kept unchanged, in the given order
        // The scans list 3 + 2 entries, but two of them are the same files again.
        EXPECT_EQ(summary.totalFiles, 3);
        // Kinds that do not occur have no entry, not even a zero.
        EXPECT_EQ(summary.totals, (std::map<FileKind, qint64>{
                                      {FileKind::photo, 1}, {FileKind::pdf, 1}, {FileKind::document, 1}}));
        // Score and tips must match those of the merged list, so a file in two scans does not
        // weigh twice. The text is made from the scans as given.
        EXPECT_EQ(summary.overall, MessScore::reading(unique));
        EXPECT_EQ(summary.text, MessScore::summaryText(scans, summary.overall));
        EXPECT_EQ(summary.tips, MessScore::tips(unique));
    }
}

TEST(ScanSummary, PathsThatDifferOnlyInCaseOrCompositionAreOneFile)
{
    // Chosen twice, spelled differently.
    const QList<ScannedFile> unique = MessScore::uniqueFiles({child(QStringLiteral("/Caf\u00e9")),
                                                                child(QStringLiteral("/CAFE\u0301"))});
    // At equal depth the first entry stays and keeps its own spelling. The two roots differ in
    // case and in how the accent is stored, as one character or as a letter plus a combining mark,
    // yet they count as one folder.
    EXPECT_EQ(paths(unique), (QStringList{QStringLiteral("/Caf\u00e9/b.txt"), QStringLiteral("/Caf\u00e9/c.png")}));

    // Two real files on a case-sensitive disk: the deeper, else the first, stays.
    const FolderScan a = folderScan(QStringLiteral("/x"), {scannedFile(QStringLiteral("/x/Y/n.txt"), FileKind::document, 1),
                                                           scannedFile(QStringLiteral("/x/y/N.txt"), FileKind::other, 1),
                                                           scannedFile(QStringLiteral("/x/./y/n.TXT"), FileKind::pdf, 3)});
    // The third path also holds a "." segment, which does not make it a different file. It wins
    // with depth 3 against 1, and its kind shows which entry was kept.
    const QList<ScannedFile> kept = MessScore::uniqueFiles({a});
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept.first().kind, FileKind::pdf);
    // Without the third file both entries have depth 1, so the tie goes to the first.
    const QList<ScannedFile> firstStays = MessScore::uniqueFiles({folderScan(QStringLiteral("/x"), a.files.first(2))});
    ASSERT_EQ(firstStays.size(), 1);
    EXPECT_EQ(firstStays.first().url, QStringLiteral("/x/Y/n.txt"));
}

TEST(ScanSummary, UniqueFilesAreInCodePointOrderUnlikeTheFolderScan)
{
    // Capital Z comes before small a because its code point is lower. Comparing UTF-16 units would
    // put the emoji before U+FF5E, since its first unit is 0xD83D; by code point it is 0x1F600 and
    // comes after.
    const QStringList expected = {
        QStringLiteral("/f/Zeta.pdf"),
        QStringLiteral("/f/Zeta.pdf.bak"),                 // a longer path after its prefix
        QStringLiteral("/f/alpha.pdf"),
        QStringLiteral("/f/quarterly report 2024-03.pdf"), // equal for a long stretch
        QStringLiteral("/f/quarterly report 2024-10.pdf"),
        QStringLiteral("/f/quarterly report 2024-10\uFF5E.pdf"),
        QStringLiteral("/f/quarterly report 2024-10\U0001F600.pdf"),
        QStringLiteral("/f/\uFF5E.pdf"),
        QStringLiteral("/f/\U0001F600.pdf"), // above U+FFFF, though its UTF-16 units are lower
    };
    QList<ScannedFile> files;
    // Steps of 5 through 9 entries visit each index once, in the order 4, 8, 3, 7, 2, 6, 1, 5, 0,
    // so the input is shuffled the same way on every run. The length of the list must not become a
    // multiple of 5, or entries would repeat.
    for (qsizetype i = expected.size() - 1; i >= 0; --i)
        files.append(scannedFile(expected[(i * 5) % expected.size()], FileKind::pdf, 1));
    EXPECT_EQ(paths(MessScore::uniqueFiles({folderScan(QStringLiteral("/f"), files)})), expected);
}

TEST(ScanSummary, NoFilesGiveAnEmptySummaryWithItsOwnText)
{
    // Choosing no folder and choosing an empty folder must lead to the same summary.
    for (const QList<FolderScan> &scans : {QList<FolderScan>{}, QList<FolderScan>{folderScan(QStringLiteral("/e"), {})}}) {
        const ScanSummary summary = MessScore::summary(scans);
        EXPECT_TRUE(summary.totals.empty());
        EXPECT_EQ(summary.totalFiles, 0);
        EXPECT_EQ(summary.overall.label, QStringLiteral("Nothing to tidy"));
        EXPECT_EQ(summary.text, QStringLiteral("Nimbrel didn’t find any files here, so there’s nothing to tidy yet."));
        EXPECT_TRUE(summary.tips.isEmpty());
    }
}

TEST(PreviewFilter, TitlesSelectionAndIdentity)
{
    // The three files separate the filters. Either name flag is enough for unhelpfulNames,
    // versionNames takes the last flag alone, and loose picks the file at depth 1 but not those at
    // depth 2.
    const ScannedFile defaultOnly = scannedFile(QStringLiteral("/r/IMG_1.jpg"), FileKind::photo, 2, true, false);
    const ScannedFile messy = scannedFile(QStringLiteral("/r/a (1).pdf"), FileKind::pdf, 2, false, true);
    const ScannedFile loose = scannedFile(QStringLiteral("/r/notes.txt"), FileKind::document, 1);
    const struct {
        PreviewFilter filter;
        const char *title;
        std::array<bool, 3> selects; // defaultOnly, messy, loose
    } cases[] = {
        {PreviewFilter::ofKind(FileKind::screenshot), "Screenshots", {false, false, false}},
        {PreviewFilter::ofKind(FileKind::photo), "Photos", {true, false, false}},
        {PreviewFilter::ofKind(FileKind::invoice), "Invoice names", {false, false, false}},
        {PreviewFilter::ofKind(FileKind::pdf), "Other PDFs", {false, true, false}},
        {PreviewFilter::ofKind(FileKind::document), "Documents", {false, false, true}},
        {PreviewFilter::ofKind(FileKind::installer), "Installers", {false, false, false}},
        {PreviewFilter::ofKind(FileKind::other), "Other", {false, false, false}},
        {PreviewFilter::unhelpfulNames(), "Names that say little", {true, true, false}},
        {PreviewFilter::versionNames(), "Names like “final” or “(1)”", {false, true, false}},
        {PreviewFilter::loose(), "Files not yet in folders", {false, false, true}},
    };
    // The set ends up as large as the table only if equality keeps all the filters apart.
    QSet<PreviewFilter> distinct;
    for (const auto &c : cases) {
        EXPECT_EQ(c.filter.title(), QString::fromUtf8(c.title));
        EXPECT_EQ(c.filter.selects(defaultOnly), c.selects[0]) << c.title;
        EXPECT_EQ(c.filter.selects(messy), c.selects[1]) << c.title;
        EXPECT_EQ(c.filter.selects(loose), c.selects[2]) << c.title;
        distinct.insert(c.filter);
    }
    EXPECT_EQ(distinct.size(), qsizetype(std::size(cases)));
    // The kind field of a non-kind filter is not part of its identity.
    PreviewFilter strayKind = PreviewFilter::loose();
    strayKind.kind = FileKind::photo;
    EXPECT_EQ(strayKind, PreviewFilter::loose());
    // Equal filters must have equal hashes, or a QSet could hold the same filter twice.
    EXPECT_EQ(qHash(strayKind), qHash(PreviewFilter::loose()));
}

TEST(RawValues, RoundTripAndRejectUnknownText)
{
    for (FileKind k : allFileKinds)
        EXPECT_EQ(fromRawValue<FileKind>(rawValue(k)), k);
    for (GuideID g : allGuideIDs)
        EXPECT_EQ(fromRawValue<GuideID>(rawValue(g)), g);
    // The round trip would still pass if a text were changed, so some spellings are pinned here.
    EXPECT_EQ(rawValue(GuideID::goodName), QStringLiteral("goodName"));
    EXPECT_EQ(rawValue(MessFactor::Key::volume), QStringLiteral("volume"));
    EXPECT_FALSE(fromRawValue<FileKind>(u"Photo").has_value());
    EXPECT_FALSE(fromRawValue<GuideID>(u"").has_value());
}

} // namespace
