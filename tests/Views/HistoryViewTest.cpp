#include "App/Shell/AppModels.h"
#include "App/History/HistoryListModel.h"
#include "ComponentStage.h"
#include "Platform/DesktopSettings.h"

#include "FakeFileRevealer.h"
#include "HeldMovesExecutor.h"
#include "SessionFixtures.h"
#include "ViewTestSupport.h"

#include <QAccessible>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QQuickItem>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Each file's relative path with a hash of its content.
QMap<QString, QByteArray> hashes(const QString &root)
{
    QMap<QString, QByteArray> out;
    for (const QString &entry : sessionTree(root)) {
        if (entry.endsWith(u'/'))
            continue;
        QFile file(QDir(root).filePath(entry));
        if (file.open(QIODevice::ReadOnly))
            out.insert(entry, QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256));
    }
    return out;
}

bool shown(const QQuickItem *item)
{
    return item && item->isVisible() && item->width() > 0 && item->height() > 0;
}

QString accessibleName(QQuickItem *item)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(item);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

struct HistoryViewTest : ::testing::Test {
    QTemporaryDir root;
    SessionHarness h;
    Session *session = nullptr;
    AppModels models{nullptr};
    std::shared_ptr<FakeFileRevealer> revealer = std::make_shared<FakeFileRevealer>();
    ComponentStage stage{{1080, 720}};
    std::shared_ptr<HeldMovesExecutor> executor = std::make_shared<HeldMovesExecutor>();

    void SetUp() override
    {
        quietScreens(models);
        session = &h.start(executor);
        models.setSession(session);
        models.setFileRevealer(revealer);
    }

    QString folder(const QString &name) const { return root.filePath(name); }

    // A cleanup of one folder by date through the session, as the Tidy space runs it.
    void applyCleanup(const QString &path)
    {
        session->scan({path});
        ASSERT_TRUE(sessionPumpUntil([&] { return !session->isScanning(); }));
        session->setAnswers(sessionAllAnswers(Thinking::Dates));
        session->setChosenSystem(FolderSystemKind::DateBased);
        ASSERT_TRUE(session->summary() && !session->summary()->folders.isEmpty());
        session->selectOrganizeFolder(session->summary()->folders.first());
        session->startOrganize();
        ASSERT_TRUE(sessionPumpUntil([&] { return !session->isFindingDuplicates() && !session->isReadingText(); }));
        ASSERT_GT(session->plannedCount(), 0);
        session->applyPlan();
        ASSERT_TRUE(sessionPumpUntil([&] { return !session->isWorking(); }));
        ASSERT_TRUE(session->applyResult());
        ASSERT_FALSE(session->applyResult()->stoppedReason.has_value());
    }

    QQuickItem *find(const QString &name) const { return findItem(stage.window()->contentItem(), name); }

    HistoryListModel *model() const
    {
        QQuickItem *view = find(QStringLiteral("historyView"));
        return view ? view->property("model").value<HistoryListModel *>() : nullptr;
    }

    QStringList cards() const
    {
        QStringList names;
        for (int row = 0; row < model()->rowCount(); ++row)
            names << model()->data(model()->index(row), HistoryListModel::FolderNameRole).toString();
        return names;
    }

    QQuickItem *card(const QString &folderName) const { return find(QStringLiteral("historyCard:") + folderName); }

    // Cards are made over the next frames, and the list places them again as
    // each one comes: waits for the named ones, then until a frame leaves
    // them where they were.
    void waitForCards(const QStringList &names)
    {
        const auto slotsReady = [&] {
            const QQuickItem *list = find(QStringLiteral("historyList"));
            if (!list)
                return false;
            const QList<QQuickItem *> items = list->property("contentItem").value<QQuickItem *>()->childItems();
            return std::all_of(items.begin(), items.end(), [](const QQuickItem *slot) {
                return slot->objectName() != QLatin1String("historySlot") || slot->property("ready").toBool();
            });
        };
        sessionPumpUntil([&] {
            return !model()->filling() && slotsReady()
                   && std::all_of(names.begin(), names.end(), [&](const QString &name) { return shown(card(name)); });
        });
        const auto places = [&] {
            QList<QRectF> rects;
            for (const QString &name : names) {
                const QQuickItem *item = card(name);
                rects << (item ? item->mapRectToScene(QRectF(0, 0, item->width(), item->height())) : QRectF());
            }
            return rects;
        };
        for (int frame = 0; frame < 50; ++frame) {
            const QList<QRectF> before = places();
            QSignalSpy drawn(stage.window(), &QQuickWindow::frameSwapped);
            stage.window()->update();
            drawn.wait(10000);
            if (places() == before)
                return;
        }
    }

    void click(QQuickItem *item)
    {
        const QPointF at = stage.centreOf(item);
        stage.mouseMove(at);
        stage.mousePress(at);
        stage.mouseRelease(at);
        stage.settle(50);
    }
};

}

// Three cleanups applied on real folders, the oldest then changed on disk:
// History lists them newest first, finds a file of the second, says why the
// oldest can't be undone, and undoes the newest after asking.
TEST_F(HistoryViewTest, ListsSearchesExplainsAndUndoes)
{
    const QDateTime march(QDate(2024, 3, 1), QTime(10, 0), Qt::UTC);
    sessionWriteFile(folder("Alpha/Screenshot 2024-03-01 at 10.00.00.png"), "alpha shot", march);
    sessionWriteFile(folder("Alpha/Untitled.txt"), "alpha draft", march.addDays(1));
    sessionWriteFile(folder("Beta/Quarterly notes.txt"), "beta notes", march.addDays(2));
    sessionWriteFile(folder("Beta/Screenshot 2024-03-05 at 09.00.00.png"), "beta shot", march.addDays(4));
    sessionWriteFile(folder("Gamma/Screenshot 2024-04-01 at 08.00.00.png"), "gamma shot", march.addMonths(1));
    sessionWriteFile(folder("Gamma/Untitled 2.txt"), "gamma draft", march.addMonths(1).addDays(1));
    const QMap<QString, QByteArray> gammaBefore = hashes(folder("Gamma"));

    for (const char *name : {"Alpha", "Beta", "Gamma"}) {
        SCOPED_TRACE(name);
        applyCleanup(folder(QString::fromUtf8(name)));
    }
    ASSERT_NE(hashes(folder("Gamma")), gammaBefore);

    // A file of the oldest cleanup moves on by hand.
    const QList<UndoBatch> journals = UndoStore(h.undoDir()).loadAll();
    ASSERT_EQ(journals.size(), 3);
    const UndoBatch &alpha = journals.constLast();
    ASSERT_EQ(alpha.sourceFolderPath, folder("Alpha"));
    ASSERT_TRUE(alpha.files && !alpha.files->isEmpty());
    const UndoFileRecord moved = alpha.files->constFirst();
    ASSERT_TRUE(QFile::rename(moved.newPath, folder("Alpha/moved by hand.txt")));

    ASSERT_TRUE(openMainWindow(stage, 0));
    models.chooseSpace(QStringLiteral("history"));
    stage.settle(100);
    ASSERT_NE(model(), nullptr);
    ASSERT_TRUE(sessionPumpUntil([&] { return model()->count() == 3 && session->historyBlockers().size() == 3; }));
    stage.settle(100);

    // Newest first, each on screen (cards are made over the next frames).
    EXPECT_EQ(cards(), QStringList({"Gamma", "Beta", "Alpha"}));
    waitForCards({"Gamma", "Beta", "Alpha"});
    for (const char *name : {"Gamma", "Beta", "Alpha"})
        EXPECT_TRUE(shown(card(QString::fromUtf8(name)))) << name;
    EXPECT_FALSE(shown(find("noCleanups")));

    // Ctrl+F, then a part of an old name of the second cleanup's file.
    stage.keyClick(Qt::Key_F, Qt::ControlModifier);
    QQuickItem *search = find("historySearch");
    ASSERT_NE(search, nullptr);
    EXPECT_TRUE(search->hasActiveFocus());
    for (const char c : QByteArrayLiteral("QUARTERLY"))
        stage.keyClick(Qt::Key_A + (c - 'A'));
    stage.settle(50);
    EXPECT_EQ(cards(), QStringList{"Beta"});
    QQuickItem *resultLine = find("resultLine");
    ASSERT_TRUE(shown(resultLine));
    EXPECT_EQ(resultLine->property("text").toString(), QStringLiteral("1 file in 1 cleanup"));
    waitForCards({"Beta"});
    QQuickItem *row = find("historyFileRow:Quarterly notes.txt");
    ASSERT_TRUE(shown(row));
    // The row shows the file where the cleanup put it.
    QQuickItem *reveal = findItem(row, "revealButton");
    ASSERT_NE(reveal, nullptr);
    pressAccessibly(reveal);
    ASSERT_EQ(revealer->revealed.size(), 1);
    EXPECT_TRUE(revealer->revealed.first().startsWith(folder("Beta") + u'/'));
    EXPECT_NE(revealer->revealed.first(), folder("Beta/Quarterly notes.txt"));
    EXPECT_TRUE(QFile::exists(revealer->revealed.first()));

    pressAccessibly(find("clearSearch"));
    stage.settle(50);
    EXPECT_EQ(cards(), QStringList({"Gamma", "Beta", "Alpha"}));
    EXPECT_FALSE(shown(find("resultLine")));

    // The blocked card says why, and offers no undo.
    waitForCards({"Gamma", "Beta", "Alpha"});
    QQuickItem *blocked = findItem(card("Alpha"), "blockedNote");
    ASSERT_TRUE(shown(blocked));
    const QString movedName = moved.newPath.section(u'/', -1);
    EXPECT_TRUE(accessibleName(blocked).contains(QStringLiteral("“%1” isn’t where Nimbrel put it any more").arg(movedName)))
        << accessibleName(blocked).toStdString();
    EXPECT_FALSE(findItem(card("Alpha"), "undoButton")->isEnabled());

    // Undo the newest, through the dialog.
    QQuickItem *undo = findItem(card("Gamma"), "undoButton");
    ASSERT_TRUE(shown(undo));
    ASSERT_TRUE(undo->isEnabled());
    click(undo);
    sessionPumpUntil([&] { return shown(find("confirmTitle")); });
    QQuickItem *title = find("confirmTitle");
    ASSERT_TRUE(shown(title));
    EXPECT_EQ(title->property("text").toString(), QStringLiteral("Undo the cleanup of Gamma?"));
    EXPECT_TRUE(session->historyBusy() == std::nullopt) << "nothing happens before the answer";
    // While its files move, only this card's spinner turns and no card can start another undo.
    const auto gammaCleaned = hashes(folder("Gamma"));
    executor->hold();
    click(find("confirmUndo"));
    ASSERT_TRUE(sessionPumpUntil([&] { return executor->held() > 0 && shown(findItem(card("Gamma"), "undoProgress")); }));
    EXPECT_TRUE(findItem(card("Gamma"), "undoProgress")->property("running").toBool());
    EXPECT_FALSE(shown(findItem(card("Beta"), "undoProgress")));
    for (const char *name : {"Gamma", "Beta"})
        EXPECT_FALSE(findItem(card(name), "undoButton")->isEnabled()) << name;
    EXPECT_EQ(hashes(folder("Gamma")), gammaCleaned) << "nothing moved back yet";
    executor->release();
    ASSERT_TRUE(sessionPumpUntil([&] {
        return !session->historyBusy()
               && model()->data(model()->index(0), HistoryListModel::StatusRole).value<HistoryListModel::Status>()
                      == HistoryListModel::Status::Undone;
    }));
    stage.settle(100);

    EXPECT_EQ(hashes(folder("Gamma")), gammaBefore);
    QQuickItem *undone = findItem(card("Gamma"), "undoneLine");
    ASSERT_TRUE(shown(undone));
    EXPECT_TRUE(undone->property("text").toString().startsWith(QStringLiteral("Undone on ")));
    EXPECT_TRUE(shown(findItem(card("Gamma"), "resultNote")));
    EXPECT_FALSE(shown(find("confirmTitle")));
    EXPECT_EQ(cards(), QStringList({"Gamma", "Beta", "Alpha"}));
}

// A card's long file list opened and scrolled to its end, then a search
// typed and replaced: the title, search field and result line stay above
// the first card, and scrolling back up brings them into view.
TEST_F(HistoryViewTest, TheHeaderStaysAboveTheCardsThroughASearchInAnOpenList)
{
    const QDateTime march(QDate(2024, 3, 1), QTime(10, 0), Qt::UTC);
    for (int i = 0; i < 80; ++i)
        sessionWriteFile(folder("Alpha/Untitled %1.txt").arg(i), QByteArray::number(i), march.addDays(i % 20));
    sessionWriteFile(folder("Beta/Untitled note.txt"), "beta", march);
    applyCleanup(folder("Alpha"));
    applyCleanup(folder("Beta"));

    ASSERT_TRUE(openMainWindow(stage, 0));
    models.chooseSpace(QStringLiteral("history"));
    ASSERT_TRUE(sessionPumpUntil([&] { return model() && model()->count() == 2; }));
    waitForCards({"Beta", "Alpha"});
    auto *list = qobject_cast<QQuickItem *>(find("historyList"));
    ASSERT_NE(list, nullptr);
    const auto sceneRect = [](const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    // A wheel's events carry the time they were made at: a list works out
    // how fast to scroll from them, and drops events that came at no time.
    QElapsedTimer clock;
    clock.start();
    const auto toTop = [&] {
        // As a wheel scrolls: up until the list no longer moves. Cards are
        // made between frames, so one still turn is not yet the top.
        for (int turn = 0, still = 0; turn < 400 && still < 5; ++turn) {
            const qreal before = list->property("contentY").toReal();
            const QPointF at = list->mapToScene(QPointF(list->width() / 2, list->height() / 2));
            QWheelEvent wheel(at, stage.window()->mapToGlobal(at), QPoint(), QPoint(0, 240), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            wheel.setTimestamp(quint64(clock.elapsed()) + 1);
            QCoreApplication::sendEvent(stage.window(), &wheel);
            stage.settle(10);
            waitForCards({});
            still = qFuzzyCompare(before, list->property("contentY").toReal()) ? still + 1 : 0;
        }
        waitForCards({});
    };
    // The header's parts are in the window, above the first card and clear of it.
    const auto checkHeader = [&](const char *step) {
        SCOPED_TRACE(step);
        toTop();
        ASSERT_TRUE(list->property("atYBeginning").toBool()) << "the wheel stopped short of the top";
        QQuickItem *search = find("historySearch");
        ASSERT_TRUE(shown(search));
        const QRectF field = sceneRect(search);
        EXPECT_GE(field.top(), 0) << "contentY " << list->property("contentY").toReal() << " originY "
                                  << list->property("originY").toReal() << " contentHeight "
                                  << list->property("contentHeight").toReal();
        EXPECT_LE(field.bottom(), stage.window()->height());
        const QString first = model()->data(model()->index(0), HistoryListModel::FolderNameRole).toString();
        QQuickItem *firstCard = card(first);
        ASSERT_TRUE(shown(firstCard)) << first.toStdString();
        QQuickItem *line = find("resultLine");
        const qreal headerBottom = shown(line) ? sceneRect(line).bottom() : field.bottom();
        EXPECT_LE(headerBottom, sceneRect(firstCard).top());
    };

    checkHeader("at first");
    model()->setExpanded(model()->data(model()->index(1), HistoryListModel::IdRole).toString(), true);
    waitForCards({"Beta", "Alpha"});
    list->setProperty("contentY", list->property("contentHeight").toReal());
    QMetaObject::invokeMethod(list, "returnToBounds");
    waitForCards({});
    stage.keyClick(Qt::Key_F, Qt::ControlModifier);
    for (const char c : QByteArrayLiteral("UNTITLED"))
        stage.keyClick(Qt::Key_A + (c - 'A'));
    waitForCards({});
    stage.keyClick(Qt::Key_A, Qt::ControlModifier);
    for (const char c : QByteArrayLiteral("NOTE"))
        stage.keyClick(Qt::Key_A + (c - 'A'));
    waitForCards({"Beta"});
    checkHeader("after the search was replaced");

    // The other way round: searched first, then scrolled to the end of the list and cleared.
    stage.keyClick(Qt::Key_A, Qt::ControlModifier);
    for (const char c : QByteArrayLiteral("UNTITLED"))
        stage.keyClick(Qt::Key_A + (c - 'A'));
    waitForCards({});
    list->setProperty("contentY", list->property("contentHeight").toReal());
    QMetaObject::invokeMethod(list, "returnToBounds");
    waitForCards({});
    pressAccessibly(find("clearSearch"));
    waitForCards({"Beta"});
    checkHeader("after the search was cleared");
}

// No cleanups: the empty card alone, and no search to focus.
TEST_F(HistoryViewTest, EmptyHistoryHasNoSearch)
{
    ASSERT_TRUE(openMainWindow(stage, 0));
    models.chooseSpace(QStringLiteral("history"));
    stage.settle(200);
    EXPECT_TRUE(shown(find("noCleanups")));
    EXPECT_FALSE(shown(find("historySearch")));
    stage.keyClick(Qt::Key_F, Qt::ControlModifier);
    EXPECT_FALSE(find("historySearch")->hasActiveFocus());
}

// The small score bar: the fill shows the score after (never thinner than
// 4), the mark where the score was, kept inside the bar.
TEST(HistoryMiniScoreBar, FillAndBeforeMark)
{
    const struct {
        int before;
        int after;
        double fill;
        double mark;
    } cases[] = {
        {0, 0, 4, 0},
        {50, 100, 120, 59},
        {100, 100, 120, 118},
        {40, 90, 108, 47},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.before);
        ComponentStage stage({200, 60});
        QString error;
        ASSERT_TRUE(stage.load(QStringLiteral("MiniScoreBar { width: 120; before: %1; after: %2 }").arg(c.before).arg(c.after),
                               &error))
            << error.toStdString();
        const QList<QQuickItem *> parts = stage.item()->childItems();
        ASSERT_EQ(parts.size(), 3);
        EXPECT_DOUBLE_EQ(parts.at(1)->width(), c.fill);
        EXPECT_DOUBLE_EQ(parts.at(2)->x(), c.mark);
        EXPECT_EQ(parts.at(2)->objectName(), QStringLiteral("beforeMark"));
    }
}
