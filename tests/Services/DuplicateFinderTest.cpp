/*
 * Checks which files the duplicate search pairs with which keeper, using real files in a temporary
 * folder. A test writes files from short specs, builds the scan records by hand, and compares the
 * result, a map from each copy's path to its keeper's name, with the expected one. The records
 * carry the size and dates the search is told about, so they can be made to disagree with the
 * disk. Other tests cover files that can't be read as recorded, hard links and cancelling.
 */
#include "Services/DuplicateFinder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimeZone>

#include <sys/stat.h>
#include <unistd.h>

#include <map>

namespace {

// Day zero for the day numbers in the specs; only their order matters to the search.
const QDateTime day(QDate(2024, 3, 1), QTime(9, 0), QTimeZone::utc());

struct Spec
{
    QString path; // relative to the test folder
    QByteArray content;
    std::optional<int> createdDay = {};
    std::optional<int> modifiedDay = {};
};

// The size must be at least 1, as the last byte is overwritten. Two results that differ only in
// that byte look the same until the very end of the file.
QByteArray big(char fill, qint64 size, char last)
{
    QByteArray data(size, fill);
    data[size - 1] = last;
    return data;
}

class DuplicateFinderTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;

    QString abs(const QString &relative) const { return dir.filePath(relative); }

    // Built from the spec alone, without asking the disk. A date missing from the spec stays
    // unset, even though the real file has one, so that test runs don't depend on when the files
    // were written.
    ScannedFile record(const Spec &s) const
    {
        ScannedFile f;
        f.url = abs(s.path);
        f.name = QFileInfo(s.path).fileName();
        f.size = s.content.size();
        if (s.createdDay)
            f.created = day.addDays(*s.createdDay);
        if (s.modifiedDay)
            f.modified = day.addDays(*s.modifiedDay);
        return f;
    }

    // The records come back in the order of the specs. Each file is closed at the end of its turn
    // of the loop, so all contents are written before the search starts. A failed open is only an
    // EXPECT because ASSERT can't be used in a function that returns a value.
    QList<ScannedFile> make(const std::vector<Spec> &specs) const
    {
        QList<ScannedFile> files;
        for (const Spec &s : specs) {
            QDir().mkpath(QFileInfo(abs(s.path)).absolutePath());
            QFile f(abs(s.path));
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(s.content);
            files.append(record(s));
        }
        return files;
    }

    // Only the keys are paths and are shortened; the values are already plain names. The ordered
    // map makes a failure easy to read.
    std::map<QString, QString> relative(const QHash<QString, QString> &found) const
    {
        std::map<QString, QString> out;
        for (auto it = found.begin(); it != found.end(); ++it)
            out[QDir(dir.path()).relativeFilePath(it.key())] = it.value();
        return out;
    }
};

} // namespace

TEST_F(DuplicateFinderTest, GroupsAndKeepers)
{
    // The expected map leads from each copy's path to its keeper's name. Keepers and files without
    // a copy don't appear in it.
    struct Case
    {
        const char *what;
        std::vector<Spec> files;
        std::map<QString, QString> expected;
    };
    const QByteArray large = big('x', 300000, '1');
    // Some cases need their numbers. éé.txt has 6 characters but 8 UTF-8 bytes and abc.txt has 7
    // of each, so counting bytes would choose the wrong keeper. IMG 2041.jpg and photo 20.jpg both
    // have 12 characters, so the date decides. Among aa, bb and cc, the modified day 3 of bb beats
    // the creation day 5 of aa, and cc has no date at all. The sizes 16384 and 16385 lie on either
    // side of the 16 KiB limit.
    const Case cases[] = {
        {"three copies point at one keeper",
         {{"b.txt", "same"}, {"a.txt", "same"}, {"c.txt", "same"}},
         {{"b.txt", "a.txt"}, {"c.txt", "a.txt"}}},
        {"equal size, other content", {{"a.txt", "1234"}, {"b.txt", "abcd"}}, {}},
        {"empty files are never copies", {{"a.txt", ""}, {"b.txt", ""}, {"c.txt", ""}}, {}},
        {"extra-version name loses even when older",
         {{"Report copy.pdf", "pdf", 1}, {"Report.pdf", "pdf", 5}},
         {{"Report copy.pdf", "Report.pdf"}}},
        {"numbered copy of another copy's name loses",
         {{"report 2.pdf", "r", 1}, {"report.pdf", "r", 9}, {"IMG_2041 2.jpg", "i", 1}, {"IMG_2041.jpg", "i", 9}},
         {{"report 2.pdf", "report.pdf"}, {"IMG_2041 2.jpg", "IMG_2041.jpg"}}},
        {"a numbered copy loses even with the shorter name",
         {{"notes 2.md", "n", 1}, {"notes.markdown", "n", 9}},
         {{"notes 2.md", "notes.markdown"}}},
        {"a number alone does not make a version copy",
         {{"IMG 2041.jpg", "p", 1}, {"photo 20.jpg", "p", 2}},
         {{"photo 20.jpg", "IMG 2041.jpg"}}},
        {"shorter name wins whatever the dates", {{"bb.pdf", "z", 1}, {"a.pdf", "z", 9}}, {{"bb.pdf", "a.pdf"}}},
        {"characters, not bytes, measure a name", {{"éé.txt", "q", 2}, {"abc.txt", "q", 1}}, {{"abc.txt", "éé.txt"}}},
        {"equal length: earlier date wins, modified when no creation date",
         {{"aa.txt", "d", 5}, {"bb.txt", "d", {}, 3}, {"cc.txt", "d"}},
         {{"aa.txt", "bb.txt"}, {"cc.txt", "bb.txt"}}},
        {"equal names and dates: smaller path wins",
         {{"y/a.txt", "s", 1}, {"x/a.txt", "s", 1}},
         {{"y/a.txt", "a.txt"}}},
        {"same first block, different tail", {{"a.bin", big('x', 300000, '1')}, {"b.bin", big('x', 300000, '2')}}, {}},
        // Up to 16 KiB a file is read whole at once, above it in two passes.
        {"small files differing after the first block",
         {{"a.bin", big('s', 10000, '1')}, {"b.bin", big('s', 10000, '2')}, {"c.bin", big('s', 10000, '1')}},
         {{"c.bin", "a.bin"}}},
        {"largest file read whole at once",
         {{"a.bin", big('w', 16384, '1')}, {"b.bin", big('w', 16384, '2')}, {"c.bin", big('w', 16384, '2')}},
         {{"c.bin", "b.bin"}}},
        {"smallest file read in two passes",
         {{"a.bin", big('t', 16385, '1')}, {"b.bin", big('t', 16385, '1')}, {"c.bin", big('t', 16385, '2')}},
         {{"b.bin", "a.bin"}}},
        {"large copies",
         {{"a.bin", large}, {"b.bin", large}, {"c.bin", big('x', 300000, '2')}},
         {{"b.bin", "a.bin"}}},
        {"copies too large to search on one thread",
         {{"a.bin", big('L', 3 << 20, '1')}, {"b.bin", big('L', 3 << 20, '1')}, {"c.bin", big('L', 3 << 20, '2')}},
         {{"b.bin", "a.bin"}}},
        {"many files with one size and first block",
         {{"m01", large}, {"m02", large}, {"m03", large}, {"m04", large}, {"m05", large}, {"m06", large},
          {"m07", large}, {"m08", large}, {"m09", large}, {"m10", big('x', 300000, '2')}},
         {{"m02", "m01"}, {"m03", "m01"}, {"m04", "m01"}, {"m05", "m01"}, {"m06", "m01"}, {"m07", "m01"},
          {"m08", "m01"}, {"m09", "m01"}}},
        // Up to eight small files of one size are compared byte by byte,
        // more are hashed.
        {"many small files of one size",
         {{"s01", "same"}, {"s02", "same"}, {"s03", "same"}, {"s04", "same"}, {"s05", "same"}, {"s06", "same"},
          {"s07", "sane"}, {"s08", "same"}, {"s09", "sane"}, {"s10", "solo"}},
         {{"s02", "s01"}, {"s03", "s01"}, {"s04", "s01"}, {"s05", "s01"}, {"s06", "s01"}, {"s08", "s01"},
          {"s09", "s07"}}},
        {"groups of one size kept apart",
         {{"a1", "aaaa"}, {"a2", "aaaa"}, {"b1", "bb"}, {"b2", "bb"}, {"b3", "cc"}},
         {{"a2", "a1"}, {"b2", "b1"}}},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Spec> files = c.files;
        // All cases share one temporary folder, so each gets its own subfolder; otherwise files of
        // the same name would overwrite each other.
        const QString sub = QStringLiteral("case%1/").arg(n++);
        for (Spec &s : files)
            s.path = sub + s.path;
        std::map<QString, QString> expected;
        // The prefix goes on the copy's path only, since the keeper is given by name without a
        // folder.
        for (const auto &[copy, keeper] : c.expected)
            expected[sub + copy] = keeper;
        EXPECT_EQ(relative(DuplicateFinder::find(make(files))), expected);
    }
}

// A copy that cannot be read is neither a duplicate nor a keeper, even when
// its name would win.
TEST_F(DuplicateFinderTest, UnreadableCopiesAreLeftOut)
{
    // Equal in name length and without dates, so the smaller path makes long-name-1.txt the
    // keeper.
    const QList<ScannedFile> good = make({{"long-name-1.txt", "content"}, {"long-name-2.txt", "content"}});
    const QString target = good[0].url;
    struct Case
    {
        const char *what;
        std::function<void(const QString &)> create;
        // The length of "content". The bad file therefore has the same recorded size as the good
        // ones and can't be ruled out by size alone.
        qint64 recordedSize = 7;
    };
    // Opening a named pipe for reading normally waits for a writer, so a search that simply opened
    // it would hang here.
    const Case cases[] = {
        {"missing", [](const QString &) {}},
        {"symbolic link to a copy",
         [&](const QString &p) { ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(p).constData()), 0); }},
        {"named pipe", [](const QString &p) { ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0); }},
        {"folder", [](const QString &p) { ASSERT_TRUE(QDir().mkpath(p)); }},
        {"changed size since the scan",
         [](const QString &p) {
             // The file now has 16 bytes and its first 7 still read "content". Comparing just the
             // recorded length would wrongly call it a copy.
             QFile f(p);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("content and more");
         }},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ScannedFile bad;
        // The name a.txt is shorter than the good names, so this file would become the keeper if
        // it were accepted.
        bad.url = abs(QStringLiteral("bad%1/a.txt").arg(n++));
        bad.name = "a.txt";
        bad.size = c.recordedSize;
        QDir().mkpath(QFileInfo(bad.url).absolutePath());
        c.create(bad.url);

        // One readable file is left, which makes no group.
        EXPECT_TRUE(DuplicateFinder::find({good[0], bad}).isEmpty());
        // The bad file comes first, so a search that took the first file as its reference would be
        // caught; the two good copies must still find each other.
        const auto found = DuplicateFinder::find({bad, good[0], good[1]});
        EXPECT_EQ(relative(found), (std::map<QString, QString>{{"long-name-2.txt", "long-name-1.txt"}}));
    }
}

// Hard links are one file under several names: copies of one another, read
// once. Checked for small files, a few large ones and many large ones.
TEST_F(DuplicateFinderTest, HardLinksAreCopiesOfOneAnother)
{
    // Above 16384 bytes, so these files take the route for large files.
    const QByteArray large = big('h', 20000, '!');
    struct Case
    {
        const char *what;
        QByteArray content;
        int others; // plain copies besides the linked file
    };
    // With the linked pair counted, the cases have 3, 3 and 12 files of one size.
    const Case cases[] = {{"small", "linked", 1}, {"large", large, 1}, {"many large", large, 10}};
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString sub = QStringLiteral("links%1/").arg(n++);
        // Only the first name is written here; the second comes from the link below. All names are
        // undated, and "a" wins as the shortest name with the smallest path.
        std::vector<Spec> specs{{sub + "a", c.content}};
        std::map<QString, QString> expected{{sub + "b", "a"}};
        for (int i = 0; i < c.others; ++i) {
            specs.push_back({sub + QStringLiteral("c%1").arg(i), c.content});
            expected[specs.back().path] = "a";
        }
        QList<ScannedFile> files = make(specs);
        // The link needs an existing file, so it is made after the files are written. The second
        // name then gets a record by hand, without being written again.
        ASSERT_EQ(::link(QFile::encodeName(abs(sub + "a")).constData(), QFile::encodeName(abs(sub + "b")).constData()), 0);
        files.append(record({sub + "b", c.content}));
        EXPECT_EQ(relative(DuplicateFinder::find(files)), expected);
    }
}

TEST_F(DuplicateFinderTest, CancelledSearchReportsNoGroup)
{
    // Two sizes with one pair each, so a full search finds two copies: b of a, and d of c.
    const QList<ScannedFile> files = make({{"a", "same"}, {"b", "same"}, {"c", "xy"}, {"d", "xy"}});
    CancelToken token;
    token.cancel();
    EXPECT_TRUE(DuplicateFinder::find(files, token).isEmpty());
    // The same files with a fresh token, which shows that the empty result above came from the
    // cancelling.
    EXPECT_EQ(DuplicateFinder::find(files, CancelToken()).size(), 2);
}
