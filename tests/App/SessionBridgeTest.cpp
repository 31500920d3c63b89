#include "App/AppModels.h"
#include "ComponentStage.h"
#include "Models/FileKind.h"
#include "Models/FolderSystem.h"
#include "Models/StyleAnswers.h"
#include "SessionFixtures.h"

#include <gtest/gtest.h>

#include <QMetaEnum>
#include <QQuickItem>

namespace {

// The screens' names of the records' enumerations: same cases, same order,
// the raw value with a capital first letter.
template <typename ModelEnum>
void expectSameCases(QMetaEnum screens, std::initializer_list<ModelEnum> cases)
{
    ASSERT_EQ(screens.keyCount(), int(cases.size())) << screens.name();
    int i = 0;
    for (ModelEnum value : cases) {
        QString raw = rawValue(value);
        raw[0] = raw[0].toUpper();
        EXPECT_EQ(QString::fromLatin1(screens.key(i)), raw) << screens.name();
        EXPECT_EQ(screens.value(i), int(value)) << screens.name();
        ++i;
    }
}

struct SessionBridgeTest : ::testing::Test {
    SessionHarness harness;
    AppModels models{nullptr};
    ComponentStage stage;

    QVariant read(const QString &expression)
    {
        QString error;
        EXPECT_TRUE(stage.load(QStringLiteral("Item { property var value: ") + expression + QStringLiteral(" }"), &error))
            << error.toStdString();
        return stage.item() ? stage.item()->property("value") : QVariant();
    }
};

}

TEST_F(SessionBridgeTest, EnumerationsMatchTheRecords)
{
    const QMetaObject &meta = Session::staticMetaObject;
    auto metaEnum = [&](const char *name) { return meta.enumerator(meta.indexOfEnumerator(name)); };
    expectSameCases(metaEnum("PurposeAnswer"), {Purpose::work, Purpose::personal, Purpose::both});
    expectSameCases(metaEnum("ThinkingAnswer"),
                    {Thinking::projects, Thinking::topics, Thinking::dates, Thinking::unsure});
    expectSameCases(metaEnum("FindingAnswer"), {Finding::browse, Finding::search});
    expectSameCases(metaEnum("SystemKind"), {FolderSystemKind::projectClient, FolderSystemKind::lifeAreas,
                                             FolderSystemKind::dateBased, FolderSystemKind::fileType});
}

// What QML reads of the session: capitalised enum keys, `valid`/`has…` in
// place of optionals (an empty optional must read false), commands.
TEST_F(SessionBridgeTest, ScreensReadTheSessionThroughTheSingletons)
{
    Session &session = harness.start();
    models.setSession(&session);

    EXPECT_TRUE(read(QStringLiteral("Session.step === Session.Welcome")).toBool());
    EXPECT_FALSE(read(QStringLiteral("Session.hasSummary || Session.summary.valid")).toBool());
    EXPECT_FALSE(read(QStringLiteral("Session.lastUndoableBatch.valid")).toBool());
    EXPECT_FALSE(read(QStringLiteral("Session.listedFilter.valid")).toBool());
    EXPECT_FALSE(read(QStringLiteral("Session.hasPurpose")).toBool());
    EXPECT_EQ(read(QStringLiteral("AppShell.space")).toString(), QStringLiteral("cleanup"));
    EXPECT_EQ(read(QStringLiteral("AppShell === App.shell")).toBool(), true);

    // Commands take the screens' forms.
    read(QStringLiteral("{ Session.setPurpose(Session.Both); Session.chooseSystem(Session.DateBased); "
                        "Session.setPlanOption(Session.PlaceNames, true); Session.step = Session.Scan; 0 }"));
    EXPECT_EQ(session.answers().purpose, Purpose::both);
    EXPECT_EQ(session.chosenSystem(), FolderSystemKind::dateBased);
    EXPECT_TRUE(session.planOptions().placeNames);
    EXPECT_EQ(session.step(), Session::Step::Scan);
    EXPECT_TRUE(models.cleanupInProgress());
    EXPECT_TRUE(read(QStringLiteral("Session.hasPurpose && Session.purpose === Session.Both")).toBool());

    session.setListedFilter(PreviewFilter::ofKind(FileKind::photo));
    EXPECT_EQ(read(QStringLiteral("Session.listedFilter.key + '|' + Session.listedFilter.title")).toString(),
              QStringLiteral("kind:photo|") + PreviewFilter::ofKind(FileKind::photo).title());
    // A filter read from QML goes back as it came.
    read(QStringLiteral("{ Session.closeFileList(); Session.showInPreview(Session.previewFilter); 0 }"));
    EXPECT_FALSE(session.listedFilter().has_value());
    read(QStringLiteral("{ Session.listFiles(Session.listedFilter); 0 }"));
    EXPECT_FALSE(session.listedFilter().has_value()) << "an empty filter opens no list";
}

TEST_F(SessionBridgeTest, LastCleanupReadsAsAValue)
{
    UndoBatch batch;
    batch.id = QUuid::createUuid();
    batch.createdAt = QDateTime(QDate(2026, 5, 2), QTime(12, 4), Qt::UTC);
    batch.sourceFolderPath = QStringLiteral("/home/u/Downloads");
    batch.actions = {{QUuid::createUuid(), UndoAction::Kind::createDirectory, QStringLiteral("/home/u/Downloads/PDFs"),
                      QStringLiteral("/home/u/Downloads/PDFs")},
                     {QUuid::createUuid(), UndoAction::Kind::move, QStringLiteral("/home/u/Downloads/a.pdf"),
                      QStringLiteral("/home/u/Downloads/PDFs/a.pdf")}};
    batch.tidyAfter = 81;
    ASSERT_TRUE(UndoStore(harness.undoDir()).save(batch));
    Session &session = harness.start();
    models.setSession(&session);

    EXPECT_TRUE(read(QStringLiteral("Session.lastUndoableBatch.valid")).toBool());
    EXPECT_EQ(read(QStringLiteral("Session.lastUndoableBatch.fileCount")).toInt(), 1);
    EXPECT_FALSE(read(QStringLiteral("Session.lastUndoableBatch.hasTidyBefore")).toBool());
    EXPECT_EQ(read(QStringLiteral("Session.lastUndoableBatch.tidyAfter")).toInt(), 81);
    EXPECT_EQ(read(QStringLiteral("Session.lastUndoableBatch.id")).toString(), UndoJournal::uuidText(batch.id));
}
