/*
 * Checks the preview screen's model in two ways: its text functions on plans built by hand, and
 * the whole model on a session that scans files written for the test. The session queues work on
 * an executor that the tests drain by hand, its signals carry the results to the model, and turns
 * of the event loop let queued updates reach the table. A test therefore makes a change, drains or
 * settles, and then compares the model's texts, flags and rows with the session's plan. Large
 * plans are updated off the GUI thread, so those tests pump until a condition holds.
 */
#include "App/Tidy/PreviewScreenModel.h"

#include "DocumentFixtures.h"
#include "SessionFixtures.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

// With changes false the new name equals the file's own name and the destination stays empty, so
// the row plans nothing even when it is ticked. The default depth of 1 is what the loose filter
// matches; a depth of 2 stands for a file in a subfolder.
PlannedChange planRow(const char *name, bool included, bool changes, qint64 depth = 1)
{
    PlannedChange row;
    row.file.name = QString::fromUtf8(name);
    row.file.url = QStringLiteral("/F/") + row.file.name;
    row.file.depth = depth;
    row.newName = changes ? QStringLiteral("2024-01-01_") + row.file.name : row.file.name;
    row.isIncluded = included;
    return row;
}

// Handling one event can post another, so a single pass may stop short; five passes let a short
// chain of queued signals finish. This does not wait for work on another thread, which is why the
// tests with big plans use sessionPumpUntil instead.
void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

} // namespace

TEST(PreviewTexts, summaryLine)
{
    struct Case
    {
        const char *what;
        QList<PlannedChange> plan;
        qsizetype folderFiles;
        qsizetype looseFiles;
        const char *text;
    };
    // a, c and e are ticked and renamed, which makes 3 changes. b and d are unticked, which makes
    // 2 skipped, although d would not have changed anyway: skipping goes by the tick alone.
    QList<PlannedChange> five = {planRow("a", true, true), planRow("b", false, true), planRow("c", true, true),
                                 planRow("d", false, false), planRow("e", true, true)};
    // The name stays as it is, so the destination set on the next line is the one thing that can
    // make this row count.
    QList<PlannedChange> moveOnly = {planRow("a", true, false)};
    moveOnly[0].destination = QStringLiteral("Documents");
    // The number left alone is folderFiles minus looseFiles: 40 - 25 gives 15 files, 40 - 39 gives
    // "1 file" in the singular, and 40 - 40 drops the part altogether. The skipped part is
    // likewise dropped at zero. In "one change" row b is ticked but changes nothing, so it is
    // neither a change nor skipped.
    const Case cases[] = {
        {"empty", {}, 0, 0, "0 changes planned"},
        {"one change", {planRow("a", true, true), planRow("b", true, false)}, 2, 2, "1 change planned"},
        {"a move alone is a change", moveOnly, 1, 1, "1 change planned"},
        {"unticked rows are skipped, never changes", five, 5, 5, "3 changes planned \u00B7 2 skipped"},
        {"files in subfolders", {planRow("a", true, true)}, 40, 25,
         "1 change planned \u00B7 15 files already in folders left alone"},
        {"one file in a subfolder", {planRow("a", true, true)}, 40, 39,
         "1 change planned \u00B7 1 file already in folders left alone"},
        {"all loose", {planRow("a", true, true)}, 40, 40, "1 change planned"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(PreviewScreenModel::summaryParts(c.plan, c.folderFiles, c.looseFiles).join(QStringLiteral(" \u00B7 ")),
                  QString::fromUtf8(c.text))
            << c.what;
    }
}

TEST(PreviewTexts, countedLabels)
{
    struct Case
    {
        int n;
        const char *apply;
        const char *ready;
        const char *filter;
        const char *note;
    };
    // The noun is singular for 1 and plural for 0 and 12. The note has just two forms, one for an
    // empty match and one for any of the larger counts here, because an empty list needs to say
    // that the cleanup still stands.
    const Case cases[] = {
        {0, "Rename & sort 0 files", "0 files ready", "Showing 0 files: Names that say little",
         "None of the files Nimbrel would change match this. The cleanup itself is unchanged."},
        {1, "Rename & sort 1 file", "1 file ready", "Showing 1 file: Names that say little",
         "This only narrows the list. The cleanup still includes every ticked file, shown or not."},
        {12, "Rename & sort 12 files", "12 files ready", "Showing 12 files: Names that say little",
         "This only narrows the list. The cleanup still includes every ticked file, shown or not."},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(PreviewScreenModel::applyTitle(c.n), QString::fromUtf8(c.apply));
        EXPECT_EQ(PreviewScreenModel::readyText(c.n), QString::fromUtf8(c.ready));
        EXPECT_EQ(PreviewScreenModel::filterTitle(c.n, PreviewFilter::unhelpfulNames()), QString::fromUtf8(c.filter));
        EXPECT_EQ(PreviewScreenModel::filterNote(c.n), QString::fromUtf8(c.note));
    }
}

TEST(PreviewTexts, filterCountsEveryMatchingRowTickedOrNot)
{
    // b is unticked and c changes nothing, yet both count where the filter fits them.
    // unhelpfulNames takes the messy and the default name together, giving 2, while loose leaves
    // out c for its depth of 2 and gives 2 from a and b.
    QList<PlannedChange> plan = {planRow("a", true, true), planRow("b", false, true), planRow("c", true, false, 2)};
    plan[0].file.hasMessyName = true;
    plan[1].file.hasDefaultName = true;
    plan[2].file.kind = FileKind::photo;
    struct Case
    {
        PreviewFilter filter;
        int count;
    };
    const Case cases[] = {
        {PreviewFilter::unhelpfulNames(), 2},
        {PreviewFilter::versionNames(), 1},
        {PreviewFilter::ofKind(FileKind::photo), 1},
        {PreviewFilter::ofKind(FileKind::invoice), 0},
        {PreviewFilter::loose(), 2},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PreviewScreenModel::matchingCount(plan, c.filter), c.count) << c.filter.title().toStdString();
}

TEST(PreviewTexts, tripLines)
{
    // Dates are read in the local zone: pin it.
    const QByteArray zone = qgetenv("TZ");
    // Without a fixed zone the expected days would depend on the machine: 18:00 UTC on 14 July is
    // already 03:00 on 15 July at UTC+9, which would turn the single day below into a range. tzset
    // makes the C library read the new value.
    qputenv("TZ", "UTC");
    tzset();
    const QLocale english(QLocale::English, QLocale::UnitedKingdom);

    Trip trip;
    trip.id = QStringLiteral("1689350400");
    trip.start = QDateTime(QDate(2023, 7, 14), QTime(9, 0), Qt::UTC);
    trip.end = QDateTime(QDate(2023, 7, 14), QTime(18, 0), Qt::UTC);
    trip.photos = {QStringLiteral("/P/1.jpg")};
    // Start and end fall on the same day, so the date is given once and not as a range from a day
    // to itself.
    EXPECT_EQ(PreviewScreenModel::tripDates(trip, english), QStringLiteral("14 Jul"));
    EXPECT_EQ(PreviewScreenModel::tripDetail(trip, QStringLiteral("14 Jul"), {}), QStringLiteral("1 photo \u00B7 14 Jul"));
    // The trip now lasts 47 hours, less than two full days, but it is the calendar days that are
    // shown, so both ends appear.
    trip.end = QDateTime(QDate(2023, 7, 16), QTime(8, 0), Qt::UTC);
    trip.photos.append({QStringLiteral("/P/2.jpg"), QStringLiteral("/P/3.jpg")});
    EXPECT_EQ(PreviewScreenModel::tripDates(trip, english), QStringLiteral("14 Jul to 16 Jul"));
    // The status brings its own leading separator, so an empty one, as in the first tripDetail
    // check, leaves no dangling dot at the end of the line.
    EXPECT_EQ(PreviewScreenModel::tripDetail(trip, QStringLiteral("14 Jul to 16 Jul"), QStringLiteral(" \u00B7 place found")),
              QStringLiteral("3 photos \u00B7 14 Jul to 16 Jul \u00B7 place found"));

    using Lookup = PreviewScreenModel::Lookup;
    struct Case
    {
        bool placeNames;
        bool located;
        Lookup lookup;
        const char *status;
    };
    // The order of precedence shows in the rows: with place names off the status is blank whatever
    // the lookup says, then a trip without a location says so even while its lookup is pending,
    // and the lookup's state matters only after both.
    const Case cases[] = {
        {false, true, Lookup::found, ""},
        {false, false, Lookup::pending, ""},
        {true, false, Lookup::pending, " \u00B7 no location in these photos"},
        {true, true, Lookup::pending, " \u00B7 looking up the place\u2026"},
        {true, true, Lookup::found, " \u00B7 place found"},
        {true, true, Lookup::failed, " \u00B7 couldn\u2019t find a place, so the date name is used"},
        {true, true, Lookup::none, ""},
    };
    for (const Case &c : cases) {
        // Each case works on a copy, so a centre set for a located case does not leak into a later
        // case that must have none.
        Trip t = trip;
        if (c.located)
            t.centre = Coordinate{48.85, 2.29};
        EXPECT_EQ(PreviewScreenModel::tripStatus(t, c.placeNames, c.lookup), QString::fromUtf8(c.status));
    }

    // qgetenv gives a null array for a variable that was not set. Writing it back as an empty TZ
    // would not restore that state, since an empty value is not the same as an unset one, so the
    // variable is removed. The checks above are EXPECT and not ASSERT, so a failing one still
    // reaches this restore.
    if (zone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
    tzset();
}

TEST(PreviewTexts, homeFolderIsShortened)
{
    struct Case
    {
        const char *path;
        const char *home;
        const char *shown;
    };
    // The home folder has to match whole path parts: "/home/anabel" begins with the letters of
    // "/home/ana", but the next character is not a slash, so it stays as it is. A trailing slash
    // is dropped even outside home. With "/" as home nothing is shortened, as otherwise every
    // absolute path would start with a tilde.
    const Case cases[] = {
        {"/home/ana/Downloads", "/home/ana", "~/Downloads"},
        {"/home/ana", "/home/ana", "~"},
        {"/home/anabel/Downloads", "/home/ana", "/home/anabel/Downloads"},
        {"/srv/share/", "/home/ana", "/srv/share"},
        {"/data/x", "/", "/data/x"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(PreviewScreenModel::homeShortened(QString::fromUtf8(c.path), QString::fromUtf8(c.home)),
                  QString::fromUtf8(c.shown));
    }
}

namespace {

// A folder with an invoice (a name to check), a photo, a note and a file in
// a subfolder, planned with the date system.
struct ScreenWorld : SessionWorld
{
    QString folder = path(QStringLiteral("Inbox"));
    QString other = path(QStringLiteral("Desk"));
    // As a member of the derived struct the screen is destroyed before the members of
    // SessionWorld, so it goes first when a test ends.
    PreviewScreenModel screen;

    ScreenWorld()
    {
        // The reader clients are shared by the whole program: every test points them at the helper.
        DocumentFixtures::useBuiltReaderHelper();
        const QDateTime march(QDate(2024, 3, 1), QTime(10, 0), Qt::UTC);
        sessionWriteFile(folder + QStringLiteral("/invoice-march.pdf"), "a", march);
        sessionWriteFile(folder + QStringLiteral("/IMG_1234.jpg"), "b", march);
        sessionWriteFile(folder + QStringLiteral("/notes final.txt"), "c", march);
        // Not loose, so it gets no row in the table; it shows up as the "1 file already in folders
        // left alone" of the summary.
        sessionWriteFile(folder + QStringLiteral("/sub/deep.txt"), "d", march);
        sessionWriteFile(other + QStringLiteral("/todo.txt"), "e", march);
        // The order matters: the files must exist before the scan, and the screen gets its session
        // before organizing starts so that it hears the plan arrive. Draining runs the queued
        // work, including the reading of the invoice, and settling lets the results reach the
        // table.
        startScanned({folder, other});
        screen.setSession(s);
        s->startOrganize();
        h.executor->drain();
        settle();
    }

    QString file(const char *name) const { return folder + QLatin1Char('/') + QString::fromUtf8(name); }
};

// The file names of one section of the table.
QStringList names(const PlanTableModel &model, bool check)
{
    QStringList list;
    for (const PlanTableModel::Row &row : model.rows()) {
        if (row.check == check)
            list.append(row.change.file.name);
    }
    return list;
}

} // namespace

TEST(PreviewScreen, splitsTheRowsAndFollowsTheFilter)
{
    ScreenWorld w;
    PreviewScreenModel &m = w.screen;
    // The tester listens to the model's signals and checks that they agree with its rows and
    // indexes; in Fatal mode the first inconsistency aborts the test program.
    QAbstractItemModelTester tester(m.rows(), QAbstractItemModelTester::FailureReportingMode::Fatal);

    EXPECT_EQ(names(*m.rows(), true), QStringList{QStringLiteral("invoice-march.pdf")});
    QStringList others = names(*m.rows(), false);
    others.sort();
    EXPECT_EQ(others, (QStringList{QStringLiteral("IMG_1234.jpg"), QStringLiteral("notes final.txt")}));
    EXPECT_TRUE(m.showCheckSection());
    EXPECT_TRUE(m.showTable());
    // The title sets this part apart from the check section above it. Desk, further down, has no
    // such section, and there the title is empty.
    EXPECT_EQ(m.tableTitle(), QStringLiteral("Everything else"));
    EXPECT_FALSE(m.showEmptyState());
    EXPECT_EQ(m.summaryText(), QStringLiteral("3 changes planned \u00B7 1 file already in folders left alone"));
    EXPECT_EQ(m.applyTitle(), QStringLiteral("Rename & sort 3 files"));
    EXPECT_EQ(m.confirmTitle(), QStringLiteral("Rename & sort 3 files?"));
    EXPECT_EQ(m.readyText(), QStringLiteral("3 files ready"));
    EXPECT_EQ(m.folderName(), QStringLiteral("Inbox"));
    EXPECT_TRUE(m.canChooseFolder());
    EXPECT_EQ(m.folderChoices(), (QStringList{QStringLiteral("Inbox"), QStringLiteral("Desk")}));

    // A filter whose rows all need a check: only the check section.
    w.s->setPreviewFilter(PreviewFilter::ofKind(FileKind::invoice));
    // No settle is needed here: with a plan this small the filter reaches the table within the
    // call. The one row left belongs to the check section, so showTable is false although the
    // model still has a row.
    EXPECT_EQ(m.rows()->count(), 1);
    EXPECT_TRUE(m.showCheckSection());
    EXPECT_FALSE(m.showTable());
    EXPECT_EQ(m.filterTitle(), QStringLiteral("Showing 1 file: Invoice names"));

    // A filter nothing matches: no table, no empty state; the apply is the whole plan's.
    w.s->setPreviewFilter(PreviewFilter::ofKind(FileKind::installer));
    EXPECT_FALSE(m.showCheckSection());
    EXPECT_FALSE(m.showTable());
    EXPECT_FALSE(m.showEmptyState());
    EXPECT_EQ(m.filterTitle(), QStringLiteral("Showing 0 files: Installers"));
    EXPECT_EQ(m.applyTitle(), QStringLiteral("Rename & sort 3 files"));

    m.showAllFiles();
    EXPECT_FALSE(m.hasFilter());
    EXPECT_EQ(m.rows()->count(), 3);

    // Another folder: its own plan.
    m.chooseFolder(1);
    settle();
    EXPECT_EQ(m.folderName(), QStringLiteral("Desk"));
    EXPECT_EQ(names(*m.rows(), false), QStringList{QStringLiteral("todo.txt")});
    EXPECT_FALSE(m.showCheckSection());
    EXPECT_EQ(m.tableTitle(), QString());
    // Inbox is 0 and Desk is 1, so 7 is out of range and must be ignored.
    m.chooseFolder(7);
    EXPECT_EQ(m.folderName(), QStringLiteral("Desk")) << "no such folder: nothing changes";
}

TEST(PreviewScreen, anEditRebuildsOnlyItsOwnRow)
{
    ScreenWorld w;
    PreviewScreenModel &m = w.screen;
    QAbstractItemModelTester tester(m.rows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy changed(m.rows(), &QAbstractItemModel::dataChanged);
    QSignalSpy removed(m.rows(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(m.rows(), &QAbstractItemModel::modelReset);

    const int photo = m.rows()->rowOfFile(w.file("IMG_1234.jpg"));
    m.setIncluded(w.file("IMG_1234.jpg"), false);
    settle();
    // An ASSERT, because the next lines read the first signal and would run past the end of an
    // empty list. First and last index must both be the photo's row: a range over more rows would
    // redraw rows that did not change.
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex().row(), photo);
    EXPECT_EQ(changed[0][1].toModelIndex().row(), photo);
    EXPECT_FALSE(m.rows()->rows()[photo].change.isIncluded);
    EXPECT_EQ(m.summaryText(), QStringLiteral("2 changes planned \u00B7 1 skipped \u00B7 1 file already in folders left alone"));

    changed.clear();
    // The spy was cleared so that the count of 1 below belongs to this edit alone.
    const int note = m.rows()->rowOfFile(w.file("notes final.txt"));
    m.setName(w.file("notes final.txt"), QStringLiteral("Shopping: list"));
    settle();
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex().row(), note);
    // The colon becomes a dash, and the typed text has no extension, so the file's own is put
    // back: "Shopping: list" ends as "Shopping- list.txt".
    EXPECT_EQ(m.rows()->rows()[note].change.newName, QStringLiteral("Shopping- list.txt"));
    EXPECT_TRUE(removed.isEmpty());
    EXPECT_TRUE(reset.isEmpty());
}

// A change tells only the properties that show it, so the screen redraws
// nothing else; a plan published again unchanged touches no row.
TEST(PreviewScreen, eachChangeTellsOnlyItsOwnGroup)
{
    ScreenWorld w;
    PreviewScreenModel &m = w.screen;
    // The order here is also the order in which the signals told are collected below, so the
    // expected lists must name their groups in the same order.
    const QList<std::pair<const char *, void (PreviewScreenModel::*)()>> groups{
        {"folder", &PreviewScreenModel::folderChanged},   {"options", &PreviewScreenModel::optionsChanged},
        {"reading", &PreviewScreenModel::readingChanged}, {"message", &PreviewScreenModel::applyMessageChanged},
        {"counts", &PreviewScreenModel::countsChanged},   {"working", &PreviewScreenModel::workingChanged},
        {"trips", &PreviewScreenModel::tripsChanged},
    };
    struct Case
    {
        const char *name;
        std::function<void()> change;
        QStringList told;
        bool rowsTouched;
    };
    // The cases share one world and run in sequence, each starting from what the last one left, so
    // moving or adding one can change what the later ones expect. "working" is told when the last
    // row is unticked and again when Desk brings a planned change, the two points where applying
    // stops and starts being possible.
    const QList<Case> cases{
        {"a plan published again", [&] { emit w.s->planChanged(); }, {}, false},
        {"a row taken out", [&] { m.setIncluded(w.file("notes final.txt"), false); }, {"counts"}, true},
        {"a name edited", [&] { m.setName(w.file("notes final.txt"), QStringLiteral("list")); }, {"counts"}, true},
        {"an option", [&] { m.setRename(false); }, {"options", "counts"}, true},
        {"every row taken out",
         [&] {
             for (const PlannedChange &row : w.s->plan())
                 m.setIncluded(row.file.url, false);
         },
         {"counts", "working"}, true},
        // Its documents are read anew.
        {"another folder", [&] { m.chooseFolder(1); }, {"folder", "reading", "counts", "working"}, true},
    };
    for (const Case &c : cases) {
        // A QSignalSpy is a QObject and cannot be copied into a list, hence the shared pointers.
        // New spies for each case start with empty counts.
        QList<std::shared_ptr<QSignalSpy>> spies;
        for (const auto &[name, signal] : groups)
            spies.append(std::make_shared<QSignalSpy>(&m, signal));
        QSignalSpy rowChanges(m.rows(), &QAbstractItemModel::dataChanged);
        QSignalSpy rowsIn(m.rows(), &QAbstractItemModel::rowsInserted);
        QSignalSpy rowsOut(m.rows(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(m.rows(), &QAbstractItemModel::modelReset);
        c.change();
        settle();
        QStringList told;
        for (qsizetype i = 0; i < groups.size(); ++i) {
            if (!spies[i]->isEmpty())
                told.append(QString::fromUtf8(groups[i].first));
        }
        EXPECT_EQ(told, c.told) << c.name;
        // Whether rows are updated, inserted or removed is left open here. A reset is checked
        // apart and is not allowed in any case, since it would throw away every row's view.
        EXPECT_EQ(!rowChanges.isEmpty() || !rowsIn.isEmpty() || !rowsOut.isEmpty(), c.rowsTouched) << c.name;
        EXPECT_TRUE(reset.isEmpty()) << c.name;
    }
    EXPECT_EQ(m.summaryText(), QStringLiteral("1 change planned"));
    EXPECT_TRUE(m.canApply());
}

TEST(PreviewScreen, aReadLandingUpdatesOtherRowsAndLeavesTheEditedOneAlone)
{
    DocumentFixtures::useBuiltReaderHelper();
    SessionWorld w;
    const QString folder = w.path(QStringLiteral("Papers"));
    QDir().mkpath(folder);
    DocumentFixtures::writeTextPdf(folder + QStringLiteral("/scan.pdf"),
                                   {QStringLiteral("ACME GmbH\nRechnung\nRechnungsdatum: 12.03.2024\nBetrag 120,00 EUR")});
    sessionWriteFile(folder + QStringLiteral("/notes.txt"), "n", QDateTime(QDate(2024, 2, 1), QTime(9, 0), Qt::UTC));
    // Written before the session scans, so that it starts with text reading on and place names
    // off.
    sessionWriteFile(w.h.defaultsFile(),
                     R"({"system":"dateBased","options":{"rename":true,"sort":true,"readText":true,"placeNames":false}})");
    w.startScanned({folder});
    PreviewScreenModel m;
    m.setSession(w.s);
    w.s->startOrganize();
    // The executor is deliberately not drained here: the plan is already in the table, while the
    // read of the PDF still waits in the queue for the test to release it.
    settle();
    ASSERT_TRUE(w.s->isReadingText());

    // The user is typing in the notes row (its text lives in the row's view,
    // which stays as long as the row is neither removed nor reset); the read
    // lands meanwhile.
    const QString notes = folder + QStringLiteral("/notes.txt");
    const QString scan = folder + QStringLiteral("/scan.pdf");
    ASSERT_GE(m.rows()->rowOfFile(notes), 0);
    // A persistent index follows its row if others come or go and turns invalid once the row is
    // removed or the model reset, so its validity at the end shows that the row's view survived.
    const QPersistentModelIndex typing(m.rows()->index(m.rows()->rowOfFile(notes)));
    const QString typed = typing.data(PlanTableModel::NewNameRole).toString();
    // Searches the plan again at each call, because the read replaces the name; the result is
    // empty if the document is no longer planned.
    const auto scanName = [&] {
        for (const PlannedChange &row : w.s->plan()) {
            if (row.file.url == scan)
                return row.newName;
        }
        return QString();
    };
    const QString scanBefore = scanName();
    QSignalSpy reset(m.rows(), &QAbstractItemModel::modelReset);
    w.h.executor->drain();
    settle();
    ASSERT_FALSE(w.s->isReadingText());

    EXPECT_NE(scanName(), scanBefore) << "the read renamed the document";
    // The invoice date in the PDF is written day first, so 12.03.2024 must come out as 12 March
    // and not as 3 December.
    EXPECT_TRUE(scanName().contains(QStringLiteral("2024-03-12"))) << scanName().toStdString();
    EXPECT_EQ(m.rows()->rows()[m.rows()->rowOfFile(scan)].change.newName, scanName()) << "the other row shows the read";
    // The row being typed in was neither removed nor reset, so its view and
    // the text in it stay; its name is the one it had.
    EXPECT_TRUE(reset.isEmpty());
    ASSERT_TRUE(typing.isValid());
    EXPECT_EQ(typing.data(PlanTableModel::UrlRole).toString(), notes);
    EXPECT_EQ(typing.data(PlanTableModel::NewNameRole).toString(), typed);
}

TEST(PreviewScreen, applyIsOfferedOnlyWhenItMayRun)
{
    ScreenWorld w;
    PreviewScreenModel &m = w.screen;
    EXPECT_TRUE(m.canApply());
    // This answers whether applying may go ahead without starting it: the session is still not
    // working when that is checked below.
    EXPECT_TRUE(m.requestApply());

    // An undo from History is running: no apply beside it.
    w.s->undoFromHistory(QUuid::createUuid());
    ASSERT_TRUE(w.s->historyBusy());
    EXPECT_FALSE(m.canApply());
    // Called although canApply is false: apply has to refuse by itself and not rely on a disabled
    // button.
    m.apply();
    EXPECT_FALSE(w.s->isWorking());
    w.h.executor->drain();
    ASSERT_FALSE(w.s->historyBusy());
    EXPECT_TRUE(m.canApply());

    // Everything unticked: nothing planned.
    for (const PlannedChange &row : w.s->plan())
        m.setIncluded(row.file.url, false);
    settle();
    EXPECT_FALSE(m.canApply());
    EXPECT_EQ(m.applyTitle(), QStringLiteral("Rename & sort 0 files"));
    m.apply();
    EXPECT_EQ(w.h.executor->pending(), 0) << "nothing planned: the dialog's button does nothing";

    m.setIncluded(w.file("IMG_1234.jpg"), true);
    settle();
    ASSERT_TRUE(m.canApply());
    // Two signals are expected by the end, one when the apply starts and one when it finishes; a
    // second run slipping through would add more.
    QSignalSpy working(w.s, &Session::isWorkingChanged);
    m.apply();
    EXPECT_TRUE(w.s->isWorking());
    EXPECT_FALSE(m.canApply()) << "a second apply while one runs";
    // Comparing the queue before and after the second call shows that it added no work.
    const int pending = w.h.executor->pending();
    m.apply();
    EXPECT_EQ(w.h.executor->pending(), pending);
    w.h.executor->drain();
    settle();
    EXPECT_EQ(w.s->step(), Session::Step::Done);
    EXPECT_EQ(working.size(), 2);
}

TEST(PreviewScreen, optionsAndBackGoToTheSession)
{
    ScreenWorld w;
    PreviewScreenModel &m = w.screen;
    QSignalSpy changed(&m, &PreviewScreenModel::optionsChanged);
    m.setSort(false);
    settle();
    EXPECT_FALSE(w.s->planOptions().sort);
    EXPECT_FALSE(changed.isEmpty());
    // The settle above has to come first, because the rows follow the plan and the plan follows
    // the option.
    for (const PlanTableModel::Row &row : m.rows()->rows())
        EXPECT_TRUE(row.change.destination.isEmpty());
    m.setRename(false);
    m.setPlaceNames(true);
    m.setReadText(false);
    // Of the four options place names is the last, so it alone is on. The calls above reach the
    // session at once, without a turn of the event loop.
    EXPECT_EQ(w.s->planOptions(), (PlanOptions{false, false, false, true}));
    EXPECT_TRUE(m.placeNames());
    EXPECT_EQ(m.readingText(), QStringLiteral("Reading documents on this computer\u2026 1 of 1"));
    m.back();
    EXPECT_EQ(w.s->step(), Session::Step::Setup);
    EXPECT_EQ(w.s->stepDirection(), Session::StepDirection::Back);
}

// A plan of thousands of files reaches the table off the GUI thread. Whenever
// the table changes it shows the plan on screen under the filter chosen now:
// an update worked out before a newer change is never shown.
TEST(PreviewScreen, aBigPlanReachesTheTableNeverOutdated)
{
    SessionWorld w;
    const QString folder = w.path(QStringLiteral("Big"));
    const QDateTime march(QDate(2024, 3, 1), QTime(10, 0), Qt::UTC);
    // Every fourth file is a photo, giving 1300 photos and 3900 notes; the photo filter's count
    // below rests on that.
    for (int i = 0; i < 5200; ++i) {
        const QString name = i % 4 == 0 ? QStringLiteral("IMG_%1.jpg").arg(i, 4, 10, QLatin1Char('0'))
                                        : QStringLiteral("note %1.txt").arg(i, 4, 10, QLatin1Char('0'));
        sessionWriteFile(folder + QLatin1Char('/') + name, QByteArray::number(i), march);
    }
    w.startScanned({folder});
    PreviewScreenModel m;
    QAbstractItemModelTester tester(m.rows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    m.setSession(w.s);
    w.s->startOrganize();
    // Works out the expected rows from scratch, as the update of an empty table to the plan and
    // filter of this moment, so it can be compared with a table that got there by several partial
    // updates.
    const auto shown = [&] {
        return PlanTableModel::update({}, PlanTableModel::sections(w.s->shownPlan(), w.s->previewFilter())).rows;
    };
    // Both conditions are needed, as the table's rows can land later than the plan. The drain is
    // repeated on each round because finished work may queue more.
    ASSERT_TRUE(sessionPumpUntil([&] {
        w.h.executor->drain();
        return !w.s->isPlanPending() && m.rows()->count() == w.s->plan().size();
    }));
    EXPECT_TRUE(m.rows()->rows() == shown());

    int shows = 0;
    bool outdated = false;
    QObject::connect(&m, &PreviewScreenModel::countsChanged, [&] {
        ++shows;
        // Once set, the flag stays set, so a stale table that is corrected a moment later still
        // fails the test.
        outdated = outdated || !(m.rows()->rows() == shown());
    });
    // A photo is taken out; the filter changes while the table's update for
    // that is on its way.
    const QString photo = folder + QStringLiteral("/IMG_0004.jpg");
    // The slot has to disconnect itself, so its connection is kept in a shared pointer that the
    // lambda holds a copy of; the connection is not known until connect returns.
    const auto once = std::make_shared<QMetaObject::Connection>();
    *once = QObject::connect(w.s, &Session::planChanged, [&, once] {
        // Disconnecting before the filter changes makes this happen for the first plan change
        // alone.
        QObject::disconnect(*once);
        w.s->setPreviewFilter(PreviewFilter::ofKind(FileKind::photo));
    });
    m.setIncluded(photo, false);
    // 1300 includes the photo just unticked, since a filter matches rows whether or not they are
    // ticked.
    ASSERT_TRUE(sessionPumpUntil([&] { return m.hasFilter() && m.rows()->count() == 1300; }));
    settle();
    EXPECT_FALSE(outdated);
    EXPECT_TRUE(m.rows()->rows() == shown());
    EXPECT_FALSE(m.rows()->rows()[m.rows()->rowOfFile(photo)].change.isIncluded);
    EXPECT_EQ(m.filterTitle(), QStringLiteral("Showing 1300 files: Photos"));
    // Without at least one signal the outdated flag would have passed unchecked.
    EXPECT_GE(shows, 1);

    // A screen opened on such a plan gets its first rows off the GUI thread
    // too, and tells once they are all there.
    PreviewScreenModel opened;
    QSignalSpy ready(&opened, &PreviewScreenModel::tableReadyChanged);
    opened.setSession(w.s);
    EXPECT_FALSE(opened.tableReady());
    EXPECT_EQ(opened.rows()->count(), 0);
    ASSERT_TRUE(sessionPumpUntil([&] {
        w.h.executor->drain();
        return opened.tableReady();
    }));
    EXPECT_EQ(ready.size(), 1);
    EXPECT_TRUE(opened.rows()->rows() == shown());
}

// Documents land by the thousand: the count read moves at a pace, and what
// is being read (a start, an end) is told at once.
TEST(PreviewScreen, theCountOfDocumentsReadMovesAtAPace)
{
    ScreenWorld w;
    PreviewScreenModel &m = w.screen;
    QSignalSpy told(&m, &PreviewScreenModel::readingChanged);
    // The signals are sent without returning to the event loop, so what is told by the end of the
    // loop was told directly; the last count has to follow later, which the pump below waits for.
    for (int i = 0; i < 50; ++i)
        emit w.s->readsDoneChanged();
    EXPECT_LT(told.size(), 5) << "a burst of documents read is not told one by one";
    const qsizetype afterBurst = told.size();
    ASSERT_TRUE(sessionPumpUntil([&] { return told.size() > afterBurst; })) << "the last count is told";
    emit w.s->readsDoneChanged();
    const qsizetype beforeEnd = told.size();
    emit w.s->isReadingTextChanged();
    // Exactly one more, with no event loop turn in between: the end of reading does not wait for
    // the pace that the count before it is held to.
    EXPECT_EQ(told.size(), beforeEnd + 1) << "the end of reading is told at once";
}

// Dozens of trips land at once with the photos: the card's lines come in a
// few at a time, which keeps the landing within a frame, and end as every
// trip, in order.
TEST(PreviewScreen, tripLinesComeInAFewAtATimeToEveryTrip)
{
    SessionWorld w;
    const QString folder = w.path(QStringLiteral("Camera"));
    constexpr int tripCount = 30;
    for (int i = 0; i < tripCount; ++i) {
        // A week apart: each photo is a trip of its own.
        const QByteArray date = QDate(2023, 1, 1).addDays(7 * i).toString(QStringLiteral("yyyy:MM:dd 10:00:00")).toLatin1();
        // The dates run from 1 January to 23 July 2023, 29 weeks later. All photos share one
        // place, so it is time alone that separates the trips.
        sessionWritePhoto(folder + QStringLiteral("/IMG_%1.JPG").arg(i, 4, 10, QLatin1Char('0')), date.constData(),
                          std::pair{48.85, 2.29});
    }
    w.startScanned({folder});
    PreviewScreenModel m;
    QAbstractItemModelTester tester(m.trips(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    m.setSession(w.s);
    // The value -1 means no trips have landed yet, so just the first landing is recorded. The slot
    // is connected after setSession, and Qt calls slots in the order they were connected, so the
    // count read here includes the lines the model adds on the signal itself.
    int linesAtLanding = -1;
    QObject::connect(w.s, &Session::tripsChanged, &m, [&] {
        if (linesAtLanding < 0 && !w.s->trips().empty())
            linesAtLanding = m.trips()->count();
    });
    w.s->startOrganize();
    ASSERT_TRUE(sessionPumpUntil([&] {
        w.h.executor->drain();
        return w.s->trips().size() == tripCount;
    }));
    // Some lines must be there at once, so the card does not start out empty, but fewer than all
    // 30.
    EXPECT_GT(linesAtLanding, 0);
    EXPECT_LT(linesAtLanding, tripCount) << "the lines came all at once";
    EXPECT_TRUE(m.hasTrips());

    ASSERT_TRUE(sessionPumpUntil([&] { return m.trips()->count() == tripCount; }));
    QStringList shown;
    for (int row = 0; row < m.trips()->count(); ++row)
        shown << m.trips()->index(row).data(TripListModel::IdRole).toString();
    QStringList trips;
    for (const Trip &trip : w.s->trips())
        trips << trip.id;
    // Comparing the ids as lists also catches a trip shown twice or out of place, which the count
    // alone would miss.
    EXPECT_EQ(shown, trips);
}
