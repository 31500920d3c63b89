/*
 * Checks how scan results become the rows and texts of the scan screen. Most tests call static
 * builders with small hand-made summaries, readings and folder scans, which makes order, rounding
 * at the edges and wording exact. The last test attaches the model to a session and scans a real
 * tree, following the screen from empty through counting to a result and on to the neighbouring
 * steps. There the scan runs when the executor is drained, so the counting state can be seen
 * before it.
 */
#include "App/Tidy/ScanScreenModel.h"
#include "App/Common/ScoreBands.h"
#include "ScanTestSupport.h"
#include "SessionFixtures.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QDir>

namespace {

// Title and advice are made from the key, so an expected text such as "names title" shows which
// factor it came from.
MessFactor factor(MessFactor::Key key, int points, int max = 25)
{
    MessFactor f;
    f.key = key;
    f.title = rawValue(key) + QStringLiteral(" title");
    f.advice = rawValue(key) + QStringLiteral(" advice");
    f.points = points;
    f.max = max;
    return f;
}

// Keeps the factors in the order given. The tests on equal points depend on that.
MessReading reading(std::initializer_list<std::pair<MessFactor::Key, int>> points)
{
    MessReading r;
    for (const auto &[key, p] : points)
        r.factors.append(factor(key, p));
    return r;
}

// Works for kind, factor and step rows alike, since all it needs is a list whose rows have key().
QStringList ids(const auto &rows)
{
    QStringList out;
    for (const auto &row : rows)
        out << row.key();
    return out;
}

using K = MessFactor::Key;

}

TEST(ScoreBandsTest, BandAndScoreOfEachEdge)
{
    // Bands are 20 points wide and a lower edge belongs to its band: 19 is band 0 and 20 is band
    // 1, 59 is band 2 and 60 is band 3. Scores outside 0 to 100 take the nearest end band.
    const std::pair<int, int> bands[] = {{-5, 0}, {0, 0}, {19, 0}, {20, 1}, {59, 2}, {60, 3}, {79, 3}, {80, 4}, {100, 4}, {140, 4}};
    for (const auto &[score, band] : bands)
        EXPECT_EQ(ScoreBands::band(score), band) << score;
    // The tidy score is 100 minus the mess points, held within 0 to 100: 37 gives 63, -3 gives 100
    // and 130 gives 0.
    const std::pair<int, int> scores[] = {{-3, 100}, {0, 100}, {37, 63}, {100, 0}, {130, 0}};
    for (const auto &[points, score] : scores)
        EXPECT_EQ(ScoreBands::tidyScore(points), score) << points;
    EXPECT_EQ(ScoreBands::fill(4), QColor(15, 138, 95));
    EXPECT_EQ(ScoreBands::text(0), QColor(154, 63, 18));
}

TEST(ScanScreenModelTest, KindsByCountThenRawValue)
{
    ScanSummary summary;
    // Two ties are built in: document and photo at 3, installer and invoice at 1. Both are settled
    // by the alphabetical order of the raw values.
    summary.totals = {{FileKind::photo, 3}, {FileKind::document, 3}, {FileKind::installer, 1}, {FileKind::invoice, 1},
                      {FileKind::screenshot, 5}};
    summary.totalFiles = 13;
    const QList<ScanKindRow> rows = ScanScreenModel::kindRows(summary);
    EXPECT_EQ(ids(rows), (QStringList{"screenshot", "document", "photo", "installer", "invoice"}));
    // The fraction is the share of all 13 files, not of the largest kind.
    EXPECT_DOUBLE_EQ(rows[0].fraction, 5.0 / 13);
    EXPECT_EQ(rows[0].title, QStringLiteral("Screenshots"));
    EXPECT_EQ(rows[0].symbol, QStringLiteral("camera.viewfinder"));
    EXPECT_EQ(rows[2].spokenValue, QStringLiteral("3 photos"));
    EXPECT_EQ(*rows[2].filter.filter(), PreviewFilter::ofKind(FileKind::photo));

    summary.totals = {{FileKind::other, 2}};
    summary.totalFiles = 0; // divides by 1
    // With 1 as the divisor the fraction is 2 / 1, so a summary whose total does not match its
    // counts can give more than 1.
    EXPECT_DOUBLE_EQ(ScanScreenModel::kindRows(summary)[0].fraction, 2.0);
}

TEST(ScanScreenModelTest, FactorsCostliestFirstWithTheirTexts)
{
    const MessReading r = reading({{K::names, 10}, {K::kinds, 0}, {K::volume, 20}, {K::loose, 10}});
    const QList<ScanFactorRow> rows = ScanScreenModel::factorRows(r);
    EXPECT_EQ(ids(rows), (QStringList{"volume", "names", "loose", "kinds"})) << "stable among equal points";

    struct Case {
        const char *id;
        bool showsFiles;
        const char *points;
        const char *spoken;
        int band;
    };
    // The tint follows the share of points lost: 20 of 25 is 80 percent, leaving 20 and band 1; 10
    // of 25 leaves 60 and band 3; none lost leaves 100 and band 4. A factor that costs nothing
    // keeps its row and gets its own spoken text.
    const Case cases[] = {
        {"volume", false, "\u221220", "volume title, costs 20 of 25 points", 1},
        {"names", true, "\u221210", "names title, costs 10 of 25 points", 3},
        {"loose", true, "\u221210", "loose title, costs 10 of 25 points", 3},
        {"kinds", false, "\u22120", "kinds title, all good, costs no points", 4},
    };
    for (int i = 0; i < 4; ++i) {
        const Case &c = cases[i];
        EXPECT_EQ(rows[i].showsFiles, c.showsFiles) << c.id;
        EXPECT_EQ(rows[i].pointsText, QString::fromUtf8(c.points)) << c.id;
        EXPECT_EQ(rows[i].spoken, QString::fromUtf8(c.spoken)) << c.id;
        EXPECT_EQ(rows[i].tint, ScoreBands::fill(c.band)) << c.id;
        EXPECT_EQ(rows[i].maxText, QStringLiteral("of 25"));
    }
    // Names and loose are the two factors that show files, so theirs are the filters read here.
    EXPECT_EQ(*rows[1].filter.filter(), PreviewFilter::unhelpfulNames());
    EXPECT_EQ(*rows[2].filter.filter(), PreviewFilter::loose());
    EXPECT_TRUE(rows[1].monoExamples);
    EXPECT_FALSE(rows[2].monoExamples);

    // A maximum of 0 counts as 1: the points are the fraction.
    MessReading zeroMax;
    zeroMax.factors = {factor(K::kinds, 1, 0)};
    EXPECT_DOUBLE_EQ(ScanScreenModel::factorRows(zeroMax)[0].fraction, 1.0);
}

TEST(ScanScreenModelTest, NextStepsFromTheCostliestFactorsAndTheClosingHabit)
{
    // Just the ids are set, since the choice of guide is what the tips are here for.
    FileTip screenshots;
    screenshots.id = QStringLiteral("screenshots");
    FileTip versions;
    versions.id = QStringLiteral("versions");
    struct Case {
        MessReading reading;
        QList<FileTip> tips;
        QStringList steps;
        const char *guide;
    };
    // Factors without points give no step, and at most three of the others do, costliest first. In
    // the second case 9, 5, 5 and 1 give kinds, names and loose, and volume drops out. The closing
    // step comes last even when nothing is wrong. Its guide is the screenshots one when that tip
    // is present and the downloads one otherwise.
    const Case cases[] = {
        {reading({{K::names, 0}, {K::kinds, 0}, {K::volume, 0}, {K::loose, 0}}), {versions}, {"closing"}, "downloads"},
        {reading({{K::names, 5}, {K::kinds, 9}, {K::volume, 1}, {K::loose, 5}}), {screenshots},
         {"kinds", "names", "loose", "closing"}, "screenshots"},
        {reading({{K::names, 0}, {K::loose, 3}}), {}, {"loose", "closing"}, "downloads"},
    };
    for (const Case &c : cases) {
        const QList<ScanStepRow> rows = ScanScreenModel::stepRows(c.reading, c.tips);
        EXPECT_EQ(ids(rows), c.steps);
        // The closing step is numbered along with the rest: after three factor steps it is number
        // 4.
        EXPECT_EQ(rows.last().number, rows.size());
        EXPECT_TRUE(rows.last().closing);
        EXPECT_EQ(rows.last().guide, QString::fromLatin1(c.guide));
    }
    const QList<ScanStepRow> rows = ScanScreenModel::stepRows(reading({{K::names, 5}, {K::kinds, 9}}), {screenshots});
    // Kinds costs 9 and names 5, so names is second although it was given first.
    EXPECT_EQ(rows[1].spoken, QStringLiteral("Step 2: names title. names advice"));
    EXPECT_EQ(rows[2].linkLabel, QStringLiteral("Read the screenshots guide"));
    // An empty reading leaves the closing step alone, at index 0.
    const QList<ScanStepRow> plain = ScanScreenModel::stepRows(reading({}), {});
    EXPECT_EQ(plain[0].text, QStringLiteral("Choose where your browser saves downloads, and take five minutes a week to tidy."));
    EXPECT_EQ(plain[0].linkLabel, QStringLiteral("Read the downloads guide"));
}

TEST(ScanScreenModelTest, FolderCardTexts)
{
    // Taken from the running system, because a path below the home folder is shortened to start
    // with a tilde, while others are shown in full.
    const QString home = QDir::homePath();
    FolderScan empty = folderScan(home + QStringLiteral("/Empty"), {});
    empty.subfolderCount = 1;
    FolderScan big = folderScan(QStringLiteral("/srv/Big"),
                                {scannedFile(QStringLiteral("/srv/Big/a.pdf"), FileKind::document, 1),
                                 scannedFile(QStringLiteral("/srv/Big/b.pdf"), FileKind::document, 1),
                                 scannedFile(QStringLiteral("/srv/Big/s.png"), FileKind::screenshot, 1)});
    big.subfolderCount = 3;
    big.truncated = true;
    big.unreadable = true;
    // Both ends of the range are tried: -4 mess points must show as score 100 and, further down,
    // 130 as score 0. The label is set by hand and shown as it is, not worked out again from the
    // points.
    big.reading.messPoints = -4;
    big.reading.label = QStringLiteral("Spotless");
    FolderScan one = folderScan(QStringLiteral("/x/One"), {scannedFile(QStringLiteral("/x/One/a"), FileKind::other, 1)});
    one.reading.messPoints = 130;
    one.reading.label = QStringLiteral("Needs a tidy");

    const ScanFolderRow e = ScanScreenModel::folderRow(empty);
    EXPECT_EQ(e.name, QStringLiteral("Empty"));
    EXPECT_EQ(e.countText, QStringLiteral("0 files"));
    EXPECT_EQ(e.path, QStringLiteral("~/Empty"));
    EXPECT_FALSE(e.hasFiles);
    EXPECT_EQ(e.subfolderNote, QStringLiteral("Also contains 1 subfolder (counted inside)."));
    EXPECT_TRUE(e.truncatedNote.isEmpty());

    const ScanFolderRow b = ScanScreenModel::folderRow(big);
    EXPECT_EQ(b.breakdown, QStringLiteral("1 screenshot · 2 documents")) << "declared kind order, not counts";
    EXPECT_EQ(b.scoreLine, QStringLiteral("Tidy score 100 · Spotless"));
    EXPECT_EQ(b.subfolderNote, QStringLiteral("Also contains 3 subfolders (counted inside)."));
    // The note depends on the truncated flag; this folder has just three files, so the number is
    // the scan's limit and not a count.
    EXPECT_EQ(b.truncatedNote, QStringLiteral("This folder is very large, so Nimbrel stopped counting at 20000 files."));
    EXPECT_EQ(b.unreadableNote, QStringLiteral("Some items couldn’t be read, so these numbers may be a little low."));
    EXPECT_EQ(b.path, QStringLiteral("/srv/Big"));

    const ScanFolderRow o = ScanScreenModel::folderRow(one);
    EXPECT_EQ(o.countText, QStringLiteral("1 file"));
    EXPECT_EQ(o.scoreLine, QStringLiteral("Tidy score 0 · Needs a tidy"));
    // No subfolders means no note at all, not a note about 0.
    EXPECT_TRUE(o.subfolderNote.isEmpty());
}

// The screen's state follows the session: counting hides a result that a
// new scan is about to replace; an empty screen can only pick folders.
TEST(ScanScreenModelTest, StatesFollowTheSessionsScans)
{
    SessionWorld world;
    ScanTree tree;
    tree.file("IMG_0001.JPG");
    tree.file("Untitled.txt");
    tree.file("sub/a.pdf");
    Session &session = world.startAnswered(false, std::nullopt);
    ScanScreenModel model;
    // The testers are attached before the session, so they watch the first filling of the lists as
    // well as the later replacement. In this mode a broken model is logged as a warning and does
    // not fail the test.
    QAbstractItemModelTester kinds(model.kinds(), QAbstractItemModelTester::FailureReportingMode::Warning);
    QAbstractItemModelTester factors(model.factors(), QAbstractItemModelTester::FailureReportingMode::Warning);
    QAbstractItemModelTester tips(model.tips(), QAbstractItemModelTester::FailureReportingMode::Warning);
    QAbstractItemModelTester steps(model.nextSteps(), QAbstractItemModelTester::FailureReportingMode::Warning);
    QAbstractItemModelTester folders(model.folders(), QAbstractItemModelTester::FailureReportingMode::Warning);
    model.setSession(&session);
    EXPECT_EQ(model.state(), ScanScreenModel::State::Empty);
    EXPECT_FALSE(model.canContinue());
    EXPECT_TRUE(model.canChooseOtherFolders());

    session.scan({tree.root()});
    // The scan is queued but has not run, so the screen must already refuse to continue or to
    // choose other folders.
    EXPECT_EQ(model.state(), ScanScreenModel::State::Counting);
    EXPECT_FALSE(model.canContinue());
    EXPECT_FALSE(model.canChooseOtherFolders());
    world.h.executor->drain();
    // Stops the test if there is no result, because the lines below read the session's summary and
    // the first rows.
    ASSERT_EQ(model.state(), ScanScreenModel::State::Result);
    EXPECT_TRUE(model.canContinue());
    EXPECT_EQ(model.tidyScore(), session.summary()->overall.tidyScore());
    EXPECT_EQ(model.folders()->count(), 1);
    EXPECT_EQ(model.folderSectionTitle(), QStringLiteral("Folder"));
    // The file in the subfolder is counted too: two at the top and one in sub make 3.
    EXPECT_EQ(model.kindsSubtitle(), QStringLiteral("3 files, by kind. Click a kind to see those files."));
    EXPECT_EQ(model.factors()->count(), 4);
    EXPECT_EQ(model.nextSteps()->at(model.nextSteps()->count() - 1).id, QStringLiteral("closing"));

    // A second scan counts again; its result replaces the first in place.
    tree.file("IMG_0002.JPG");
    // The second folder lies inside the first; both are asked for by name, which turns the section
    // title into the plural.
    session.scan({tree.root(), tree.root() + QStringLiteral("/sub")});
    // The first result still exists at this point, but the screen must not show it as current.
    EXPECT_EQ(model.state(), ScanScreenModel::State::Counting);
    world.h.executor->drain();
    EXPECT_EQ(model.state(), ScanScreenModel::State::Result);
    EXPECT_EQ(model.folderSectionTitle(), QStringLiteral("Folders"));

    // The buttons move the flow through the session.
    model.listFiles(model.kinds()->at(0).filter);
    // The row's filter must reach the session unchanged, since the session decides which files are
    // listed.
    EXPECT_EQ(session.listedFilter(), model.kinds()->at(0).filter.filter());
    model.continueToQuiz();
    EXPECT_EQ(session.step(), Session::Step::Quiz);
    // Continuing moved the session to the quiz, so it is set back by hand before the screen's own
    // Back is tried.
    session.setStep(Session::Step::Scan);
    model.back();
    EXPECT_EQ(session.step(), Session::Step::Welcome);
    EXPECT_EQ(session.stepDirection(), Session::StepDirection::Back);
}
