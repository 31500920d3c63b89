#include "App/Tidy/FileListModel.h"
#include "FakeFileRevealer.h"
#include "ScanTestSupport.h"
#include "Services/MessScore.h"
#include "SessionFixtures.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QCollator>
#include <QFile>

namespace {

QStringList listed(const QList<FileListRow> &rows)
{
    QStringList out;
    for (const FileListRow &row : rows)
        out << row.place + QLatin1Char('|') + row.name;
    return out;
}

// Two chosen folders, one inside the other, with loose and nested files.
ScanSummary summary()
{
    const QList<ScannedFile> downloads = {
        scannedFile(QStringLiteral("/u/Downloads/notes 10.txt"), FileKind::document, 1),
        scannedFile(QStringLiteral("/u/Downloads/Notes 2.txt"), FileKind::document, 1),
        scannedFile(QStringLiteral("/u/Downloads/IMG_1.JPG"), FileKind::photo, 1, true),
        scannedFile(QStringLiteral("/u/Downloads/old/b final (1).pdf"), FileKind::pdf, 2, false, true),
        scannedFile(QStringLiteral("/u/Downloads/Old/a.pdf"), FileKind::pdf, 2, true, true),
        scannedFile(QStringLiteral("/u/Downloads/Old/2024/c.pdf"), FileKind::pdf, 3),
    };
    const QList<ScannedFile> old = {scannedFile(QStringLiteral("/u/Downloads/Old/a.pdf"), FileKind::pdf, 1, true, true)};
    return MessScore::summary({folderScan(QStringLiteral("/u/Downloads/"), downloads), folderScan(QStringLiteral("/u/Downloads/Old"), old)});
}

}

TEST(FileListModelTest, MatchingFilesByPlaceThenNameInFileManagerOrder)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    struct Case {
        PreviewFilter filter;
        QStringList rows;
    };
    const Case cases[] = {
        {PreviewFilter::loose(),
         {"Downloads|IMG_1.JPG", "Downloads|Notes 2.txt", "Downloads|notes 10.txt", "Old|a.pdf"}},
        {PreviewFilter::ofKind(FileKind::pdf),
         // "old" and "Old" differ only in case: they keep the scan's order.
         {"Downloads/old|b final (1).pdf", "Downloads/Old|a.pdf", "Downloads/Old/2024|c.pdf", "Old|a.pdf"}},
        {PreviewFilter::unhelpfulNames(),
         {"Downloads|IMG_1.JPG", "Downloads/old|b final (1).pdf", "Downloads/Old|a.pdf", "Old|a.pdf"}},
        {PreviewFilter::versionNames(), {"Downloads/old|b final (1).pdf", "Downloads/Old|a.pdf", "Old|a.pdf"}},
        {PreviewFilter::ofKind(FileKind::installer), {}},
    };
    const ScanSummary scan = summary();
    for (const Case &c : cases)
        EXPECT_EQ(listed(FileListModel::rows(c.filter, scan)), c.rows) << c.filter.title().toStdString();
}

// Many distinct names and places: the order holds however large the list
// grows (the sort keys outlive the growth of their table).
TEST(FileListModelTest, ALongListIsInFileManagerOrder)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QList<ScannedFile> files;
    for (int i = 600; i > 0; --i)
        files << scannedFile(QStringLiteral("/u/Downloads/f%1/file %2.txt").arg(i % 40).arg(i), FileKind::document, 2);
    const QList<FileListRow> rows =
        FileListModel::rows(PreviewFilter::ofKind(FileKind::document), MessScore::summary({folderScan(QStringLiteral("/u/Downloads"), files)}));
    ASSERT_EQ(rows.size(), 600);
    EXPECT_EQ(rows.first().place + QLatin1Char('|') + rows.first().name, QStringLiteral("Downloads/f0|file 40.txt"));
    EXPECT_EQ(rows.last().place + QLatin1Char('|') + rows.last().name, QStringLiteral("Downloads/f39|file 599.txt"));
    for (qsizetype i = 1; i < rows.size(); ++i) {
        if (rows[i - 1].place == rows[i].place) {
            const int before = rows[i - 1].name.mid(5).chopped(4).toInt();
            EXPECT_LT(before, rows[i].name.mid(5).chopped(4).toInt()) << rows[i].name.toStdString();
        }
    }
}

// Names with quick keys and names only the collator can weigh, in one list:
// the order is QCollator's own, and names it finds equal keep the scan's
// order. In a locale whose letters join, every name goes to the collator.
TEST(FileListModelTest, NamesSortAsQCollatorSortsThem)
{
    const QStringList names = {
        "report final (10).docx", "Été.txt", "ete 2.txt", "file10.txt", "File9.txt", "file 9.txt", "file-9.txt",
        "file_9.txt", "file.9.txt", "A.txt", "a.txt", "ä.txt", "aa.txt", "Aa 2.txt", "z.txt", "Ζeta.txt",
        "日本.txt", "007.txt", "7.txt", "0.txt", "résumé.pdf", "resume.pdf", "Resume.pdf", "cz.txt", "cs.txt",
        "(1).txt", "[1].txt", "~tmp", ".hidden", "x" + QString(70, u'9'), "x" + QString(69, u'9') + "8", "naïve",
        "naive", "report final (9).docx",
    };
    QList<ScannedFile> files;
    for (const QString &name : names)
        files << scannedFile(QStringLiteral("/u/Downloads/") + name, FileKind::document, 1);
    const ScanSummary scan = MessScore::summary({folderScan(QStringLiteral("/u/Downloads"), files)});

    for (const char *localeName : {"en_US", "da_DK"}) {
        const QLocale locale{QString::fromLatin1(localeName)};
        QLocale::setDefault(locale);
        QCollator collator(locale);
        collator.setNumericMode(true);
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        collator.setIgnorePunctuation(false);
        QStringList expected = names;
        std::stable_sort(expected.begin(), expected.end(),
                         [&](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });

        QStringList got;
        for (const FileListRow &row : FileListModel::rows(PreviewFilter::loose(), scan))
            got << row.name;
        EXPECT_EQ(got, expected) << localeName;
    }
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// The sheet's texts and commands, through a real session.
TEST(FileListModelTest, SheetFollowsTheListedGroupAndPlansIt)
{
    SessionWorld world;
    ScanTree tree;
    tree.file("IMG_0001.JPG");
    tree.file("IMG_0002.JPG");
    tree.file("Untitled.txt");
    Session &session = world.startScanned({tree.root()}, false, std::nullopt);

    FakeFileRevealer revealer;
    FileListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    model.setRevealer(&revealer);
    model.setSession(&session);
    EXPECT_EQ(model.count(), 0);

    session.setListedFilter(PreviewFilter::ofKind(FileKind::photo));
    ASSERT_EQ(model.count(), 2);
    EXPECT_EQ(model.title(), QStringLiteral("Photos"));
    EXPECT_EQ(model.countText(), QStringLiteral("2 files. Nothing has been renamed or moved."));
    EXPECT_EQ(model.planTitle(), QStringLiteral("Plan new names for these"));
    EXPECT_TRUE(model.showsQuestionsNote());
    EXPECT_EQ(model.data(model.index(0), FileListModel::Place).toString(), tree.root().section(QLatin1Char('/'), -1));
    EXPECT_EQ(model.data(model.index(0), FileListModel::RevealName).toString(),
              QStringLiteral("Show IMG_0001.JPG in the file manager"));

    model.showInFolder(1);
    model.showInFolder(7);
    EXPECT_EQ(revealer.revealed, QStringList{tree.root() + QStringLiteral("/IMG_0002.JPG")});

    // Another group updates the list in place; one file reads "1 file".
    session.setListedFilter(PreviewFilter::unhelpfulNames());
    EXPECT_EQ(model.countText(), QStringLiteral("3 files. Nothing has been renamed or moved."));
    session.setListedFilter(PreviewFilter::ofKind(FileKind::document));
    EXPECT_EQ(model.countText(), QStringLiteral("1 file. Nothing has been renamed or moved."));

    // Close writes the group back as none; the same group opens again at once.
    model.close();
    EXPECT_FALSE(session.listedFilter().has_value());
    session.setListedFilter(PreviewFilter::ofKind(FileKind::document));
    EXPECT_EQ(model.count(), 1);

    // With answers missing, planning closes the sheet and starts the questions
    // with the group kept for the preview.
    model.plan();
    EXPECT_FALSE(session.listedFilter().has_value());
    EXPECT_EQ(session.previewFilter(), PreviewFilter::ofKind(FileKind::document));
    EXPECT_EQ(session.step(), Session::Step::Quiz);

    session.setAnswers(sessionAllAnswers());
    EXPECT_EQ(model.planTitle(), QStringLiteral("See new names in the preview"));
    EXPECT_FALSE(model.showsQuestionsNote());
    session.setListedFilter(PreviewFilter::ofKind(FileKind::photo));
    model.plan();
    EXPECT_EQ(session.step(), Session::Step::Organize);
    EXPECT_EQ(session.previewFilter(), PreviewFilter::ofKind(FileKind::photo));

    // A group with no files can't be planned.
    session.setListedFilter(PreviewFilter::ofKind(FileKind::installer));
    EXPECT_FALSE(model.canPlan());
    model.plan();
    EXPECT_TRUE(session.listedFilter().has_value());
}

// The rows are made once per group and scan: opening the same group again
// touches no row; a new scan while the sheet is open updates the rows in
// place; a sheet opening on another group starts from an empty list.
TEST(FileListModelTest, RowsAreMadeOncePerGroupAndScan)
{
    SessionWorld world;
    ScanTree tree;
    tree.file("IMG_0001.JPG");
    tree.file("IMG_0002.JPG");
    tree.file("Untitled.txt");
    Session &session = world.startScanned({tree.root()}, false, std::nullopt);
    FileListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    model.setSession(&session);
    QStringList changes;
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, &model, [&](const QModelIndex &, int first, int last) {
        changes << QStringLiteral("+%1-%2").arg(first).arg(last);
    });
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, &model, [&](const QModelIndex &, int first, int last) {
        changes << QStringLiteral("-%1-%2").arg(first).arg(last);
    });
    QObject::connect(&model, &QAbstractItemModel::modelReset, &model, [&] { changes << QStringLiteral("reset"); });

    session.setListedFilter(PreviewFilter::ofKind(FileKind::photo));
    EXPECT_EQ(changes, QStringList{QStringLiteral("+0-1")});
    changes.clear();
    model.close();
    session.setListedFilter(PreviewFilter::ofKind(FileKind::photo));
    EXPECT_EQ(changes, QStringList());
    EXPECT_EQ(model.count(), 2);

    // A new scan with the sheet open: the photo that stayed keeps its row.
    QFile::remove(tree.root() + QStringLiteral("/IMG_0002.JPG"));
    session.scan({tree.root()});
    world.h.executor->drain();
    EXPECT_EQ(changes, QStringList{QStringLiteral("-1-1")});
    changes.clear();

    // Another group, opened after closing: the old rows go, the new come in.
    model.close();
    session.setListedFilter(PreviewFilter::unhelpfulNames());
    EXPECT_EQ(changes, (QStringList{QStringLiteral("-0-0"), QStringLiteral("+0-1")}));
    EXPECT_EQ(model.count(), 2);
}
