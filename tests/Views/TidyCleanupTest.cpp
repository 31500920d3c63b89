// Whole cleanups in the real main window: a generated messy folder is
// scanned, previewed, edited, applied and undone through the screens, and
// the disk is checked after each step.
#include "App/Shell/AppModels.h"
#include "App/Tidy/PlanTableModel.h"
#include "App/Tidy/PreviewScreenModel.h"
#include "App/Tidy/ResultScreenModel.h"
#include "ComponentStage.h"
#include "DocumentFixtures.h"
#include "HeldMovesExecutor.h"
#include "Platform/DesktopSettings.h"
#include "QmlWarningLog.h"
#include "SessionFixtures.h"
#include "ViewTestSupport.h"

#include <QAccessible>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

// Every regular file below `root` by its relative path, with a hash of its content.
QMap<QString, QByteArray> contentTree(const QString &root)
{
    QMap<QString, QByteArray> tree;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("unreadable test file");
        tree.insert(QDir(root).relativeFilePath(path), QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256));
    }
    return tree;
}

struct TidyWindow : ::testing::Test
{
    QmlWarningLog qml;
    SessionHarness h;
    QTemporaryDir place;
    QString folder = place.filePath(QStringLiteral("Downloads"));
    std::shared_ptr<SessionFakePicker> picker = std::make_shared<SessionFakePicker>();
    AppModels models{nullptr};
    ComponentStage stage{{1080, 720}};
    Session *s = nullptr;
    std::shared_ptr<HeldMovesExecutor> executor;
    QMap<QString, QByteArray> original;

    void SetUp() override
    {
        quietScreens(models);
        DocumentFixtures::useBuiltReaderHelper();
        writeMessyFolder();
        original = contentTree(folder);

        // Made once the reader helper is chosen: the pool sizes itself by it.
        executor = std::make_shared<HeldMovesExecutor>();
        s = &h.start(executor);
        s->setFolderPicker(picker);
        picker->answers = {{folder}};
        models.setSession(s);
        ASSERT_TRUE(openMainWindow(stage));
    }

    void TearDown() override
    {
        EXPECT_TRUE(qml.warnings().isEmpty()) << qml.text();
    }

    // Text and scanned invoices, photos with a position, copies, version
    // names, a screenshot, and a file already in a subfolder.
    void writeMessyFolder()
    {
        QDir().mkpath(folder + QStringLiteral("/Old"));
        const QDateTime march(QDate(2024, 3, 4), QTime(10, 0), Qt::UTC);
        DocumentFixtures::writeTextPdf(folder + QStringLiteral("/document.pdf"),
                                       {QStringLiteral("Vodafone GmbH\nRechnung Nr. 4711\nRechnungsdatum: 12.03.2024\n"
                                                       "Fällig am: 26.03.2024")});
        DocumentFixtures::writeImagePdf(folder + QStringLiteral("/Scan 3.pdf"),
                                        {QStringLiteral("Spotify AB"), QStringLiteral("Receipt"),
                                         QStringLiteral("Date of issue: 3 March 2024")});
        sessionWritePhoto(folder + QStringLiteral("/IMG_0101.JPG"), "2023:07:14 18:05:09", std::pair{48.8584, 2.2945});
        sessionWritePhoto(folder + QStringLiteral("/IMG_0102.JPG"), "2023:07:15 10:00:00", std::pair{48.8606, 2.3376});
        sessionWriteFile(folder + QStringLiteral("/report.docx"), "the same report", march);
        sessionWriteFile(folder + QStringLiteral("/report (1).docx"), "the same report", march);
        sessionWriteFile(folder + QStringLiteral("/Essay final v2.docx"), "essay two", march);
        sessionWriteFile(folder + QStringLiteral("/Essay final FINAL.docx"), "essay three", march);
        sessionWriteFile(folder + QStringLiteral("/Screenshot 2024-03-01 at 10.00.00.png"), "pixels", march);
        sessionWriteFile(folder + QStringLiteral("/setup-2.4.deb"), "package", march);
        sessionWriteFile(folder + QStringLiteral("/Old/kept.txt"), "old", march);
    }

    QList<QQuickItem *> items() const { return itemsUnder(stage.window()->contentItem()); }
    QQuickItem *find(const QString &name, QQuickItem *in = nullptr) const
    {
        return findShown(in ? in : stage.window()->contentItem(), name);
    }
    void click(QQuickItem *item)
    {
        ASSERT_NE(item, nullptr);
        const QPointF at = stage.centreOf(item);
        stage.mousePress(at);
        stage.mouseRelease(at);
        stage.settle(30);
    }
    // Plain text, as a keyboard types it.
    void type(const QString &text)
    {
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(stage.window(), &press);
            QCoreApplication::sendEvent(stage.window(), &release);
        }
    }
    static QRectF sceneRect(const QQuickItem *item)
    {
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    }

    bool waitFor(const std::function<bool()> &done)
    {
        return sessionPumpUntil(done);
    }

    // The scan, the three questions and the folder system, then the preview
    // with its background work finished.
    void openPreview()
    {
        answerTheQuestions();
        s->startOrganize();
        waitForThePreview();
    }
    void answerTheQuestions()
    {
        s->chooseFolders();
        ASSERT_TRUE(waitFor([&] { return s->step() == Session::Step::Scan && !s->isScanning(); }));
        s->setAnswers(sessionAllAnswers(Thinking::Unsure));
        s->setChosenSystem(FolderSystemKind::FileType);
    }
    // The folder systems' step on screen, its folder scanned.
    void openSetup()
    {
        answerTheQuestions();
        s->setStep(Session::Step::Setup);
        ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("setupView")) != nullptr; }));
    }

    // The preview on screen with its background work finished and its last
    // plan shown: the rows are those of the plan the apply will carry out,
    // narrowed to the preview's filter when one is set.
    void waitForThePreview()
    {
        ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("organizeView")) != nullptr; }));
        ASSERT_TRUE(waitFor([&] { return !s->isReadingText() && !s->isFindingDuplicates() && !s->isPlanPending(); }));
        ASSERT_NE(preview(), nullptr);
        // A table of thousands of rows follows the plan a moment later.
        EXPECT_TRUE(waitFor([&] { return shownRows() == plannedRows(); })) << "the rows on screen are the plan";
        stage.settle(100);
    }

    static QString where(const PlannedChange &change)
    {
        return change.file.url + QLatin1Char('>') + change.destination + QLatin1Char('/') + change.newName
            + (change.isIncluded ? QString() : QStringLiteral(" (skipped)"));
    }
    QStringList shownRows() const
    {
        QStringList rows;
        for (const PlanTableModel::Row &row : preview()->rows()->rows())
            rows.append(where(row.change));
        rows.sort();
        return rows;
    }
    QStringList plannedRows() const
    {
        QStringList rows;
        const std::optional<PreviewFilter> &only = s->previewFilter();
        for (const PlannedChange &change : s->plan()) {
            if (!only || only->selects(change.file))
                rows.append(where(change));
        }
        rows.sort();
        return rows;
    }

    PreviewScreenModel *preview() const
    {
        QQuickItem *view = find(QStringLiteral("organizeView"));
        return view ? view->property("preview").value<PreviewScreenModel *>() : nullptr;
    }

    // The row of a file, scrolled into view.
    QQuickItem *row(const QString &name)
    {
        QQuickItem *table = find(QStringLiteral("planTable"));
        const int index = preview()->rows()->rowOfFile(folder + QLatin1Char('/') + name);
        if (!table || index < 0)
            return nullptr;
        QMetaObject::invokeMethod(table, "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, 2 /* Contain */));
        stage.settle(50);
        return find(QStringLiteral("planRow:") + name);
    }

    // Where the plan says every file will be.
    QMap<QString, QByteArray> plannedTree() const
    {
        QMap<QString, QByteArray> tree = original;
        for (const PlannedChange &change : s->plan()) {
            if (!change.isIncluded || !change.changesFile())
                continue;
            const QString from = QDir(folder).relativeFilePath(change.file.url);
            const QString to = change.destination.isEmpty() ? change.newName : change.destination + QLatin1Char('/') + change.newName;
            tree.insert(to, tree.take(from));
        }
        return tree;
    }
};

} // namespace

TEST_F(TidyWindow, aCleanupByMouseThenItsUndo)
{
    openPreview();
    ASSERT_NE(preview(), nullptr);
    ASSERT_GT(s->plannedCount(), 4);

    // Take one photo out of the cleanup.
    QQuickItem *photo = row(QStringLiteral("IMG_0102.JPG"));
    ASSERT_NE(photo, nullptr);
    click(find(QStringLiteral("include"), photo));
    ASSERT_TRUE(waitFor([&] { return s->excluded().contains(folder + QStringLiteral("/IMG_0102.JPG")); }));

    // Give one essay a name of its own.
    QQuickItem *essay = row(QStringLiteral("Essay final v2.docx"));
    ASSERT_NE(essay, nullptr);
    QQuickItem *field = find(QStringLiteral("nameField"), essay);
    click(field);
    stage.keyClick(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("Essay/draft"));
    // A rebuild of the plan while typing leaves the typed text alone.
    s->setIncluded(folder + QStringLiteral("/report.docx"), false);
    ASSERT_TRUE(waitFor([&] { return s->excluded().contains(folder + QStringLiteral("/report.docx")); }));
    stage.settle(50);
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("Essay/draft"));
    s->setIncluded(folder + QStringLiteral("/report.docx"), true);
    type(QStringLiteral(":one"));
    stage.keyClick(Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return s->nameEdits().value(folder + QStringLiteral("/Essay final v2.docx")) == QStringLiteral("Essay-draft-one.docx"); }));
    stage.settle(50);
    // Once committed, the field shows the name the file will get.
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("Essay-draft-one.docx"));

    const QMap<QString, QByteArray> planned = plannedTree();
    EXPECT_TRUE(planned.contains(QStringLiteral("IMG_0102.JPG"))) << "the excluded photo stays";
    EXPECT_TRUE(std::any_of(planned.keyBegin(), planned.keyEnd(),
                            [](const QString &path) { return path.endsWith(QStringLiteral("/Essay-draft-one.docx")) || path == QStringLiteral("Essay-draft-one.docx"); }));

    click(find(QStringLiteral("applyButton")));
    QQuickItem *view = find(QStringLiteral("organizeView"));
    ASSERT_TRUE(view->property("confirming").toBool());
    EXPECT_EQ(find(QStringLiteral("confirmTitle"))->property("text").toString(),
              QStringLiteral("Rename & sort %1 files?").arg(s->plannedCount()));
    // While the files move, the spinner turns and nothing can be pressed twice.
    executor->hold();
    click(find(QStringLiteral("confirmApply")));
    ASSERT_TRUE(waitFor([&] { return executor->held() > 0 && find(QStringLiteral("applyProgress")); }));
    EXPECT_TRUE(find(QStringLiteral("applyProgress"))->property("running").toBool());
    EXPECT_FALSE(find(QStringLiteral("applyButton"))->isEnabled());
    EXPECT_EQ(contentTree(folder), original) << "nothing moved yet";
    executor->release();
    ASSERT_TRUE(waitFor([&] { return s->step() == Session::Step::Done && !s->isWorking(); }));
    stage.settle(100);

    EXPECT_EQ(contentTree(folder), planned) << "every file is where the plan said";
    QQuickItem *done = find(QStringLiteral("doneView"));
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(find(QStringLiteral("headline"))->property("text").toString(), QStringLiteral("Downloads is tidy"));
    EXPECT_EQ(find(QStringLiteral("undoProgress")), nullptr);

    executor->hold();
    click(find(QStringLiteral("undoButton")));
    ASSERT_TRUE(waitFor([&] { return executor->held() > 0 && find(QStringLiteral("undoProgress")); }));
    EXPECT_TRUE(find(QStringLiteral("undoProgress"))->property("running").toBool());
    EXPECT_FALSE(find(QStringLiteral("undoButton"))->isEnabled());
    EXPECT_EQ(contentTree(folder), planned) << "nothing moved back yet";
    executor->release();
    ASSERT_TRUE(waitFor([&] { return s->hasUndoResult() && !s->isWorking(); }));
    stage.settle(100);
    EXPECT_EQ(find(QStringLiteral("undoTitle"))->property("text").toString(), QStringLiteral("Undone."));
    EXPECT_EQ(contentTree(folder), original) << "the tree is as it was, content for content";
    EXPECT_EQ(find(QStringLiteral("primaryAction"))->property("text").toString(), QStringLiteral("Back to the plan"));
    // The folders the cleanup made are named on lines that wrap in the page's column.
    QQuickItem *removed = find(QStringLiteral("undoRemoved"));
    QQuickItem *title = find(QStringLiteral("undoTitle"));
    ASSERT_TRUE(removed && title);
    EXPECT_TRUE(removed->property("text").toString().startsWith(QStringLiteral("Removed the empty folders Nimbrel had made: ")));
    EXPECT_LE(title->width(), 700);
    EXPECT_LE(sceneRect(removed).right(), sceneRect(title).right() + 1);
    EXPECT_LE(removed->property("contentWidth").toReal(), title->width() + 1) << "text " << removed->width() << " title " << title->width();
}

// A folder of thousands of files, whose table follows the plan off the GUI
// thread: a file taken out by mouse shows as skipped, and the apply moves
// every file where the rows on screen said, then the undo puts them back.
TEST_F(TidyWindow, aCleanupOfThousandsOfFilesThenItsUndo)
{
    const QDateTime march(QDate(2024, 3, 4), QTime(10, 0), Qt::UTC);
    for (int i = 0; i < 5200; ++i)
        sessionWriteFile(folder + QStringLiteral("/note %1.txt").arg(i, 4, 10, QLatin1Char('0')), QByteArray::number(i), march);
    original = contentTree(folder);
    openSetup();
    stage.settle(100);

    // The folder's first plan is worked out off the GUI thread: until it and
    // the table's rows are there, the setup screen stays, not pressable, and
    // the preview is never shown without its rows.
    const QPointF button = stage.centreOf(find(QStringLiteral("previewChanges")));
    stage.mousePress(button);
    stage.mouseRelease(button);
    ASSERT_TRUE(s->isPreparingPreview());
    QQuickItem *setup = find(QStringLiteral("setupView"));
    ASSERT_NE(setup, nullptr);
    EXPECT_FALSE(setup->isEnabled());
    EXPECT_EQ(find(QStringLiteral("organizeView")), nullptr);
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("organizeView")) != nullptr; }));
    EXPECT_GT(preview()->rows()->rowCount(), 5000) << "the preview comes with its rows";
    // Until the user scrolls, the page shows from its top while the cards
    // above the table settle, never its first rows with the cards above the
    // window. A card that grows moves the top for the one frame it is drawn
    // in; the next frame is at the top again.
    QStringList offTop;
    int framesOffTop = 0;
    const auto watch = QObject::connect(stage.window(), &QQuickWindow::frameSwapped, stage.window(), [&] {
        QQuickItem *table = find(QStringLiteral("planTable"));
        framesOffTop = table && !table->property("atYBeginning").toBool() ? framesOffTop + 1 : 0;
        if (framesOffTop > 1)
            offTop << QStringLiteral("at %1, the top at %2").arg(table->property("contentY").toReal()).arg(table->property("originY").toReal());
    });
    waitForThePreview();
    QObject::disconnect(watch);
    EXPECT_TRUE(offTop.isEmpty()) << offTop.join(QStringLiteral(", ")).toStdString();
    ASSERT_GT(s->plan().size(), 5000);

    QQuickItem *photo = row(QStringLiteral("IMG_0102.JPG"));
    ASSERT_NE(photo, nullptr);
    click(find(QStringLiteral("include"), photo));
    const QString photoPath = folder + QStringLiteral("/IMG_0102.JPG");
    ASSERT_TRUE(waitFor([&] {
        const int at = preview()->rows()->rowOfFile(photoPath);
        return at >= 0 && !preview()->rows()->at(at).change.isIncluded;
    })) << "the table shows the photo skipped";
    EXPECT_EQ(shownRows(), plannedRows());
    EXPECT_EQ(preview()->applyTitle(), QStringLiteral("Rename & sort %1 files").arg(s->plannedCount()));

    const QMap<QString, QByteArray> planned = plannedTree();
    EXPECT_TRUE(planned.contains(QStringLiteral("IMG_0102.JPG"))) << "the excluded photo stays";
    click(find(QStringLiteral("applyButton")));
    click(find(QStringLiteral("confirmApply")));
    ASSERT_TRUE(waitFor([&] { return s->step() == Session::Step::Done && !s->isWorking(); }));
    EXPECT_EQ(contentTree(folder), planned) << "every file is where the plan said";

    stage.settle(100);
    click(find(QStringLiteral("undoButton")));
    ASSERT_TRUE(waitFor([&] { return s->hasUndoResult() && !s->isWorking(); }));
    EXPECT_EQ(contentTree(folder), original) << "the tree is as it was, content for content";
}

// With photo trips and two scanned folders, the folder chip keeps its place
// in the header, above the options, and switches to the other folder.
TEST_F(TidyWindow, theFolderChipKeepsItsPlaceAboveTripsAndOptions)
{
    const QString desktop = place.filePath(QStringLiteral("Desktop"));
    sessionWriteFile(desktop + QStringLiteral("/Untitled.txt"), "a draft");
    picker->answers = {{folder, desktop}};
    openPreview();
    ASSERT_TRUE(preview()->hasTrips());
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("tripsCard")) != nullptr; }));
    stage.settle(100);

    QQuickItem *chip = find(QStringLiteral("folderChip"));
    QQuickItem *lead = find(QStringLiteral("previewLead"));
    QQuickItem *options = find(QStringLiteral("optionsCard"));
    QQuickItem *trips = find(QStringLiteral("tripsCard"));
    ASSERT_TRUE(chip && lead && options && trips);
    EXPECT_GT(chip->height(), 20);
    EXPECT_GE(sceneRect(chip).top(), sceneRect(lead).bottom());
    EXPECT_LE(sceneRect(chip).bottom(), sceneRect(options).top());
    EXPECT_LE(sceneRect(options).bottom(), sceneRect(trips).top());
    // Nothing is drawn over the chip: the top item at its centre is the chip or inside it.
    const QPointF centre = sceneRect(chip).center();
    QQuickItem *top = nullptr;
    std::function<void(QQuickItem *)> hit = [&](QQuickItem *item) {
        if (!item->isVisible() || item->opacity() == 0)
            return;
        if (sceneRect(item).contains(centre) && item->width() > 0 && item->height() > 0 && item->flags().testFlag(QQuickItem::ItemHasContents))
            top = item;
        QList<QQuickItem *> children = item->childItems();
        std::stable_sort(children.begin(), children.end(), [](QQuickItem *a, QQuickItem *b) { return a->z() < b->z(); });
        for (QQuickItem *child : children)
            hit(child);
    };
    hit(stage.window()->contentItem());
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top == chip || chip->isAncestorOf(top)) << top->metaObject()->className() << " " << top->objectName().toStdString();

    // The menu lists both folders; choosing the other previews it.
    click(chip);
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("folderChoice:Desktop")) != nullptr; }));
    EXPECT_NE(find(QStringLiteral("folderChoice:Downloads")), nullptr);
    click(find(QStringLiteral("folderChoice:Desktop")));
    ASSERT_TRUE(waitFor([&] { return s->organizeFolder() && QDir::cleanPath(s->organizeFolder()->url) == QDir::cleanPath(desktop); }));
}

// The name fields: the start of a long name shows while nobody edits it,
// long current names keep both ends, and a field that takes no typing says
// so to a screen reader.
TEST_F(TidyWindow, nameFieldsShowTheNameAndTheirState)
{
    QAccessible::setActive(true);
    const QString longName = QStringLiteral("Screenshot 2024-03-15 at 09.41.12 of the quarterly household budget spreadsheet for the whole family.png");
    sessionWriteFile(folder + QLatin1Char('/') + longName, "pixels", QDateTime(QDate(2024, 3, 15), QTime(9, 41), Qt::UTC));
    openPreview();

    // A long new name, first shown and after an edit, shows its start.
    QQuickItem *shot = row(longName);
    ASSERT_NE(shot, nullptr);
    QQuickItem *field = find(QStringLiteral("nameField"), shot);
    ASSERT_NE(field, nullptr);
    const auto startShown = [&] {
        QRectF first;
        QMetaObject::invokeMethod(field, "positionToRectangle", Q_RETURN_ARG(QRectF, first), Q_ARG(int, 0));
        return first.left() >= 0 && first.left() < field->property("leftPadding").toReal() + 1;
    };
    // A name longer than its field comes in while nobody edits it.
    const QString url = folder + QLatin1Char('/') + longName;
    s->setName(url, QStringLiteral("2024-03-15 Quarterly household budget spreadsheet for the whole family, second draft"));
    ASSERT_TRUE(waitFor([&] { return field->property("text").toString().startsWith(QStringLiteral("2024-03-15 Quarterly")); }));
    stage.settle(50);
    ASSERT_GT(field->property("contentWidth").toReal(), field->width()) << "the name is longer than its field";
    EXPECT_TRUE(startShown());
    click(field);
    stage.keyClick(Qt::Key_End);
    type(QStringLiteral(" and more"));
    stage.keyClick(Qt::Key_Return);
    stage.keyClick(Qt::Key_Tab);
    stage.settle(50);
    ASSERT_FALSE(field->hasActiveFocus());
    EXPECT_TRUE(field->property("text").toString().startsWith(QStringLiteral("2024")));
    EXPECT_TRUE(startShown());

    // The current name is cut in the middle: both its start and its extension show.
    QQuickItem *current = find(QStringLiteral("currentName"), shot);
    ASSERT_NE(current, nullptr);
    EXPECT_TRUE(current->property("truncated").toBool() || current->property("text").toString().contains(QChar(0x2026)));
    const QString shown = current->property("text").toString();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Screenshot 2024-03-15"))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("family.png"))) << shown.toStdString();

    QQuickItem *essay = row(QStringLiteral("Essay final v2.docx"));
    QQuickItem *essayField = find(QStringLiteral("nameField"), essay);
    ASSERT_NE(essayField, nullptr);

    // Excluded rows and renaming off: disabled, not editable, for a screen reader too.
    const auto state = [](QQuickItem *item) { return QAccessible::queryAccessibleInterface(item)->state(); };
    EXPECT_FALSE(state(essayField).disabled);
    EXPECT_FALSE(state(essayField).readOnly);
    s->setIncluded(folder + QStringLiteral("/Essay final v2.docx"), false);
    ASSERT_TRUE(waitFor([&] { return !essayField->isEnabled(); }));
    EXPECT_TRUE(state(essayField).disabled);
    EXPECT_TRUE(state(essayField).readOnly);
    EXPECT_FALSE(state(essayField).editable);
    preview()->setRename(false);
    ASSERT_TRUE(waitFor([&] { return !field->isEnabled(); }));
    EXPECT_TRUE(state(field).disabled);
    EXPECT_TRUE(state(field).readOnly);
}

// An underscore sits on the font's lowest line: a field cut to the text's
// height hides it and "2024-03-15_Rf.txt" reads as "2024-03-15 Rf.txt".
TEST_F(TidyWindow, underscoresInNameFieldsAreDrawn)
{
    openPreview();
    QQuickItem *essay = row(QStringLiteral("Essay final v2.docx"));
    ASSERT_NE(essay, nullptr);
    QQuickItem *field = find(QStringLiteral("nameField"), essay);
    ASSERT_NE(field, nullptr);
    s->setName(folder + QStringLiteral("/Essay final v2.docx"), QStringLiteral("__________"));
    ASSERT_TRUE(waitFor([&] { return field->property("text").toString() == QStringLiteral("__________.docx"); }));
    stage.settle(50);

    const QImage shot = stage.grab();
    const qreal ratio = shot.devicePixelRatio();
    const QRectF box = field->mapRectToScene(QRectF(0, 0, field->width(), field->height()));
    const QRectF first = [&] {
        QRectF r;
        QMetaObject::invokeMethod(field, "positionToRectangle", Q_RETURN_ARG(QRectF, r), Q_ARG(int, 0));
        return field->mapRectToScene(r);
    }();
    // The ink of the underscores: dark pixels below the middle of the text
    // line, across the first letters, inside the field.
    const int left = int((first.left() + 2) * ratio);
    const int right = int((first.left() + 40) * ratio);
    int inkRows = 0;
    for (int y = int(first.center().y() * ratio); y < int(box.bottom() * ratio) - 1; ++y) {
        int dark = 0;
        for (int x = left; x < right && x < shot.width(); ++x)
            dark += qGray(shot.pixel(x, y)) < 180;
        inkRows += dark > (right - left) / 2;
    }
    EXPECT_GT(inkRows, 0) << "no underscore drawn in " << box.height() << " px high field";
}

// The scan's list of one kind of file, then its planning button: the preview
// opens on those files alone, and the apply carries out the whole plan.
TEST_F(TidyWindow, aCleanupFromTheScansFileList)
{
    answerTheQuestions();
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("heroScore")) != nullptr; }));
    // As the documents' row of the scan's result does.
    s->setListedFilter(PreviewFilter::ofKind(FileKind::document));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("fileListPlan")) != nullptr; }));
    stage.settle(200);
    QQuickItem *plan = find(QStringLiteral("fileListPlan"));
    EXPECT_EQ(plan->property("text").toString(), QStringLiteral("See new names in the preview"));
    click(plan);
    waitForThePreview();
    EXPECT_EQ(find(QStringLiteral("fileListTitle")), nullptr) << "the sheet closed";
    ASSERT_EQ(s->previewFilter(), PreviewFilter::ofKind(FileKind::document));
    const QList<PlanTableModel::Row> &rows = preview()->rows()->rows();
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_LT(rows.size(), s->plan().size()) << "only the documents are listed";
    for (const PlanTableModel::Row &row : rows)
        EXPECT_EQ(row.change.file.kind, FileKind::document) << row.change.file.name.toStdString();
    ASSERT_NE(find(QStringLiteral("filterTitle")), nullptr);
    EXPECT_EQ(find(QStringLiteral("filterTitle"))->property("text").toString(),
              QStringLiteral("Showing %1 files: %2").arg(rows.size()).arg(PreviewFilter::ofKind(FileKind::document).title()));

    const QMap<QString, QByteArray> planned = plannedTree();
    click(find(QStringLiteral("applyButton")));
    EXPECT_EQ(find(QStringLiteral("confirmTitle"))->property("text").toString(),
              QStringLiteral("Rename & sort %1 files?").arg(s->plannedCount()));
    click(find(QStringLiteral("confirmApply")));
    ASSERT_TRUE(waitFor([&] { return s->step() == Session::Step::Done && !s->isWorking(); }));
    EXPECT_EQ(contentTree(folder), planned) << "the whole plan is carried out, not only the listed files";
}

// The whole way through the real window, from the welcome: the privacy
// popover, "Tidy a folder", the scan result, the three questions and a
// folder system by their keys with the key caps shown, the preview, then
// the cleanup and its undo, each checked on disk.
TEST_F(TidyWindow, aWholeCleanupFromTheWelcome)
{
    models.settings()->setShowKeyboardShortcuts(true);
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("tidyFolderButton")) != nullptr; }));
    stage.settle(100);
    QObject *privacy = stage.window()->findChild<QObject *>(QStringLiteral("privacyPopover"));
    ASSERT_NE(privacy, nullptr);
    click(find(QStringLiteral("privacyInfoButton")));
    ASSERT_TRUE(waitFor([&] { return privacy->property("opened").toBool(); }));
    // Whole, inside the window: not squeezed against its top edge.
    auto *privacyItem = qobject_cast<QQuickItem *>(privacy->property("contentItem").value<QObject *>());
    ASSERT_NE(privacyItem, nullptr);
    const QRectF privacyBox = privacyItem->mapRectToScene(QRectF(0, 0, privacyItem->width(), privacyItem->height()));
    EXPECT_GE(privacyItem->height() + 0.5, privacyItem->implicitHeight());
    EXPECT_GE(privacyBox.top(), 0.0);
    EXPECT_LE(privacyBox.bottom(), stage.window()->height());
    stage.keyClick(Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return !privacy->property("opened").toBool(); }));

    click(find(QStringLiteral("tidyFolderButton")));
    ASSERT_TRUE(waitFor([&] { return !s->isScanning() && find(QStringLiteral("scanContinue")) != nullptr; }));
    stage.settle(300);
    click(find(QStringLiteral("scanContinue")));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("quizContinue")) != nullptr; }));
    stage.settle(300);
    // Each question by its digit, then Return, once that question is shown.
    const std::vector<std::pair<int, std::function<bool()>>> answers{
        {Qt::Key_1, [&] { return s->hasPurpose(); }},
        {Qt::Key_3, [&] { return s->hasThinking(); }},
        {Qt::Key_2, [&] { return s->hasFinding(); }}};
    for (std::size_t i = 0; i < answers.size(); ++i) {
        ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("question%1").arg(i)) != nullptr; }));
        stage.keyClick(answers[i].first);
        ASSERT_TRUE(waitFor(answers[i].second));
        stage.keyClick(Qt::Key_Return);
    }
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("setupView")) != nullptr; }));
    stage.settle(300);
    stage.keyClick(Qt::Key_4);
    stage.settle(100);
    ASSERT_EQ(s->chosenSystem(), FolderSystemKind::FileType);
    click(find(QStringLiteral("previewChanges")));
    waitForThePreview();

    const QMap<QString, QByteArray> planned = plannedTree();
    ASSERT_NE(planned, original);
    click(find(QStringLiteral("applyButton")));
    click(find(QStringLiteral("confirmApply")));
    ASSERT_TRUE(waitFor([&] { return s->step() == Session::Step::Done && !s->isWorking(); }));
    stage.settle(100);
    EXPECT_EQ(contentTree(folder), planned);
    stage.keyClick(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(waitFor([&] { return s->hasUndoResult() && !s->isWorking(); }));
    EXPECT_EQ(contentTree(folder), original);
}

TEST_F(TidyWindow, aCleanupByKeyboardAlone)
{
    openPreview();
    const QMap<QString, QByteArray> planned = plannedTree();
    ASSERT_NE(planned, original);

    stage.keyClick(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(find(QStringLiteral("organizeView"))->property("confirming").toBool());
    stage.keyClick(Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return s->step() == Session::Step::Done && !s->isWorking(); }));
    stage.settle(100);
    EXPECT_EQ(contentTree(folder), planned);

    // A second Ctrl+Return on the result screen applies nothing.
    stage.keyClick(Qt::Key_Return, Qt::ControlModifier);
    stage.settle(50);
    EXPECT_FALSE(s->isWorking());

    stage.keyClick(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(waitFor([&] { return s->hasUndoResult() && !s->isWorking(); }));
    stage.settle(100);
    EXPECT_EQ(contentTree(folder), original);

    // Return now leads back to the plan of the same folder.
    stage.keyClick(Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return s->step() == Session::Step::Organize; }));
    EXPECT_EQ(QDir::cleanPath(s->organizeFolder()->url), QDir::cleanPath(folder));
}

// The plan as a keyboard user meets it: the list is one Tab stop, the
// arrows go from row to row, to rows not made yet as well, and the focused
// row is scrolled into view, ringed, and read with its file, destination
// and tag; Space leaves it out and Return edits its name.
TEST_F(TidyWindow, theListOfChangesIsOneTabStopWalkedWithTheArrows)
{
    QAccessible::setActive(true);
    for (int i = 0; i < 30; ++i)
        sessionWriteFile(folder + QStringLiteral("/notes %1.txt").arg(i), "notes");
    openPreview();
    QQuickItem *table = find(QStringLiteral("planTable"));
    ASSERT_NE(table, nullptr);
    const int rows = preview()->rows()->rowCount();
    ASSERT_GT(rows, 30);

    // The row with the keyboard focus, if any.
    const auto focusedRow = [&]() -> QQuickItem * {
        for (QQuickItem *item = stage.window()->activeFocusItem(); item; item = item->parentItem()) {
            if (item->objectName().startsWith(QLatin1String("planRow:")))
                return item;
        }
        return nullptr;
    };
    int tabs = 0;
    while (tabs < 30 && !focusedRow()) {
        stage.keyClick(Qt::Key_Tab);
        ++tabs;
    }
    ASSERT_NE(focusedRow(), nullptr) << "Tab reaches the list";
    EXPECT_EQ(table->property("currentIndex").toInt(), 0);
    EXPECT_EQ(focusedRow(), stage.window()->activeFocusItem()) << "the row itself, not one of its fields";
    // One stop: the next Tab leaves the list, and a round of Tabs comes back to it.
    stage.keyClick(Qt::Key_Tab);
    EXPECT_EQ(focusedRow(), nullptr);
    for (int tab = 1; tab < 30 && !focusedRow(); ++tab)
        stage.keyClick(Qt::Key_Tab);
    ASSERT_NE(focusedRow(), nullptr);
    stage.keyClick(Qt::Key_Backtab);
    EXPECT_EQ(focusedRow(), nullptr);
    stage.keyClick(Qt::Key_Tab);
    ASSERT_NE(focusedRow(), nullptr);

    for (int down = 1; down < rows; ++down)
        stage.keyClick(Qt::Key_Down);
    stage.settle(100);
    ASSERT_EQ(table->property("currentIndex").toInt(), rows - 1);
    auto *current = table->property("currentItem").value<QQuickItem *>();
    ASSERT_NE(current, nullptr);
    ASSERT_TRUE(current->hasActiveFocus());
    EXPECT_TRUE(sceneRect(table).contains(sceneRect(current))) << "the focused row is scrolled into view";
    QQuickItem *ring = find(QStringLiteral("rowFocusRing"), current);
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->isVisible());

    // A screen reader reads the row's file, where it goes and what it is.
    const QModelIndex last = preview()->rows()->index(rows - 1);
    QAccessibleInterface *element = QAccessible::queryAccessibleInterface(current);
    ASSERT_NE(element, nullptr);
    const QString spoken = element->text(QAccessible::Name);
    for (const int role : {PlanTableModel::CurrentNameRole, PlanTableModel::GoesToRole, PlanTableModel::TagTextRole})
        EXPECT_TRUE(spoken.contains(last.data(role).toString())) << spoken.toStdString();
    EXPECT_TRUE(element->state().focused);

    const QString url = last.data(PlanTableModel::UrlRole).toString();
    stage.keyClick(Qt::Key_Space);
    ASSERT_TRUE(waitFor([&] { return s->excluded().contains(url); }));
    stage.keyClick(Qt::Key_Space);
    ASSERT_TRUE(waitFor([&] { return !s->excluded().contains(url); }));
    stage.keyClick(Qt::Key_Up);
    stage.keyClick(Qt::Key_Down);
    stage.settle(50);
    current = table->property("currentItem").value<QQuickItem *>();
    stage.keyClick(Qt::Key_Return);
    QQuickItem *field = find(QStringLiteral("nameField"), current);
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->hasActiveFocus());
    // Escape leaves the name as it was and goes back to the row.
    type(QStringLiteral("x"));
    stage.keyClick(Qt::Key_Escape);
    EXPECT_TRUE(current->hasActiveFocus());
    EXPECT_EQ(field->property("text").toString(), last.data(PlanTableModel::NewNameRole).toString());
    EXPECT_EQ(s->step(), Session::Step::Organize);
}

// Every button, tab and box the setup step and its own-structure builder
// give the keyboard shows the focus ring when Tab reaches it.
TEST_F(TidyWindow, tabShowsTheFocusRingOnTheSetupControls)
{
    openSetup();
    stage.settle(200);

    const auto ringed = [](QQuickItem *control) {
        QList<QQuickItem *> inside = itemsUnder(control);
        return std::any_of(inside.begin(), inside.end(), [](QQuickItem *item) {
            return QByteArray(item->metaObject()->className()).startsWith("FocusRing") && item->isVisible();
        });
    };
    const auto walk = [&](const char *step, QStringList &seen) {
        for (int tab = 0; tab < 60; ++tab) {
            stage.keyClick(Qt::Key_Tab);
            QQuickItem *focused = stage.window()->activeFocusItem();
            if (!focused || !focused->inherits("QQuickAbstractButton"))
                continue;
            seen << focused->objectName();
            EXPECT_TRUE(ringed(focused)) << step << ": " << focused->metaObject()->className() << " "
                                         << focused->objectName().toStdString();
        }
    };
    QStringList seen;
    walk("setup", seen);
    EXPECT_TRUE(seen.contains(QStringLiteral("tab_fileType"))) << seen.join(u' ').toStdString();

    // A folder's kinds menu button, once the builder shows.
    const auto kindsButton = [&]() -> QQuickItem * {
        for (QQuickItem *item : items()) {
            if (item->objectName().startsWith(QLatin1String("kinds")) && item->isVisible())
                return item;
        }
        return nullptr;
    };
    s->chooseCustomStructure();
    ASSERT_TRUE(waitFor([&] { return kindsButton() != nullptr; }));
    stage.settle(200);
    seen.clear();
    walk("own structure", seen);
    EXPECT_TRUE(seen.contains(kindsButton()->objectName())) << seen.join(u' ').toStdString();
}
