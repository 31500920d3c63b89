/*
 * Checks what the QML screens see of the session by evaluating small QML expressions and comparing
 * them with the C++ session behind the singletons. A harness starts the session, the models take
 * it through setSession, and the stage then loads an Item that holds the expression. Commands
 * travel the same way in the other direction, so a test can write from QML and read in C++, or the
 * reverse. The tests hand the session to the models before they read anything.
 */
#include "App/Shell/AppModels.h"
#include "ComponentStage.h"
#include "Models/FileKind.h"
#include "Models/FolderSystem.h"
#include "Models/StyleAnswers.h"
#include "SessionFixtures.h"

#include <gtest/gtest.h>

#include <QQuickItem>

namespace {

// Members are destroyed in reverse order, so the stage with its QML item goes first, then the
// models, and last the harness that started the session.
struct SessionBridgeTest : ::testing::Test {
    SessionHarness harness;
    AppModels models{nullptr};
    ComponentStage stage;

    // Wraps the expression in an Item as the binding of a property and returns that property's
    // value. Text in braces runs as a block of statements, and its last one gives the value, which
    // is why command calls end in 0.
    QVariant read(const QString &expression)
    {
        QString error;
        EXPECT_TRUE(stage.load(QStringLiteral("Item { property var value: ") + expression + QStringLiteral(" }"), &error))
            << error.toStdString();
        // Without an item the result is an invalid QVariant, which reads as false, 0 or an empty
        // string. An EXPECT_FALSE would pass on that, so it is the load check above that reports a
        // broken expression.
        return stage.item() ? stage.item()->property("value") : QVariant();
    }
};

}

// The screens name the records' own enumerations: every case goes to the
// session from QML by its name, the raw value with a capital first letter,
// and reads back as the same case.
TEST_F(SessionBridgeTest, ScreensNameTheRecordsEnumerations)
{
    Session &session = harness.start();
    models.setSession(&session);
    // The callers spell out std::initializer_list because an auto parameter can't be deduced from
    // a bare braced list. `current` is a callback and not a value, since it has to be read after
    // the command has run.
    auto everyCase = [&](auto cases, const QString &qmlType, const QString &command, const QString &property,
                         auto current) {
        for (const auto value : cases) {
            QString key = rawValue(value);
            // QML needs enum names to begin with a capital. The rest of the raw value stays as it
            // is, so dateBased turns into DateBased and the full name into
            // FolderSystems.DateBased.
            key[0] = key[0].toUpper();
            SCOPED_TRACE(key.toStdString());
            const QString name = qmlType + QLatin1Char('.') + key;
            read(QStringLiteral("{ Session.%1(%2); 0 }").arg(command, name));
            // Looks at the C++ side first, then asks QML, so a failure shows which direction is
            // broken.
            EXPECT_EQ(current(), value);
            EXPECT_TRUE(read(QStringLiteral("Session.%1 === %2").arg(property, name)).toBool());
        }
    };
    // The answer is an optional. Dereferencing it in the callback relies on setPurpose having
    // filled it just before.
    everyCase(std::initializer_list<Purpose>{Purpose::Work, Purpose::Personal, Purpose::Both}, QStringLiteral("Style"),
              QStringLiteral("setPurpose"), QStringLiteral("purpose"), [&] { return *session.answers().purpose; });
    everyCase(std::initializer_list<Thinking>{Thinking::Projects, Thinking::Topics, Thinking::Dates, Thinking::Unsure},
              QStringLiteral("Style"), QStringLiteral("setThinking"), QStringLiteral("thinking"),
              [&] { return *session.answers().thinking; });
    everyCase(std::initializer_list<Finding>{Finding::Browse, Finding::Search}, QStringLiteral("Style"),
              QStringLiteral("setFinding"), QStringLiteral("finding"), [&] { return *session.answers().finding; });
    everyCase(std::initializer_list<FolderSystemKind>{FolderSystemKind::ProjectClient, FolderSystemKind::LifeAreas,
                                                      FolderSystemKind::DateBased, FolderSystemKind::FileType},
              QStringLiteral("FolderSystems"), QStringLiteral("chooseSystem"), QStringLiteral("chosenSystem"),
              [&] { return *session.chosenSystem(); });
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
    // Strict equality on objects compares identity: both names must lead to one and the same
    // shell.
    EXPECT_EQ(read(QStringLiteral("AppShell === App.shell")).toBool(), true);

    // Commands take the screens' forms.
    read(QStringLiteral("{ Session.setPurpose(Style.Both); Session.chooseSystem(FolderSystems.DateBased); "
                        "Session.setPlanOption(Session.PlaceNames, true); Session.step = Session.Scan; 0 }"));
    EXPECT_EQ(session.answers().purpose, Purpose::Both);
    EXPECT_EQ(session.chosenSystem(), FolderSystemKind::DateBased);
    EXPECT_TRUE(session.planOptions().placeNames);
    // The step was assigned as a property from QML, not set by a command, and still has to reach
    // the session.
    EXPECT_EQ(session.step(), Session::Step::Scan);
    // Moving from Welcome to Scan is enough for the models to report a cleanup in progress.
    EXPECT_TRUE(models.cleanupInProgress());
    EXPECT_TRUE(read(QStringLiteral("Session.hasPurpose && Session.purpose === Style.Both")).toBool());

    session.setListedFilter(PreviewFilter::ofKind(FileKind::photo));
    // Key and title are joined with a bar, so one expression covers both fields.
    EXPECT_EQ(read(QStringLiteral("Session.listedFilter.key + '|' + Session.listedFilter.title")).toString(),
              QStringLiteral("kind:photo|") + PreviewFilter::ofKind(FileKind::photo).title());
    // A filter read from QML goes back as it came.
    read(QStringLiteral("{ Session.closeFileList(); Session.showInPreview(Session.previewFilter); 0 }"));
    EXPECT_FALSE(session.listedFilter().has_value());
    // The listed filter is empty by now, so QML hands back the empty value it has just read.
    read(QStringLiteral("{ Session.listFiles(Session.listedFilter); 0 }"));
    EXPECT_FALSE(session.listedFilter().has_value()) << "an empty filter opens no list";
}

TEST_F(SessionBridgeTest, LastCleanupReadsAsAValue)
{
    // The batch has to be on disk before the session starts, as nothing else passes it to the
    // session.
    UndoBatch batch;
    batch.id = QUuid::createUuid();
    batch.createdAt = QDateTime(QDate(2026, 5, 2), QTime(12, 4), Qt::UTC);
    batch.sourceFolderPath = QStringLiteral("/home/u/Downloads");
    // One action makes a folder and the other moves a file. Only the move counts as a file, hence
    // the fileCount of 1 below.
    batch.actions = {{QUuid::createUuid(), UndoAction::Kind::createDirectory, QStringLiteral("/home/u/Downloads/PDFs"),
                      QStringLiteral("/home/u/Downloads/PDFs")},
                     {QUuid::createUuid(), UndoAction::Kind::move, QStringLiteral("/home/u/Downloads/a.pdf"),
                      QStringLiteral("/home/u/Downloads/PDFs/a.pdf")}};
    // Only the figure after the cleanup is set. The one before stays empty and must show as
    // hasTidyBefore being false, not as a number.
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
