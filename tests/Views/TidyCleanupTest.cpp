// Whole cleanups in the real main window: a generated messy folder is
// scanned, previewed, edited, applied and undone through the screens, and
// the disk is checked after each step.
#include "App/AppModels.h"
#include "App/ComponentStage.h"
#include "App/PreviewScreenModel.h"
#include "App/ResultScreenModel.h"
#include "DocumentFixtures.h"
#include "QmlWarningLog.h"
#include "Platform/DesktopSettings.h"
#include "SessionFixtures.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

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

void collect(QQuickItem *item, QList<QQuickItem *> &into)
{
    into << item;
    for (QQuickItem *child : item->childItems())
        collect(child, into);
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
    QMap<QString, QByteArray> original;

    void SetUp() override
    {
        DesktopSettings::instance()->setReduceMotion(true);
        models.settings()->setShowKeyboardShortcuts(false);
        DocumentFixtures::useBuiltReaderHelper();
        writeMessyFolder();
        original = contentTree(folder);

        s = &h.start(nullptr); // the real thread pool
        s->setFolderPicker(picker);
        picker->answers = {{folder}};
        models.setSession(s);
        QString error;
        ASSERT_TRUE(stage.loadWindow(QStringLiteral("Main.qml"), &error)) << error.toStdString();
        stage.settle(100);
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

    QList<QQuickItem *> items() const
    {
        QList<QQuickItem *> all;
        collect(stage.window()->contentItem(), all);
        return all;
    }
    QQuickItem *find(const QString &name, QQuickItem *in = nullptr) const
    {
        QList<QQuickItem *> all;
        collect(in ? in : stage.window()->contentItem(), all);
        for (QQuickItem *item : all) {
            if (item->objectName() == name && item->isVisible())
                return item;
        }
        return nullptr;
    }
    void click(QQuickItem *item)
    {
        ASSERT_NE(item, nullptr);
        const QPointF at = stage.centreOf(item);
        stage.mousePress(at);
        stage.mouseRelease(at);
        stage.settle(30);
    }

    bool waitFor(const std::function<bool()> &done)
    {
        return sessionPumpUntil(done);
    }

    // The scan, the three questions and the folder system, then the preview
    // with its background work finished.
    void openPreview()
    {
        s->chooseFolders();
        ASSERT_TRUE(waitFor([&] { return s->step() == Session::Step::Scan && !s->isScanning(); }));
        s->setAnswers(sessionAllAnswers(Thinking::unsure));
        s->setChosenSystem(FolderSystemKind::fileType);
        s->startOrganize();
        ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("organizeView")) != nullptr; }));
        ASSERT_TRUE(waitFor([&] { return !s->isReadingText() && !s->isFindingDuplicates(); }));
        stage.settle(100);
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
    for (const QChar c : QStringLiteral("Essay draft")) {
        // Plain text, as a keyboard types it.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(stage.window(), &press);
        QCoreApplication::sendEvent(stage.window(), &release);
    }
    stage.keyClick(Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return s->nameEdits().value(folder + QStringLiteral("/Essay final v2.docx")) == QStringLiteral("Essay draft.docx"); }));
    stage.settle(50);
    // The rebuilt plan leaves the text alone while the field keeps the focus.
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("Essay draft"));

    const QMap<QString, QByteArray> planned = plannedTree();
    EXPECT_TRUE(planned.contains(QStringLiteral("IMG_0102.JPG"))) << "the excluded photo stays";
    EXPECT_TRUE(std::any_of(planned.keyBegin(), planned.keyEnd(),
                            [](const QString &path) { return path.endsWith(QStringLiteral("/Essay draft.docx")) || path == QStringLiteral("Essay draft.docx"); }));

    click(find(QStringLiteral("applyButton")));
    QQuickItem *view = find(QStringLiteral("organizeView"));
    ASSERT_TRUE(view->property("confirming").toBool());
    EXPECT_EQ(find(QStringLiteral("confirmTitle"))->property("text").toString(),
              QStringLiteral("Rename & sort %1 files?").arg(s->plannedCount()));
    click(find(QStringLiteral("confirmApply")));
    ASSERT_TRUE(waitFor([&] { return s->step() == Session::Step::Done && !s->isWorking(); }));
    stage.settle(100);

    EXPECT_EQ(contentTree(folder), planned) << "every file is where the plan said";
    QQuickItem *done = find(QStringLiteral("doneView"));
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(find(QStringLiteral("headline"))->property("text").toString(), QStringLiteral("Downloads is tidy"));

    click(find(QStringLiteral("undoButton")));
    ASSERT_TRUE(waitFor([&] { return s->hasUndoResult() && !s->isWorking(); }));
    stage.settle(100);
    EXPECT_EQ(find(QStringLiteral("undoTitle"))->property("text").toString(), QStringLiteral("Undone."));
    EXPECT_EQ(contentTree(folder), original) << "the tree is as it was, content for content";
    EXPECT_EQ(find(QStringLiteral("primaryAction"))->property("text").toString(), QStringLiteral("Back to the plan"));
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
