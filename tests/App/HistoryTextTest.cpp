/*
 * Checks the wording and search rules behind the history of cleanups: how a typed query is trimmed
 * and matched against old and new file names, and how counts, paths, scores and dates turn into
 * text. Most tests walk a table of inputs and expected results and print the input on failure, so
 * one bad row doesn't hide the others. The tests share no objects, but the date test changes the
 * process-wide default locale and has to set it back.
 */
#include "App/History/HistoryText.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

TEST(HistoryText, TermDropsOnlySpacesAndTabsAround)
{
    // Only the ends are cut: the space inside "invoice 2024" stays. QString's == treats null and
    // empty as equal, so the first two rows ask for an empty term, not for a null one.
    const struct {
        QString query;
        QString term;
    } cases[] = {
        {QString(), QString()},
        {QStringLiteral("   \t "), QString()},
        {QStringLiteral("  img  "), QStringLiteral("img")},
        {QStringLiteral("\tinvoice 2024\t"), QStringLiteral("invoice 2024")},
        // No-break and narrow no-break spaces are space separators too.
        {QStringLiteral("\u00a0scan\u202f"), QStringLiteral("scan")},
        // Line breaks are not spaces here.
        {QStringLiteral("\nscan\n"), QStringLiteral("\nscan\n")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HistoryText::term(c.query), c.term) << c.query.toStdString();
}

TEST(HistoryText, MatchesFileNamesOnlyWithoutCase)
{
    // "Receipts" is in both paths and "Photos" in the new one, but neither is in a file name, so a
    // search over whole paths would wrongly find them.
    const UndoFileRecord record{QStringLiteral("/home/u/Receipts/IMG_0042.JPG"),
                                QStringLiteral("/home/u/Receipts/Photos/2024-03-05 Beach.jpg")};
    const struct {
        const char *term;
        bool found;
    } cases[] = {
        {"img", true},        // old name, other case
        {"beach", true},      // new name only
        {"0042.jpg", true},
        {"2024-03-05 b", true},
        {"Receipts", false},  // a folder above both names
        {"Photos", false},    // a folder in the new path
        {"/", false},
        {"", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HistoryText::matches(record, QString::fromUtf8(c.term)), c.found) << c.term;

    // The term fits only the old name, and only if Ü and ü fold together, which lowering ASCII
    // letters alone wouldn't do.
    const UndoFileRecord umlaut{QStringLiteral("/x/ÜBERWEISUNG.pdf"), QStringLiteral("/x/b.pdf")};
    EXPECT_TRUE(HistoryText::matches(umlaut, QStringLiteral("überweisung")));
}

TEST(HistoryText, NameTableFindsTheRecordsOfAJournal)
{
    // The expected numbers are positions in this list, in ascending order. Record 2 has "img"
    // twice in its old name and once in its new one, yet gives a single 2.
    const QList<UndoFileRecord> records = {
        {QStringLiteral("/a/IMG_1.JPG"), QStringLiteral("/a/Photos/2024 Beach.jpg")},
        {QStringLiteral("/a/Überweisung.PDF"), QStringLiteral("/a/Docs/2024 Überweisung.pdf")},
        {QStringLiteral("/a/img-img.png"), QStringLiteral("/a/Images/img.png")},
        {QStringLiteral("/a/notes.txt"), QStringLiteral("/a/Docs/2024 notes.txt")},
    };
    const HistoryText::NameTable table(records);
    const struct {
        const char *term;
        QList<int> found;
    } cases[] = {
        {"img", {0, 2}},         // a record counts once, however often it matches
        {"überweisung", {1}},    // folded beyond ASCII, next to ASCII names
        {"2024 ", {0, 1, 3}},
        {"docs", {}},            // folders are never searched
        {"jpg/", {}},            // nor across two names
        {".txt", {3}},
        {"zzz", {}},
    };
    // The lookup gets a term that has already been through folded(), while matches() above takes
    // it as typed.
    for (const auto &c : cases)
        EXPECT_EQ(table.matching(HistoryText::folded(QString::fromUtf8(c.term))), c.found) << c.term;
}

TEST(HistoryText, ResultLineCountsSingularAndPlural)
{
    // Each noun follows its own number, as in "2 files in 1 cleanup", and 1250 is written without
    // a group separator.
    const struct {
        qsizetype matches;
        qsizetype cleanups;
        const char *line;
    } cases[] = {
        {1, 1, "1 file in 1 cleanup"},
        {2, 1, "2 files in 1 cleanup"},
        {2, 2, "2 files in 2 cleanups"},
        {1250, 3, "1250 files in 3 cleanups"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HistoryText::resultLine(c.matches, c.cleanups), QString::fromUtf8(c.line));
    EXPECT_EQ(HistoryText::noMatchTitle(QStringLiteral("zzz")), QStringLiteral("No file called “zzz”"));
}

TEST(HistoryText, CardSentences)
{
    EXPECT_EQ(HistoryText::toggleTitle(1, false), QStringLiteral("Show the file"));
    EXPECT_EQ(HistoryText::toggleTitle(2, false), QStringLiteral("Show all 2 files"));
    EXPECT_EQ(HistoryText::toggleTitle(2, true), QStringLiteral("Hide files"));
    EXPECT_EQ(HistoryText::restoredNote(1), QStringLiteral("1 file is back with its old name and place."));
    EXPECT_EQ(HistoryText::restoredNote(3), QStringLiteral("3 files are back with their old name and place."));
    // Zero takes the plural, for the noun as well as for the verb.
    EXPECT_EQ(HistoryText::restoredNote(0), QStringLiteral("0 files are back with their old name and place."));
    EXPECT_EQ(HistoryText::fileCount(1), QStringLiteral("1 file"));
    EXPECT_EQ(HistoryText::fileCount(0), QStringLiteral("0 files"));
}

TEST(HistoryText, NewPathIsShownInsideTheCleanedFolder)
{
    const QString root = QStringLiteral("/home/u/Downloads");
    EXPECT_EQ(HistoryText::shownNewPath(QStringLiteral("/home/u/Downloads/PDFs/a.pdf"), root), QStringLiteral("PDFs/a.pdf"));
    // "Downloads2" starts with the same characters as the root, so the root may only be cut off
    // where a path separator follows it.
    EXPECT_EQ(HistoryText::shownNewPath(QStringLiteral("/home/u/Downloads2/a.pdf"), root),
              QStringLiteral("/home/u/Downloads2/a.pdf"));
    EXPECT_EQ(HistoryText::shownNewPath(QStringLiteral("/elsewhere/a.pdf"), root), QStringLiteral("/elsewhere/a.pdf"));
}

TEST(HistoryText, ScoreBands)
{
    // Bands are 20 points wide: 19 gives 0, 20 gives 1 and 79 gives 3. The ends are clamped, so -5
    // stays in band 0, and 100 and 140 stay in band 4.
    const std::pair<int, int> cases[] = {{-5, 0}, {0, 0}, {19, 0}, {20, 1}, {79, 3}, {80, 4}, {100, 4}, {140, 4}};
    for (const auto &[score, band] : cases)
        EXPECT_EQ(HistoryText::scoreBand(score), band) << score;
}

TEST(HistoryText, DateIsTheLongDateWithoutWeekdayAndShortTime)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Only the zone matters here, so the clock's time is left null. Berlin is two hours ahead of
    // UTC in May, which turns 10:04 into 12:04.
    const FixedClock berlin(QDateTime(), QTimeZone("Europe/Berlin"));
    const QDateTime moment(QDate(2025, 5, 2), QTime(10, 4), QTimeZone::utc());
    const QString text = HistoryText::date(moment, berlin);
    // Cuts at the second comma, the one after the year. A leading weekday would bring a comma of
    // its own and move the cut, so the comparison would fail.
    EXPECT_EQ(text.left(text.indexOf(u',', text.indexOf(u',') + 1)), QStringLiteral("May 2, 2025"));
    // Locale data differs between Qt builds: some put a narrow no-break space before PM, others a
    // plain one.
    EXPECT_TRUE(text.endsWith(QStringLiteral("12:04 PM")) || text.endsWith(QStringLiteral("12:04\u202fPM"))) << text.toStdString();
    // Later tests in the process would otherwise run with US English. The checks above are
    // EXPECTs, which don't leave the test on failure, so this line is still reached.
    QLocale::setDefault(QLocale::c());
}

}
