/*
 * Checks the MessScore functions on lists of made-up files: the points and labels, the factor
 * details, the summary text and the tips. The helpers set kind, depth and name flags directly, so
 * no folder has to be scanned. MessScore::reading turns a file list into mess points and four
 * factors; the summary is tested with hand-set points instead, so its wording is checked apart
 * from the scoring. Throughout, depth 1 means loose, a file is still to sort when it is loose or
 * unclearly named, and the tidy score is 100 minus the mess points.
 */
#include "ScanTestSupport.h"

#include "Services/MessScore.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// n files named f<i>.ext, with the given kind, depth and name flags.
QList<ScannedFile> files(int count, FileKind kind, qint64 depth, bool unclear = false, const char *prefix = "f")
{
    QList<ScannedFile> out;
    for (int i = 0; i < count; ++i) {
        // The number is padded to four digits so that path order is number order, and the prefix
        // keeps paths apart when lists are joined. Any depth above 1 puts the file in sub/, and
        // the extension is the same for each kind: the tests go by the values passed here, not by
        // the path.
        out.append(scannedFile(QStringLiteral("/root/%1%2%3.x")
                                   .arg(depth > 1 ? QStringLiteral("sub/") : QString(), QLatin1String(prefix))
                                   .arg(i, 4, 10, QLatin1Char('0')),
                               kind, depth, unclear));
    }
    return out;
}

std::array<int, 4> points(const MessReading &r)
{
    // Starts at zero and stops at the shorter of four and the factor count, so a missing factor
    // reads as 0 points here and is left to the size check in the test.
    std::array<int, 4> out{};
    for (int i = 0; i < 4 && i < r.factors.size(); ++i)
        out[size_t(i)] = r.factors[i].points;
    return out;
}

TEST(MessScore, ReadingFollowsTheFourFactors)
{
    // The expected kinds points fit 5 for each kind to sort after the first, capped at 25 and
    // scaled by count / 10 below ten files: three kinds in 5 files give 10 * 0.5 = 5. The volume
    // points fit 0.3 for each file to sort, capped at 30: 98 files give 29.4, hence 29, and 99
    // give 29.7, hence 30.
    const struct {
        const char *what;
        QList<ScannedFile> files;
        // The names points fit 30 times the unclear share, again scaled by count / 10 below ten
        // files: 2 unclear of 5 give 30 * 0.4 * 0.5 = 6, and 98 of 100 give 29.4, hence 29. The
        // loose points fit 1.5 for each loose file up to 15, with halves rounded up: 1 gives 2, 5
        // give 8, and 10 reach the cap.
        std::array<int, 4> points; // names, kinds, volume, loose
        int tidy;
        const char *label;
    } cases[] = {
        {"one loose camera name", files(1, FileKind::photo, 1, true), {3, 0, 0, 2}, 95, "Calm"},
        {"four loose unclear of one kind", files(4, FileKind::photo, 1, true), {12, 0, 1, 6}, 81, "Calm"},
        {"five loose of three kinds, two unclear",
         files(2, FileKind::photo, 1, true, "p") + files(2, FileKind::pdf, 1, false, "q")
             + files(1, FileKind::other, 1, false, "r"),
         {6, 5, 2, 8},
         79,
         "A little cluttered"},
        {"twenty loose clear of two kinds",
         files(10, FileKind::pdf, 1, false, "p") + files(10, FileKind::document, 1, false, "q"),
         {0, 5, 6, 15},
         74,
         "A little cluttered"},
        {"ten to sort of six kinds",
         files(2, FileKind::photo, 1) + files(2, FileKind::pdf, 1, false, "a") + files(2, FileKind::other, 1, false, "b")
             + files(2, FileKind::document, 1, false, "c") + files(1, FileKind::installer, 1, false, "d")
             + files(1, FileKind::invoice, 1, false, "e"),
         {0, 25, 3, 15},
         57,
         "Getting busy"},
        {"all filed with clear names", files(50, FileKind::photo, 2), {0, 0, 0, 0}, 100, "Calm"},
        {"many to sort of one kind", files(40, FileKind::pdf, 1), {0, 0, 12, 15}, 73, "A little cluttered"},
        {"5 to sort", files(5, FileKind::pdf, 2, true) + files(5, FileKind::pdf, 2, false, "g"), {15, 0, 2, 0}, 83,
         "Calm"},
        {"98 to sort", files(98, FileKind::pdf, 2, true) + files(2, FileKind::pdf, 2, false, "g"), {29, 0, 29, 0},
         42, "Getting busy"},
        {"99 to sort", files(99, FileKind::pdf, 2, true), {30, 0, 30, 0}, 40, "Getting busy"},
        {"1000 loose unclear of seven kinds",
         files(143, FileKind::screenshot, 1, true, "a") + files(143, FileKind::photo, 1, true, "b")
             + files(143, FileKind::invoice, 1, true, "c") + files(143, FileKind::pdf, 1, true, "d")
             + files(143, FileKind::document, 1, true, "e") + files(143, FileKind::installer, 1, true, "f")
             + files(142, FileKind::other, 1, true, "g"),
         {30, 25, 30, 15},
         0,
         "Ready for a big tidy"},
    };
    for (const auto &c : cases) {
        const MessReading r = MessScore::reading(c.files);
        EXPECT_EQ(points(r), c.points) << c.what;
        EXPECT_EQ(r.messPoints, c.points[0] + c.points[1] + c.points[2] + c.points[3]) << c.what;
        EXPECT_EQ(r.tidyScore(), c.tidy) << c.what;
        EXPECT_EQ(r.label, QString::fromUtf8(c.label)) << c.what;
        ASSERT_EQ(r.factors.size(), 4) << c.what;
        EXPECT_EQ(r.factors[0].key, MessFactor::Key::names);
        EXPECT_EQ(r.factors[1].key, MessFactor::Key::kinds);
        EXPECT_EQ(r.factors[2].key, MessFactor::Key::volume);
        EXPECT_EQ(r.factors[3].key, MessFactor::Key::loose);
    }
}

// No points would otherwise read as "Calm", like a folder that is already tidy, so an empty list
// has a label of its own and no factors at all.
TEST(MessScore, NoFilesIsNothingToTidy)
{
    const MessReading r = MessScore::reading({});
    EXPECT_EQ(r.messPoints, 0);
    EXPECT_EQ(r.label, QStringLiteral("Nothing to tidy"));
    EXPECT_TRUE(r.factors.isEmpty());
}

TEST(MessScore, DetailsSayWhatWasCounted)
{
    const MessReading filed = MessScore::reading(files(3, FileKind::pdf, 2));
    EXPECT_EQ(filed.factors[0].detail, QStringLiteral("0 of 3 have default or unclear names"));
    EXPECT_EQ(filed.factors[1].detail, QStringLiteral("Everything is filed with a clear name"));
    EXPECT_EQ(filed.factors[2].detail, QStringLiteral("Nothing left to sort"));
    EXPECT_EQ(filed.factors[3].detail, QStringLiteral("0 of 3 are loose"));
    EXPECT_TRUE(filed.factors[1].examples.isEmpty());

    // A loose clear name is loose and to sort; a filed unclear name is unclear and to sort.
    const MessReading one = MessScore::reading(files(1, FileKind::pdf, 1) + files(1, FileKind::pdf, 3, true, "u")
                                               + files(3, FileKind::pdf, 2, false, "z"));
    EXPECT_EQ(one.factors[0].detail, QStringLiteral("1 of 5 have default or unclear names"));
    EXPECT_EQ(one.factors[1].detail, QStringLiteral("Files still to sort are all one kind"));
    EXPECT_TRUE(one.factors[1].examples.isEmpty());
    // The loose file and the filed unclear one make 2; the three filed clear files count towards
    // the 5 but not towards what is left to sort.
    EXPECT_EQ(one.factors[2].detail, QStringLiteral("2 files are loose or unclearly named"));
    EXPECT_EQ(one.factors[3].detail, QStringLiteral("1 of 5 are loose"));

    const MessReading single = MessScore::reading(files(1, FileKind::pdf, 1) + files(2, FileKind::photo, 2, false, "g"));
    EXPECT_EQ(single.factors[2].detail, QStringLiteral("1 file is loose or unclearly named"));

    const MessReading mixed = MessScore::reading(files(3, FileKind::pdf, 1) + files(3, FileKind::photo, 1, false, "a")
                                                 + files(1, FileKind::installer, 1, false, "b"));
    EXPECT_EQ(mixed.factors[1].detail, QStringLiteral("3 kinds among the files still to sort"));
    // Most first; equal counts by raw value ("pdf" before "photo").
    EXPECT_EQ(mixed.factors[1].examples,
              (QStringList{QStringLiteral("3 other PDFs"), QStringLiteral("3 photos"), QStringLiteral("1 installer")}));
    EXPECT_EQ(mixed.factors[0].symbol, QStringLiteral("textformat"));
    // The maxima are 30, 25, 30 and 15. If they summed to more than 100, 100 minus the points
    // could fall below 0.
    EXPECT_EQ(mixed.factors[1].max + mixed.factors[0].max + mixed.factors[2].max + mixed.factors[3].max, 100);
}

// b-shot wins over c-shot and d-shot because it comes first by path, though c-shot comes first in
// the list. a-clear is skipped since its name is clear, so z-scan stands for the PDFs.
TEST(MessScore, NameExamplesTakeOnePerKindInPathOrder)
{
    const QList<ScannedFile> input = {
        scannedFile(QStringLiteral("/r/c-shot.png"), FileKind::screenshot, 1, true),
        scannedFile(QStringLiteral("/r/b-shot.png"), FileKind::screenshot, 1, true),
        scannedFile(QStringLiteral("/r/z-scan.pdf"), FileKind::pdf, 1, true),
        scannedFile(QStringLiteral("/r/a-clear.pdf"), FileKind::pdf, 1, false),
        scannedFile(QStringLiteral("/r/d-shot.png"), FileKind::screenshot, 1, true),
    };
    EXPECT_EQ(MessScore::reading(input).factors[0].examples,
              (QStringList{QStringLiteral("b-shot"), QStringLiteral("z-scan")}));

    QList<ScannedFile> many;
    // One unclear file for each kind could give one example per kind, so the three expected names
    // also show that the list stops at three.
    for (FileKind k : allFileKinds)
        many.append(scannedFile(QStringLiteral("/r/") + rawValue(k) + QStringLiteral(".tar.gz"), k, 1, true));
    // Code-point order: "document" < "installer" < "invoice" < ...; only the last extension goes.
    EXPECT_EQ(MessScore::reading(many).factors[0].examples,
              (QStringList{QStringLiteral("document.tar"), QStringLiteral("installer.tar"),
                           QStringLiteral("invoice.tar")}));
}

// Each band includes its lower edge: 80 is still "Calm" and 79 is not, and likewise at 60, 40 and
// 20. label and closing are checked on the same numbers, so moving an edge in one of them breaks a
// row.
TEST(MessScore, BandsAndClosingsMeetAtTheSameEdges)
{
    const struct {
        int tidy;
        const char *label;
        const char *closingStart;
    } cases[] = {
        {100, "Calm", "This looks calm already."},
        {80, "Calm", "This looks calm already."},
        {79, "A little cluttered", "A little cluttered, but"},
        {60, "A little cluttered", "A little cluttered, but"},
        {59, "Getting busy", "It’s getting busy"},
        {40, "Getting busy", "It’s getting busy"},
        {39, "Doing the heavy lifting", "That’s a lot for one place"},
        {20, "Doing the heavy lifting", "That’s a lot for one place"},
        {19, "Ready for a big tidy", "This is a proper one-Saturday"},
        {0, "Ready for a big tidy", "This is a proper one-Saturday"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(MessScore::label(c.tidy), QString::fromUtf8(c.label)) << c.tidy;
        EXPECT_TRUE(MessScore::closing(c.tidy).startsWith(QString::fromUtf8(c.closingStart))) << c.tidy;
    }
}

TEST(MessScore, ListJoinsLikeEnglish)
{
    EXPECT_EQ(MessScore::list({}), QString());
    EXPECT_EQ(MessScore::list({QStringLiteral("a")}), QStringLiteral("a"));
    EXPECT_EQ(MessScore::list({QStringLiteral("a"), QStringLiteral("b")}), QStringLiteral("a and b"));
    EXPECT_EQ(MessScore::list({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}),
              QStringLiteral("a, b, c, and d"));
}

// Sets the points and leaves the label and factors at their defaults, so summaryText has to take
// its counts from the scans and can use only the points for the closing line.
MessReading withPoints(int points)
{
    MessReading r;
    r.messPoints = points;
    return r;
}

TEST(MessScore, SummaryTextTellsCountsKindsNamesAndClosing)
{
    // The folder is named by the last part of its path. One file needs the singular, and 2 points
    // give a tidy score of 98 and so the calm closing.
    const FolderScan one = folderScan(QStringLiteral("/home/u/Downloads"),
                                      {scannedFile(QStringLiteral("/home/u/Downloads/a.pdf"), FileKind::pdf, 1)});
    EXPECT_EQ(MessScore::summaryText({one}, withPoints(2)),
              QStringLiteral("Downloads has 1 file. That’s 1 other PDF. "
                             "This looks calm already. Nimbrel will mostly polish names."));

    // The trailing slash must not leave the folder nameless. Kinds go by count, then raw value, so
    // installers come before photos. Four names are unclear but only two are quoted, one per kind
    // in path order: IMG_1 for the photos and Scan for the PDF. The four kinds bring in the
    // sentence about mixing, and 21 points leave 79, the top of "A little cluttered".
    const FolderScan mixed = folderScan(
        QStringLiteral("/d/Desk/"),
        {scannedFile(QStringLiteral("/d/Desk/IMG_1.png"), FileKind::photo, 1, true),
         scannedFile(QStringLiteral("/d/Desk/IMG_2.png"), FileKind::photo, 1, true),
         scannedFile(QStringLiteral("/d/Desk/Scan.pdf"), FileKind::pdf, 1, true),
         scannedFile(QStringLiteral("/d/Desk/Screenshot 1.png"), FileKind::screenshot, 1, true),
         scannedFile(QStringLiteral("/d/Desk/x.dmg"), FileKind::installer, 1),
         scannedFile(QStringLiteral("/d/Desk/y.dmg"), FileKind::installer, 1)});
    EXPECT_EQ(MessScore::summaryText({mixed}, withPoints(21)),
              QStringLiteral("Desk has 6 files. That’s 2 installers, 2 photos, 1 other PDF, and 1 screenshot. "
                             "4 of 6 still have default or unclear names, like “IMG_1” and “Scan”. "
                             "Several kinds of files are mixed together in one place. "
                             "A little cluttered, but nothing a short tidy can’t sort out."));

    // Three kinds: no mixing sentence; unclear names of one kind: one example.
    const FolderScan three = folderScan(
        QStringLiteral("/t"), {scannedFile(QStringLiteral("/t/s1.png"), FileKind::screenshot, 1, true),
                               scannedFile(QStringLiteral("/t/s2.png"), FileKind::screenshot, 1, true),
                               scannedFile(QStringLiteral("/t/a.pdf"), FileKind::pdf, 1),
                               scannedFile(QStringLiteral("/t/b.txt"), FileKind::document, 1)});
    // -5 points would make a tidy score of 105; the text must still close as it does for 100.
    const QString text = MessScore::summaryText({three}, withPoints(-5));
    EXPECT_TRUE(text.contains(QStringLiteral("like “s1”.")));
    EXPECT_FALSE(text.contains(QStringLiteral("Several kinds")));
    EXPECT_TRUE(text.endsWith(MessScore::closing(100)));
}

TEST(MessScore, SummaryNamesTheFolderDoingTheHeavyLifting)
{
    auto folder = [](const QString &name, int count) {
        QList<ScannedFile> list;
        for (int i = 0; i < count; ++i)
            list.append(scannedFile(QStringLiteral("/%1/f%2.pdf").arg(name).arg(i), FileKind::pdf, 2));
        return folderScan(QLatin1Char('/') + name, list);
    };
    // A folder is named when it holds at least half of the files: 6 of 10 does, 5 of 11 does not.
    // In a tie the first one is named, as with 5 and 5. With 4 and 4 each has half as well, but
    // these counts are too small for the sentence.
    const struct {
        QList<FolderScan> folders;
        const char *heavy; // nullptr: no such sentence
    } cases[] = {
        {{folder(QStringLiteral("A"), 6), folder(QStringLiteral("B"), 4)}, "A"},
        {{folder(QStringLiteral("A"), 5), folder(QStringLiteral("B"), 5)}, "A"},
        {{folder(QStringLiteral("A"), 4), folder(QStringLiteral("B"), 4)}, nullptr},
        {{folder(QStringLiteral("A"), 3), folder(QStringLiteral("B"), 5), folder(QStringLiteral("C"), 3)}, nullptr},
        {{folder(QStringLiteral("A"), 2), folder(QStringLiteral("B"), 9), folder(QStringLiteral("C"), 3)}, "B"},
    };
    for (const auto &c : cases) {
        const QString text = MessScore::summaryText(c.folders, withPoints(0));
        qint64 total = 0;
        for (const FolderScan &f : c.folders)
            total += f.files.size();
        EXPECT_TRUE(text.startsWith(QStringLiteral("Across %1 folders you have %2 files.").arg(c.folders.size()).arg(total)))
            << text.toStdString();
        // Matching from the full stop before to the "That’s" after also fixes the place of the
        // sentence, between the total and the list of kinds.
        if (c.heavy)
            EXPECT_TRUE(text.contains(QStringLiteral(". %1 is doing the heavy lifting. That’s").arg(QLatin1String(c.heavy))))
                << text.toStdString();
        else
            EXPECT_FALSE(text.contains(QStringLiteral("heavy lifting"))) << text.toStdString();
    }
}

TEST(MessScore, SummaryOfNoFilesIsOneSentence)
{
    const QString none = QStringLiteral("Nimbrel didn’t find any files here, so there’s nothing to tidy yet.");
    EXPECT_EQ(MessScore::summaryText({}, withPoints(0)), none);
    // Folders without files must read like no folders at all: no "Across 2 folders" opening and no
    // closing line.
    EXPECT_EQ(MessScore::summaryText({folderScan(QStringLiteral("/a"), {}), folderScan(QStringLiteral("/b"), {})},
                                     withPoints(0)),
              none);
    EXPECT_TRUE(MessScore::tips({}).isEmpty());
}

QStringList ids(const QList<FileTip> &tips)
{
    QStringList out;
    for (const FileTip &t : tips)
        out.append(t.id);
    return out;
}

TEST(MessScore, TipsComeInFixedOrderWithTheirFiltersAndGuides)
{
    // The installers stand out of order, so the examples show the sorting, with the capital B
    // first. The last argument for Plan final.pdf marks it as a version name. Just two of these
    // files are to sort, the unclear photo and the screenshot, so the volume tip stays away and
    // five tips remain.
    const QList<ScannedFile> input = {
        scannedFile(QStringLiteral("/r/sub/IMG_0001.jpg"), FileKind::photo, 2, true),
        scannedFile(QStringLiteral("/r/sub/Holiday.jpg"), FileKind::photo, 2, false),
        scannedFile(QStringLiteral("/r/sub/Rechnung.pdf"), FileKind::invoice, 2),
        scannedFile(QStringLiteral("/r/sub/Plan final.pdf"), FileKind::pdf, 2, false, true),
        scannedFile(QStringLiteral("/r/sub/Screenshot 1.png"), FileKind::screenshot, 2, true),
        scannedFile(QStringLiteral("/r/sub/e.dmg"), FileKind::installer, 2),
        scannedFile(QStringLiteral("/r/sub/B.dmg"), FileKind::installer, 2),
        scannedFile(QStringLiteral("/r/sub/a.dmg"), FileKind::installer, 2),
        scannedFile(QStringLiteral("/r/sub/c.dmg"), FileKind::installer, 2),
        scannedFile(QStringLiteral("/r/sub/d.dmg"), FileKind::installer, 2),
    };
    const QList<FileTip> tips = MessScore::tips(input);
    ASSERT_EQ(ids(tips), (QStringList{QStringLiteral("installers"), QStringLiteral("screenshots"),
                                      QStringLiteral("versions"), QStringLiteral("invoices"), QStringLiteral("photos")}));

    EXPECT_EQ(tips[0].title, QStringLiteral("5 installers are waiting around"));
    EXPECT_EQ(tips[0].examples, (QStringList{QStringLiteral("B.dmg"), QStringLiteral("a.dmg"), QStringLiteral("c.dmg")}));
    EXPECT_EQ(tips[0].filter, PreviewFilter::ofKind(FileKind::installer));
    EXPECT_FALSE(tips[0].guide.has_value());

    EXPECT_EQ(tips[1].title, QStringLiteral("A screenshot landed here"));
    EXPECT_EQ(tips[1].guide, GuideID::screenshots);
    EXPECT_EQ(tips[2].title, QStringLiteral("1 name looks like an extra version"));
    EXPECT_EQ(tips[2].filter, PreviewFilter::versionNames());
    EXPECT_EQ(tips[3].title, QStringLiteral("An invoice worth a good name"));
    EXPECT_EQ(tips[3].guide, GuideID::goodName);
    // Only the camera-named photo counts, but the filter lists all photos.
    EXPECT_EQ(tips[4].title, QStringLiteral("1 photo has a camera name"));
    EXPECT_EQ(tips[4].examples, QStringList{QStringLiteral("IMG_0001.jpg")});
    EXPECT_EQ(tips[4].filter, PreviewFilter::ofKind(FileKind::photo));
}

TEST(MessScore, VolumeTipStartsAtThirtyFilesToSort)
{
    for (const int count : {29, 30}) {
        // The 50 filed, clear files must not count: 79 files in all still give no tip with 29 to
        // sort, and 80 give one that says 30.
        const QList<FileTip> tips = MessScore::tips(files(count, FileKind::other, 1) + files(50, FileKind::other, 2, false, "g"));
        if (count == 29) {
            EXPECT_TRUE(tips.isEmpty());
            continue;
        }
        ASSERT_EQ(tips.size(), 1);
        EXPECT_EQ(tips[0].id, QStringLiteral("volume"));
        EXPECT_EQ(tips[0].title, QStringLiteral("30 files still to sort"));
        EXPECT_TRUE(tips[0].examples.isEmpty());
        EXPECT_EQ(tips[0].guide, GuideID::weekly);
        EXPECT_FALSE(tips[0].filter.has_value());
        EXPECT_EQ(tips[0].symbol, QStringLiteral("calendar.badge.clock"));
    }
    // Screenshots count by kind, so three clear ones bring their tip, while photos count only with
    // an unclear name. The tips keep their fixed order although the photos come first in the
    // input.
    const QList<FileTip> plural = MessScore::tips(files(2, FileKind::photo, 2, true) + files(3, FileKind::screenshot, 2, false, "s"));
    EXPECT_EQ(ids(plural), (QStringList{QStringLiteral("screenshots"), QStringLiteral("photos")}));
    EXPECT_EQ(plural[0].title, QStringLiteral("3 screenshots landed here"));
    EXPECT_EQ(plural[1].title, QStringLiteral("2 photos have camera names"));
}

} // namespace
