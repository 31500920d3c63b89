/*
 * Checks PlanTableModel from two sides: the static functions that turn one PlannedChange into cell
 * texts and notes, and the live model as plan after plan is set on it. A plan passes through
 * sections(), which puts rows that need a check first, and then through setRows(), which compares
 * it with the rows already held. Helpers build plans and read them back out of the model, and
 * ChangeLog records the signals as text, so both the result and the exact steps that led to it can
 * be compared.
 */
#include "App/Tidy/PlanTableModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

PlannedChange row(const QString &name, const QString &newName = {}, const QString &destination = {})
{
    PlannedChange change;
    change.file.url = QStringLiteral("/Inbox/") + name;
    change.file.name = name;
    // Without a new name the row keeps its current one, which with an empty destination makes it a
    // file that needs no change. The url is built from the name, so rows with different names are
    // different files to the model.
    change.newName = newName.isEmpty() ? name : newName;
    change.destination = destination;
    return change;
}

QList<PlannedChange> rows(std::initializer_list<const char *> names)
{
    QList<PlannedChange> list;
    for (const char *name : names)
        list.append(row(QString::fromUtf8(name), QStringLiteral("2024-01-01_") + QString::fromUtf8(name)));
    return list;
}

QList<PlannedChange> changes(const PlanTableModel &model)
{
    // Strips the section data from the model's rows and leaves a bare plan, which a test can edit
    // and pass through sections() again.
    QList<PlannedChange> list;
    for (const PlanTableModel::Row &row : model.rows())
        list.append(row.change);
    return list;
}

QList<PlanTableModel::Row> others(const QList<PlannedChange> &plan)
{
    // No filter is applied. A row that needs a check still lands in the check section here,
    // whatever the helper's name suggests; rolesCarryTheRow relies on that.
    return PlanTableModel::sections(plan, std::nullopt);
}

QStringList names(const PlanTableModel &model)
{
    QStringList list;
    // Reads through data() and the role rather than through rows(), so the order checked is the
    // one a view would see.
    for (int i = 0; i < model.rowCount(); ++i)
        list.append(model.data(model.index(i), PlanTableModel::CurrentNameRole).toString());
    return list;
}

// Every structural signal of the model, in order, as text.
struct ChangeLog
{
    QStringList events;
    QObject context; // the connections end with the log
    explicit ChangeLog(PlanTableModel &model)
    {
        // The row numbers are those at the moment of the signal, not those of the finished plan.
        // "insert 0-0" followed by "insert 2-2" means that row 2 is counted with the first insert
        // already done.
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, &context, [this](const QModelIndex &, int first, int last) {
            events.append(QStringLiteral("insert %1-%2").arg(first).arg(last));
        });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, &context, [this](const QModelIndex &, int first, int last) {
            events.append(QStringLiteral("remove %1-%2").arg(first).arg(last));
        });
        QObject::connect(&model, &QAbstractItemModel::modelReset, &context, [this] { events.append(QStringLiteral("reset")); });
        QObject::connect(&model, &QAbstractItemModel::rowsMoved, &context,
                         [this](const QModelIndex &, int first, int, const QModelIndex &, int to) {
                             // Records the first moved row and the destination row. The moves
                             // expected in this file all go upwards, where the destination is also
                             // the row's final place.
                             events.append(QStringLiteral("move %1 to %2").arg(first).arg(to));
                         });
        QObject::connect(&model, &QAbstractItemModel::dataChanged, &context,
                         [this](const QModelIndex &from, const QModelIndex &to) {
                             // One signal may cover a run of rows, so "change 0-1" is a single
                             // event for two changed neighbours.
                             events.append(QStringLiteral("change %1-%2").arg(from.row()).arg(to.row()));
                         });
    }
};

} // namespace

TEST(PlanTableModel, noteLineFirstCaseWins)
{
    struct Case
    {
        const char *what;
        std::function<void(PlannedChange &)> shape;
        PlanTableModel::NoteKind kind;
        const char *text;
    };
    // Returns a function that shapes a row, so it can stand in the table directly. The new name
    // differs from scan.pdf, which keeps the "No change needed" note out of these cases.
    const auto checked = [](Confidence confidence) {
        return [confidence](PlannedChange &r) {
            r.tag = DetectionTag::readFromText;
            r.confidence = confidence;
            r.newName = QStringLiteral("2024-03-01_Invoice.pdf");
        };
    };
    // The table fixes an order of precedence. The row's own note comes first, even when it is
    // excluded; then an edit by the user; then the check prompt for an included row with low or
    // medium confidence; and last the no-change note for an included row with neither a new name
    // nor a destination.
    const Case cases[] = {
        {"a note wins over everything",
         [](PlannedChange &r) {
             r.note = QStringLiteral("A copy of x.pdf");
             r.tag = DetectionTag::invoiceFromName;
             r.confidence = Confidence::low;
             r.isNameEdited = true;
         },
         PlanTableModel::NoteKind::Warning, "A copy of x.pdf"},
        {"a note shows on an excluded row too",
         [](PlannedChange &r) {
             r.note = QStringLiteral("A copy of x.pdf");
             r.isIncluded = false;
         },
         PlanTableModel::NoteKind::Warning, "A copy of x.pdf"},
        {"low confidence", checked(Confidence::low), PlanTableModel::NoteKind::Warning,
         "Not sure about this one. Please check the name, or skip the file."},
        {"medium confidence", checked(Confidence::medium), PlanTableModel::NoteKind::Warning,
         "Fairly sure, but please check the name."},
        {"high confidence needs no check", checked(Confidence::high), PlanTableModel::NoteKind::None, ""},
        {"an edit replaces the check prompt",
         [&](PlannedChange &r) {
             // The first call picks the confidence and the second applies it to the row. The edit
             // is set afterwards, so this is a low confidence row that would otherwise show the
             // check prompt.
             checked(Confidence::low)(r);
             r.isNameEdited = true;
         },
         PlanTableModel::NoteKind::Edited, "Edited by you. Clear the field to go back to the suggestion."},
        {"an excluded check row says nothing",
         [&](PlannedChange &r) {
             checked(Confidence::low)(r);
             r.isIncluded = false;
         },
         PlanTableModel::NoteKind::None, ""},
        {"unchanged and included", [](PlannedChange &) {}, PlanTableModel::NoteKind::NoChange, "No change needed"},
        {"unchanged but excluded", [](PlannedChange &r) { r.isIncluded = false; }, PlanTableModel::NoteKind::None, ""},
        {"moving only", [](PlannedChange &r) { r.destination = QStringLiteral("Documents"); },
         PlanTableModel::NoteKind::None, ""},
    };
    for (const Case &c : cases) {
        // Starts as an included row with its own name as the new name and no destination, so a
        // case that shapes nothing gets the no-change note.
        PlannedChange r = row(QStringLiteral("scan.pdf"));
        c.shape(r);
        const PlanTableModel::Note note = PlanTableModel::note(r);
        EXPECT_EQ(note.kind, c.kind) << c.what;
        EXPECT_EQ(note.text, QString::fromUtf8(c.text)) << c.what;
    }
}

TEST(PlanTableModel, cellsOfARow)
{
    struct Case
    {
        const char *destination;
        std::optional<DateSource> source;
        std::optional<QString> detail;
        DetectionTag tag;
        const char *goesTo;
        const char *second;
        const char *tagText;
    };
    // An empty destination reads "Stays here", and any other gets a closing slash. The second line
    // prefers detail over the date source: the row with documentText and "From Acme" shows "From
    // Acme", while a source without detail is spelled out.
    const Case cases[] = {
        {"", std::nullopt, std::nullopt, DetectionTag::leftAsIs, "Stays here", "", "Left as is"},
        {"Documents/2024", DateSource::fileName, std::nullopt, DetectionTag::document, "Documents/2024/",
         "from date in the file name", "Document"},
        {"", DateSource::photoMetadata, std::nullopt, DetectionTag::photo, "Stays here",
         "from the photo\u2019s own date", "Photo"},
        {"Invoices", DateSource::documentText, QStringLiteral("From Acme"), DetectionTag::readFromText, "Invoices/",
         "From Acme", "Read from text"},
        {"", std::nullopt, QStringLiteral("A copy"), DetectionTag::invoiceFromName, "Stays here", "A copy",
         "Invoice (from name)"},
    };
    for (const Case &c : cases) {
        PlannedChange r = row(QStringLiteral("a.pdf"), {}, QString::fromUtf8(c.destination));
        r.dateSource = c.source;
        r.detail = c.detail;
        r.tag = c.tag;
        EXPECT_EQ(PlanTableModel::goesTo(r), QString::fromUtf8(c.goesTo));
        EXPECT_EQ(PlanTableModel::secondLine(r), QString::fromUtf8(c.second));
        EXPECT_EQ(PlanTableModel::tagText(r), QString::fromUtf8(c.tagText));
    }
}

TEST(PlanTableModel, newPlansChangeOnlyWhatChanged)
{
    struct Step
    {
        const char *what;
        std::function<QList<PlannedChange>(QList<PlannedChange>)> next;
        QStringList names;
        QStringList events;
    };
    // The steps form a chain: each one receives the plan the model holds after the step before it,
    // so adding, dropping or reordering a step changes what the later ones start from.
    const Step steps[] = {
        {"first rows", [](QList<PlannedChange>) { return rows({"a", "b", "c", "d", "e"}); },
         {"a", "b", "c", "d", "e"}, {"insert 0-4"}},
        {"the same plan again", [](QList<PlannedChange> r) { return r; }, {"a", "b", "c", "d", "e"}, {}},
        {"one name changes",
         [](QList<PlannedChange> r) {
             r[2].newName = QStringLiteral("2024-05-05_c");
             return r;
         },
         {"a", "b", "c", "d", "e"}, {"change 2-2"}},
        // Neighbours that change are told together.
        {"two neighbours and one more change",
         [](QList<PlannedChange> r) {
             r[0].isIncluded = false;
             r[1].tag = DetectionTag::photo;
             r[4].destination = QStringLiteral("Photos");
             return r;
         },
         {"a", "b", "c", "d", "e"}, {"change 0-1", "change 4-4"}},
        {"rows leave from both ends and the middle",
         [](QList<PlannedChange> r) {
             // Takes the highest index first, so the lower ones still mean the same rows. The
             // model is expected to remove in the same direction: 4, 2, then 0.
             r.removeAt(4);
             r.removeAt(2);
             r.removeAt(0);
             return r;
         },
         {"b", "d"}, {"remove 4-4", "remove 2-2", "remove 0-0", "change 1-1"}}, // d is now the last row
        {"rows come back in between while one changes",
         [](QList<PlannedChange> r) {
             QList<PlannedChange> all = rows({"a", "b", "c", "d", "e", "f"});
             // Reuses the kept rows b and d as they were, including the tag b got two steps
             // earlier, so b causes no signal. Row d changes twice over, through its new note and
             // because it is no longer last, yet is reported once, as "change 3-3".
             all[1] = r[0];
             all[3] = r[1];
             all[3].note = QStringLiteral("A copy");
             return all;
         },
         {"a", "b", "c", "d", "e", "f"}, {"insert 0-0", "insert 2-2", "change 3-3", "insert 4-5"}},
        // Rows keep their views when the order changes: moves, never a reset.
        {"the kept rows change order", [](QList<PlannedChange> r) { std::swap(r[0], r[5]); return r; },
         {"f", "b", "c", "d", "e", "a"},
         {"move 5 to 0", "change 0-0", "move 2 to 1", "move 3 to 2", "move 4 to 3", "move 5 to 4", "change 5-5"}},
        {"everything goes", [](QList<PlannedChange>) { return QList<PlannedChange>(); }, {}, {"remove 0-5"}},
    };

    PlanTableModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Lives across all the steps and is cleared before each one, while the log is built anew each
    // time.
    QSignalSpy counts(&model, &PlanTableModel::countChanged);
    for (const Step &step : steps) {
        ChangeLog log(model);
        // Taken before setRows(), because countChanged must come once when the number of rows
        // differs and not at all otherwise. The step that swaps two rows moves plenty but keeps 6
        // rows, so it expects 0.
        const qsizetype before = model.rowCount();
        counts.clear();
        // In the swapping step f moves from 5 to 0, and then b, c, d and e each move up one place,
        // which pushes a down to the end without a move of its own. The two change events are f
        // giving up the last-in-section flag and a taking it.
        model.setRows(others(step.next(changes(model))));
        EXPECT_EQ(names(model), step.names) << step.what;
        EXPECT_EQ(log.events, step.events) << step.what;
        EXPECT_EQ(counts.size(), before == model.rowCount() ? 0 : 1) << step.what;
        EXPECT_EQ(model.count(), model.rowCount());
        // The lookup from file to row has to follow each insert, remove and move. Checking it
        // after every step would catch an index left over from the previous order.
        for (int i = 0; i < model.rowCount(); ++i)
            EXPECT_EQ(model.rowOfFile(model.rows()[i].change.file.url), i);
    }
    EXPECT_EQ(model.rowOfFile(QStringLiteral("/Inbox/zz")), -1);
}

TEST(PlanTableModel, rolesCarryTheRow)
{
    PlanTableModel model;
    PlannedChange r = row(QStringLiteral("IMG_1.jpg"), QStringLiteral("2024-05-01_Photo.jpg"), QStringLiteral("Photos"));
    r.tag = DetectionTag::invoiceFromName;
    r.confidence = Confidence::medium;
    // The edit decides the note, but it does not settle the check: the row still reports
    // needsCheck and stays in the check section.
    r.isNameEdited = true;
    // The model holds this one row, which is why lastInSection is expected to be true.
    model.setRows(others({r}));
    const QModelIndex at = model.index(0);
    const QHash<int, QByteArray> roles = model.roleNames();
    // Keyed by role name, not number, so the roles can be renumbered without touching the test.
    const QHash<QByteArray, QVariant> expected = {
        {"url", QStringLiteral("/Inbox/IMG_1.jpg")},
        {"currentName", QStringLiteral("IMG_1.jpg")},
        {"newName", QStringLiteral("2024-05-01_Photo.jpg")},
        {"goesTo", QStringLiteral("Photos/")},
        {"hasDestination", true},
        {"tagText", QStringLiteral("Invoice (from name)")},
        {"secondLine", QString()},
        {"included", true},
        {"nameEdited", true},
        {"needsCheck", true},
        {"noteKind", int(PlanTableModel::NoteKind::Edited)},
        {"noteText", QStringLiteral("Edited by you. Clear the field to go back to the suggestion.")},
        {"section", QStringLiteral("check")},
        {"lastInSection", true},
    };
    // With equal sizes and a lookup by name for each role, a new, missing or renamed role fails
    // here or in the loop until this table is brought up to date.
    ASSERT_EQ(roles.size(), expected.size());
    for (auto it = roles.cbegin(); it != roles.cend(); ++it)
        EXPECT_EQ(model.data(at, it.key()), expected.value(it.value())) << it.value().constData();
}

TEST(PlanTableModel, checkRowsComeFirstAndARowChangingSectionIsAFreshRow)
{
    const auto checkRow = [](const char *name) {
        PlannedChange r = row(QString::fromUtf8(name), QStringLiteral("2024-03-01_Invoice.pdf"));
        // This tag with medium confidence is what puts a row in the check section; the plain rows
        // made by row() go to the other one.
        r.tag = DetectionTag::invoiceFromName;
        r.confidence = Confidence::medium;
        return r;
    };
    QList<PlannedChange> plan = {row(QStringLiteral("a.txt")), checkRow("b.pdf"), row(QStringLiteral("c.txt")),
                                 checkRow("d.pdf")};
    // Marks one row of each section, a.txt and b.pdf. The filter at the end of the test keeps
    // exactly these two.
    plan[0].file.hasMessyName = true;
    plan[1].file.hasMessyName = true;

    PlanTableModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setRows(PlanTableModel::sections(plan, std::nullopt));
    // The plan alternates between plain and check rows. sections() groups them but keeps the
    // plan's order inside each group, so b stays before d and a before c.
    EXPECT_EQ(names(model), (QStringList{"b.pdf", "d.pdf", "a.txt", "c.txt"}));
    EXPECT_EQ(model.checkCount(), 2);
    QStringList sections;
    QList<bool> last;
    for (int i = 0; i < model.rowCount(); ++i) {
        sections.append(model.data(model.index(i), PlanTableModel::SectionRole).toString());
        last.append(model.data(model.index(i), PlanTableModel::LastInSectionRole).toBool());
    }
    EXPECT_EQ(sections, (QStringList{"check", "check", "other", "other"}));
    // The flag is set once per section, on d.pdf at row 1 and on c.txt at row 3, not just on the
    // last row of the table.
    EXPECT_EQ(last, (QList<bool>{false, true, false, true}));

    // A read makes d sure of itself: it leaves the check section and comes
    // into the other table as a new row; b becomes the last check row.
    ChangeLog log(model);
    plan[3].confidence = Confidence::high;
    model.setRows(PlanTableModel::sections(plan, std::nullopt));
    EXPECT_EQ(names(model), (QStringList{"b.pdf", "a.txt", "c.txt", "d.pdf"}));
    // Row 1, d, is removed, and b at row 0 becomes last of the check section. That leaves b, a, c,
    // where c at row 2 loses its last flag because d is then inserted after it at row 3. The file
    // is the same throughout, but the change of section makes it a remove and an insert, not a
    // move.
    EXPECT_EQ(log.events, (QStringList{"remove 1-1", "change 0-0", "change 2-2", "insert 3-3"}));
    EXPECT_EQ(model.checkCount(), 1);

    // A filter narrows both sections.
    model.setRows(PlanTableModel::sections(plan, PreviewFilter::versionNames()));
    // d.pdf and c.txt drop out because they were not marked, and the check row still comes before
    // the other one.
    EXPECT_EQ(names(model), (QStringList{"b.pdf", "a.txt"}));
}
