#include "App/Shell/AppModels.h"
#include "App/Tidy/FileListModel.h"
#include "ComponentStage.h"
#include "FakeFileRevealer.h"
#include "SessionFixtures.h"
#include "Services/UndoStore.h"
#include "ViewTestSupport.h"
#include "Platform/DesktopSettings.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace {

// A Downloads-like folder: screenshots and default names loose at the top,
// a few files already in a subfolder, an HTML-looking name.
void writeMessyFolder(const QString &root)
{
    QDir().mkpath(root + QStringLiteral("/Old/2024"));
    const QStringList names = {
        QStringLiteral("Screenshot 2026-03-01 at 10.00.00.png"), QStringLiteral("Screenshot 2026-03-02 at 11.00.00.png"),
        QStringLiteral("IMG_0001.JPG"), QStringLiteral("IMG_0002.JPG"), QStringLiteral("Untitled.txt"),
        QStringLiteral("report final (1).docx"), QStringLiteral("report final final.docx"),
        QStringLiteral("setup-2.10.deb"), QStringLiteral("<b>x.pdf"), QStringLiteral("notes 10.txt"),
        QStringLiteral("notes 2.txt"), QStringLiteral("Old/2024/invoice-march.pdf"), QStringLiteral("Old/2024/a.txt"),
    };
    for (const QString &name : names) {
        QFile file(root + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(name.toUtf8());
    }
}

struct TidyFlowTest : ::testing::Test {
    QTemporaryDir home;
    SessionHarness harness;
    std::shared_ptr<SessionFakePicker> picker = std::make_shared<SessionFakePicker>();
    std::shared_ptr<FakeFileRevealer> revealer = std::make_shared<FakeFileRevealer>();
    AppModels models{nullptr};
    ComponentStage stage{{1080, 720}};
    Session *session = nullptr;

    void SetUp() override
    {
        quietScreens(models);
        // The real thread pool: the scan runs as it does in the app.
        session = &harness.start(nullptr);
        session->setFolderPicker(picker);
        models.setSession(session);
        models.setFileRevealer(revealer);
        ASSERT_TRUE(openMainWindow(stage));
    }

    QList<QQuickItem *> items() const { return itemsUnder(stage.window()->contentItem()); }
    // The first item of that name that is on screen.
    QQuickItem *find(const QString &name) const
    {
        return findShown(stage.window()->contentItem(), name, {.opacityAbove = 0});
    }
    QStringList visibleTexts() const
    {
        QStringList texts;
        for (QQuickItem *item : items()) {
            if (item->isVisible() && item->metaObject()->className() == QByteArray("QQuickText"))
                texts << item->property("text").toString();
        }
        return texts;
    }
    bool waitFor(const std::function<bool()> &condition, int ms = 10000)
    {
        return QTest::qWaitFor(condition, ms);
    }
    // Scrolls the screen until the item is in the window.
    void scrollTo(QQuickItem *item)
    {
        for (QQuickItem *up = item->parentItem(); up; up = up->parentItem()) {
            if (!up->inherits("QQuickFlickable"))
                continue;
            QQuickItem *content = up->property("contentItem").value<QQuickItem *>();
            const qreal y = item->mapToItem(content, QPointF(0, 0)).y();
            const qreal most = std::max(0.0, up->property("contentHeight").toReal() - up->height());
            up->setProperty("contentY", std::clamp(y - 80, 0.0, most));
            stage.settle(50);
            return;
        }
    }
    void rightClick(QQuickItem *item)
    {
        ASSERT_NE(item, nullptr);
        const QPointF at = stage.centreOf(item);
        const QPointF global = stage.window()->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
        QCoreApplication::sendEvent(stage.window(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::RightButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(stage.window(), &release);
        stage.settle(200);
    }
    void click(QQuickItem *item)
    {
        ASSERT_NE(item, nullptr);
        scrollTo(item);
        const QPointF at = stage.centreOf(item);
        stage.mouseMove(at);
        stage.mousePress(at);
        stage.mouseRelease(at);
        stage.settle(50);
    }
};

}

// From "Tidy a folder" to the questions, through the real window, session
// and thread pool, on a real folder.
TEST_F(TidyFlowTest, ScanAFolderReadItsResultListFilesAndGoOnToTheQuestions)
{
    const QString folder = home.filePath(QStringLiteral("Downloads"));
    writeMessyFolder(folder);
    picker->answers = {{folder}};

    click(find(QStringLiteral("tidyFolderButton")));
    ASSERT_EQ(session->step(), Session::Step::Scan);
    ASSERT_TRUE(waitFor([&] { return !session->isScanning() && find(QStringLiteral("heroScore")); }));
    stage.settle(300);

    // The score the screen shows is the session's, and a factor card is on screen.
    const int score = session->summary()->overall.tidyScore();
    EXPECT_EQ(find(QStringLiteral("heroScore"))->property("text").toString(), QString::number(score));
    EXPECT_NE(find(QStringLiteral("factorCard_names")), nullptr);
    const QStringList texts = visibleTexts();
    EXPECT_TRUE(texts.contains(QStringLiteral("What’s holding the score back")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Downloads")));

    // The loose files, from the loose factor's link.
    QQuickItem *showLoose = find(QStringLiteral("factorShowFiles_loose"));
    ASSERT_NE(showLoose, nullptr);
    click(showLoose);
    ASSERT_TRUE(session->listedFilter().has_value());
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("fileListTitle")) != nullptr; }));
    stage.settle(200);
    EXPECT_EQ(find(QStringLiteral("fileListCount"))->property("text").toString(),
              QStringLiteral("11 files. Nothing has been renamed or moved."));
    QStringList names;
    for (QQuickItem *item : items()) {
        if (item->objectName() == QLatin1String("fileName") && item->isVisible())
            names << item->property("text").toString();
    }
    ASSERT_GE(names.size(), 3);
    // File-manager order: "<b>x.pdf" sorts first, shown literally; 2 before 10.
    EXPECT_EQ(names.first(), QStringLiteral("<b>x.pdf"));
    EXPECT_LT(names.indexOf(QStringLiteral("notes 2.txt")), names.indexOf(QStringLiteral("notes 10.txt")));
    for (QQuickItem *item : items()) {
        if (item->objectName() == QLatin1String("fileName") && item->property("text") == QStringLiteral("<b>x.pdf")) {
            EXPECT_EQ(item->property("textFormat").toInt(), int(Qt::PlainText));
        }
    }

    // Revealing the first file goes to the file manager, not anywhere else.
    click(find(QStringLiteral("revealButton")));
    EXPECT_EQ(revealer->revealed, QStringList{folder + QStringLiteral("/<b>x.pdf")});
    // So does the row's context menu, made on the first right click.
    EXPECT_EQ(find(QStringLiteral("revealMenuItem")), nullptr);
    rightClick(find(QStringLiteral("fileName")));
    click(find(QStringLiteral("revealMenuItem")));
    EXPECT_EQ(revealer->revealed, QStringList(2, folder + QStringLiteral("/<b>x.pdf")));
    stage.settle(200);

    // The sheet blocks the screen's keys: Escape closes it and leaves the step alone.
    stage.keyClick(Qt::Key_Escape);
    stage.settle(200);
    EXPECT_FALSE(session->listedFilter().has_value());
    EXPECT_EQ(session->step(), Session::Step::Scan);
    EXPECT_EQ(find(QStringLiteral("fileListTitle")), nullptr);

    // Return continues to the questions (the link that opened the sheet no
    // longer holds it); nothing on disk changed.
    stage.keyClick(Qt::Key_Return);
    stage.settle(200);
    EXPECT_EQ(session->step(), Session::Step::Quiz);
    EXPECT_EQ(session->quizIndex(), 0);
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/<b>x.pdf")));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/Old/2024/a.txt")));
}

// The newest cleanup's card comes after the journals are read, with the
// step already on screen: it takes its own place under the greeting and the
// privacy row moves down, with and without a card.
TEST_F(TidyFlowTest, TheLastCleanupCardTakesItsPlaceBelowTheGreeting)
{
    ASSERT_EQ(session->step(), Session::Step::Welcome);
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("welcomeTitle")) != nullptr; }));
    stage.settle(300);
    const auto sceneRect = [](QQuickItem *item) {
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    };
    QQuickItem *mark = find(QStringLiteral("welcomeMark"));
    QQuickItem *title = find(QStringLiteral("welcomeTitle"));
    QQuickItem *privacy = find(QStringLiteral("privacyRow"));
    ASSERT_TRUE(mark && title && privacy);
    EXPECT_EQ(find(QStringLiteral("lastCleanupCard")), nullptr);
    const qreal privacyTopWithoutCard = sceneRect(privacy).top();
    EXPECT_GT(privacyTopWithoutCard, sceneRect(title).bottom());

    const QString folder = home.filePath(QStringLiteral("Downloads"));
    UndoBatch batch;
    batch.id = QUuid::createUuid();
    batch.createdAt = QDateTime(QDate(2026, 5, 2), QTime(10, 4), Qt::UTC);
    batch.sourceFolderPath = folder;
    batch.tidyBefore = 38;
    batch.tidyAfter = 86;
    batch.files = QList<UndoFileRecord>{{folder + QStringLiteral("/a.txt"), folder + QStringLiteral("/b.txt")}};
    UndoStore(harness.undoDir()).save(batch);
    session->reloadHistory();
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("lastCleanupCard")) != nullptr; }));
    stage.settle(500);

    QQuickItem *card = find(QStringLiteral("lastCleanupCard"));
    const QRectF cardRect = sceneRect(card);
    EXPECT_GE(cardRect.width(), sceneRect(title).width()) << "the card spans the column";
    EXPECT_GT(cardRect.height(), 60);
    EXPECT_FALSE(cardRect.intersects(sceneRect(mark)));
    EXPECT_FALSE(cardRect.intersects(sceneRect(title)));
    EXPECT_GT(cardRect.top(), sceneRect(title).bottom());
    EXPECT_GT(sceneRect(privacy).top(), cardRect.bottom());
    EXPECT_GT(sceneRect(privacy).top(), privacyTopWithoutCard + cardRect.height());
    EXPECT_TRUE(visibleTexts().contains(QStringLiteral("Downloads")));
}

// A screen reader meets only the open list's files, rows and their buttons:
// closing "Documents" and opening "Names that say little" leaves none of the
// first list behind, though its rows are kept for reuse.
TEST_F(TidyFlowTest, TheFileListSheetReadsOnlyTheOpenList)
{
    QAccessible::setActive(true);
    const QString folder = home.filePath(QStringLiteral("Downloads"));
    writeMessyFolder(folder);
    // More documents with good names than files with unhelpful ones.
    for (const char *name : {"Budget", "Garden plan", "Recipes", "Packing list", "Lease agreement", "Car insurance",
                             "Tax letter", "Piano scales", "Reading list", "Wedding speech", "Book club", "Quarterly plan"})
        sessionWriteFile(folder + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral(".docx"), "text");
    picker->answers = {{folder}};
    click(find(QStringLiteral("tidyFolderButton")));
    ASSERT_TRUE(waitFor([&] { return !session->isScanning() && find(QStringLiteral("heroScore")); }));
    stage.settle(200);

    // The names of the listed files (or of their buttons), as a screen
    // reader walks the sheet.
    const auto spokenIn = [&](QAccessible::Role role) {
        QStringList names;
        QQuickItem *list = find(QStringLiteral("fileList"));
        std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *element) {
            for (int i = 0; i < element->childCount(); ++i) {
                // Hidden rows too: a screen reader's tree lists them all the same.
                QAccessibleInterface *child = element->child(i);
                if (!child)
                    continue;
                auto *item = qobject_cast<QQuickItem *>(child->object());
                if (child->role() == role && item && list->isAncestorOf(item))
                    names << child->text(QAccessible::Name);
                walk(child);
            }
        };
        walk(QAccessible::queryAccessibleInterface(stage.window()));
        return names;
    };
    const auto spokenRows = [&] { return spokenIn(QAccessible::ListItem); };
    const auto listedNames = [&](int role) {
        QStringList names;
        auto *files = find(QStringLiteral("fileList"))->property("model").value<QAbstractItemModel *>();
        for (int row = 0; row < files->rowCount(); ++row)
            names << files->index(row, 0).data(role).toString();
        return names;
    };

    session->setListedFilter(PreviewFilter::ofKind(FileKind::document));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("fileList")) != nullptr && !spokenRows().isEmpty(); }));
    stage.settle(200);
    const QStringList documents = spokenRows();
    click(find(QStringLiteral("fileListClose")));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("fileListTitle")) == nullptr; }));

    session->setListedFilter(PreviewFilter::unhelpfulNames());
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("fileList")) != nullptr; }));
    stage.settle(300);
    const QStringList listed = listedNames(FileListModel::SpokenName);
    const QStringList spoken = spokenRows();
    ASSERT_FALSE(spoken.isEmpty());
    for (const QString &name : spoken)
        EXPECT_TRUE(listed.contains(name)) << name.toStdString() << " is not in the open list";
    EXPECT_EQ(spoken.first(), listed.first());
    EXPECT_NE(documents, spoken);
    const QStringList reveals = listedNames(FileListModel::RevealName);
    const QStringList buttons = spokenIn(QAccessible::Button);
    EXPECT_EQ(buttons.size(), spoken.size());
    for (const QString &name : buttons)
        EXPECT_TRUE(reveals.contains(name)) << name.toStdString() << " is not a button of the open list";

    // Tab walks the sheet, not the screen under it, and stops at the open
    // list's buttons, never in a row kept aside.
    auto *sheet = stage.window()->findChild<QObject *>(QStringLiteral("fileListSheet"));
    QQuickItem *shown = sheet->property("contentItem").value<QQuickItem *>()->parentItem();
    QQuickItem *list = find(QStringLiteral("fileList"));
    int buttonStops = 0;
    for (int press = 0; press < 2 * buttons.size() + 4; ++press) {
        stage.keyClick(Qt::Key_Tab);
        QQuickItem *focused = stage.window()->activeFocusItem();
        ASSERT_TRUE(focused && shown->isAncestorOf(focused))
            << "Tab went to " << (focused ? focused->objectName().toStdString() : "nothing");
        if (!list->isAncestorOf(focused))
            continue;
        QQuickItem *row = focused;
        while (row && !row->property("pooled").isValid())
            row = row->parentItem();
        ASSERT_NE(row, nullptr);
        EXPECT_FALSE(row->property("pooled").toBool()) << "Tab stopped in a row that shows no file";
        ++buttonStops;
    }
    EXPECT_GT(buttonStops, 0);
}
