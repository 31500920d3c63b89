// Journals and intent logs are files in the data folder, and anything that can
// write there can forge one. Undo and the start-up reconciliation must never
// act on a place outside the journal's own folder.
#include "Services/FolderAccess.h"
#include "Services/JournalLog.h"
#include "Services/Organizer.h"
#include "Services/UndoStore.h"

#include "UndoFixtures.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using K = UndoAction::Kind;

const QString cantFind = QStringLiteral(
    "Nimbrel can’t find the undo record for this cleanup, so it can’t undo it. Your files haven’t been touched.");
const QString outsideStep = QStringLiteral("a step names a place outside its folder");
const QString badRoot = QStringLiteral("its folder isn’t an absolute path in clean form");

// Placeholders in the table: "{root}" the cleaned folder, "{out}" a folder beside it.
struct ForgedJournal
{
    const char *what;
    const char *source;
    QList<std::tuple<K, const char *, const char *>> steps;
    QString reason;
};

struct Forged : ::testing::Test
{
    UndoSandbox box;
    QString outside = QFileInfo(box.root()).path() + QStringLiteral("/Outside");
    FixedClock clock{QDateTime(QDate(2025, 5, 2), QTime(12, 0), QTimeZone::utc()), QTimeZone::utc()};
    UndoStore store{box.storeDir(), FileSystem::real(), clock};

    void SetUp() override
    {
        box.file(QStringLiteral("a.pdf"), "inside");
        QDir().mkpath(outside + QStringLiteral("/Empty"));
        QFile secret(outside + QStringLiteral("/secret.txt"));
        ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
        secret.write("outside");
        secret.close();
        QDir().mkpath(box.storeDir());
    }

    QString expand(QString text) const
    {
        text.replace(QStringLiteral("{root}"), box.root());
        text.replace(QStringLiteral("{out}"), outside);
        return text;
    }

    // Everything below the sandbox: the chosen folder, the folder beside it.
    std::string disk() const
    {
        return undoDescribe(undoTreeOf(box.root())) + "--\n" + undoDescribe(undoTreeOf(outside));
    }

    // Written with Qt's JSON writer, which keeps a NUL as \u0000.
    void write(const UndoBatch &batch) const
    {
        QFile out(store.journalPath(batch.id));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QJsonDocument(UndoJournal::toJson(batch)).toJson());
    }

    UndoBatch batchOf(const ForgedJournal &forged) const
    {
        UndoBatch batch;
        batch.id = QUuid::createUuid();
        batch.createdAt = clock.now();
        batch.sourceFolderPath = expand(QString::fromUtf8(forged.source));
        for (const auto &[kind, from, to] : forged.steps)
            batch.actions.append({QUuid::createUuid(), kind, expand(QString::fromUtf8(from)), expand(QString::fromUtf8(to))});
        return batch;
    }
};

TEST_F(Forged, JournalsNamingPlacesOutsideTheirFolderAreUnreadable)
{
    const QString nul = QString(QChar(0));
    const ForgedJournal table[] = {
        {"renames a file outside", "{root}", {{K::rename, "{out}/renamed.txt", "{out}/secret.txt"}}, outsideStep},
        {"pulls an outside file in", "{root}", {{K::move, "{root}/pulled.txt", "{out}/secret.txt"}}, outsideStep},
        {"pushes a file out", "{root}", {{K::move, "{out}/pushed.pdf", "{root}/a.pdf"}}, outsideStep},
        {"removes an empty folder outside", "{root}", {{K::createDirectory, "{out}/Empty", "{out}/Empty"}}, outsideStep},
        {"climbs out with ..", "{root}", {{K::move, "{root}/../Outside/climbed.pdf", "{root}/a.pdf"}}, outsideStep},
        {"hides a step behind ./", "{root}", {{K::rename, "{root}/./b.pdf", "{root}/a.pdf"}}, outsideStep},
        {"doubles a slash", "{root}", {{K::rename, "{root}//b.pdf", "{root}/a.pdf"}}, outsideStep},
        {"is its own folder", "{root}", {{K::createDirectory, "{root}", "{root}"}}, outsideStep},
        {"has an empty folder", "", {{K::rename, "{out}/renamed.txt", "{out}/secret.txt"}}, badRoot},
        {"has a relative folder", "Downloads", {{K::rename, "Downloads/b.pdf", "Downloads/a.pdf"}}, badRoot},
        {"has an unclean folder", "{root}/", {{K::rename, "{root}/b.pdf", "{root}/a.pdf"}}, badRoot},
    };
    const std::string before = disk();
    // A relative folder would be taken from here.
    const QString cwd = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QFileInfo(box.root()).path()));
    for (const ForgedJournal &forged : table) {
        SCOPED_TRACE(forged.what);
        const UndoBatch batch = batchOf(forged);
        EXPECT_EQ(UndoJournal::pathProblem(batch).value_or(QString()).toStdString(), forged.reason.toStdString());
        write(batch);
        EXPECT_FALSE(store.load(batch.id));
        EXPECT_EQ(store.undo(batch.id).stoppedReason, cantFind);
        EXPECT_EQ(disk(), before);
    }

    // A NUL would cut the path short: b.pdf, the part before it, is never touched.
    UndoBatch cut = batchOf({"", "{root}", {{K::rename, "{root}/b.pdf", "{root}/a.pdf"}}, {}});
    cut.actions[0].fromPath += nul + QStringLiteral("/../../Outside/x");
    EXPECT_EQ(UndoJournal::pathProblem(cut), outsideStep);
    write(cut);
    EXPECT_EQ(store.undo(cut.id).stoppedReason, cantFind);
    EXPECT_EQ(disk(), before);
    EXPECT_TRUE(store.loadAll().isEmpty());
    QDir::setCurrent(cwd);

    // The same steps inside the folder are undone as usual.
    const UndoBatch fair = batchOf({"", "{root}", {{K::rename, "{root}/b.pdf", "{root}/a.pdf"}}, {}});
    EXPECT_FALSE(UndoJournal::pathProblem(fair));
    write(fair);
    EXPECT_EQ(store.undo(fair.id).restoredCount, 1);
    EXPECT_EQ(undoReadFile(box.path(QStringLiteral("b.pdf"))), "inside");
}

// A journal is only acted on in a folder a cleanup may run in: one naming
// the whole disk or the home folder passes the inside-the-folder check, and
// its undo would rename anything below.
TEST_F(Forged, JournalsOfFoldersNoCleanupRunsInAreUnreadable)
{
    const QString sandbox = QFileInfo(box.root()).path();
    ASSERT_TRUE(QFile::link(QStringLiteral("/"), outside + QStringLiteral("/disk")));
    const QString wholeDisk = QStringLiteral("its folder is the whole disk");
    const QString home = QStringLiteral("its folder is the home folder or holds it");
    const struct {
        const char *what;
        QString home;
        QString source;
        QString prefix; // of the steps' paths
        QString reason;
    } table[] = {
        {"the whole disk", sandbox, QStringLiteral("/"), {}, wholeDisk},
        {"the whole disk through a link", sandbox, outside + QStringLiteral("/disk"), outside + QStringLiteral("/disk"), wholeDisk},
        {"the home folder", sandbox, sandbox, {}, home},
        {"a folder holding the home folder", box.path(QStringLiteral("Home")), box.root(), {}, home},
        {"a system folder", sandbox, QStringLiteral("/usr"), QStringLiteral("/usr/nimbrel-forged"),
         QStringLiteral("its folder is a system folder")},
    };
    const QByteArray realHome = qgetenv("HOME");
    const std::string before = disk();
    for (const auto &row : table) {
        SCOPED_TRACE(row.what);
        qputenv("HOME", QFile::encodeName(row.home));
        UndoBatch batch = batchOf({"", "{root}", {{K::rename, "{root}/b.pdf", "{root}/a.pdf"}}, {}});
        batch.sourceFolderPath = row.source;
        for (UndoAction &action : batch.actions) {
            action.fromPath.prepend(row.prefix);
            action.toPath.prepend(row.prefix);
        }
        EXPECT_EQ(store.problem(batch).value_or(QString()).toStdString(), row.reason.toStdString());
        write(batch);
        EXPECT_FALSE(store.load(batch.id));
        EXPECT_TRUE(store.loadAll().isEmpty());
        EXPECT_EQ(store.undo(batch.id).stoppedReason, cantFind);
        EXPECT_EQ(disk(), before);
        QFile::remove(store.journalPath(batch.id));
    }

    // And no cleanup runs there to write one.
    qputenv("HOME", QFile::encodeName(box.root()));
    const ApplyResult applied = Organizer::apply({box.change(QStringLiteral("a.pdf"), QStringLiteral("b.pdf"))}, box.root(), store);
    EXPECT_EQ(applied.stoppedReason, QStringLiteral("The folder isn’t available. Nothing was changed."));
    EXPECT_TRUE(QDir(box.storeDir()).isEmpty());
    EXPECT_EQ(disk(), before);
    qputenv("HOME", realHome);
}

// The reconciliation runs when the history is listed, with no one asking:
// a forged intent log must not move or unlink anything outside.
TEST_F(Forged, IntentLogsNamingPlacesOutsideAreLeftAlone)
{
    const QString secret = outside + QStringLiteral("/secret.txt");
    const QString twin = outside + QStringLiteral("/twin.txt");
    ASSERT_EQ(::link(QFile::encodeName(secret).constData(), QFile::encodeName(twin).constData()), 0);
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(secret).constData(), &st), 0);
    const FileSystem::Stat item{st.st_dev, st.st_ino, st.st_mode, st.st_nlink};

    using Op = JournalLog::Record::Op;
    struct Case
    {
        const char *what;
        JournalLog::Record record;
        QString reason;
    };
    auto action = [&](K kind, const char *from, const char *to) {
        return UndoAction{QUuid::createUuid(), kind, expand(QString::fromUtf8(from)), expand(QString::fromUtf8(to))};
    };
    const Case table[] = {
        // Both names hold the item, as between link() and unlink(): the new one would be dropped.
        {"unlinks an outside file", {Op::apply, 0, action(K::move, "{out}/secret.txt", "{out}/twin.txt"), {}, item, {}}, outsideStep},
        // The item sits under the temporary name: it would be put back at the old place.
        {"pulls a file in through its temporary name",
         {Op::apply, 0, action(K::rename, "{root}/pulled.txt", "{root}/b.txt"), secret, item, {}},
         QStringLiteral("a temporary name lies outside its folder")},
        {"climbs out with ..", {Op::apply, 0, action(K::move, "{root}/../Outside/twin.txt", "{root}/../Outside/secret.txt"), {}, item, {}},
         outsideStep},
        {"names a temporary file that isn't one",
         {Op::apply, 0, action(K::rename, "{root}/pulled.txt", "{root}/b.txt"), box.path(QStringLiteral("a.pdf")), item, {}},
         QStringLiteral("a temporary name lies outside its folder")},
    };
    const std::string before = disk();
    for (const Case &c : table) {
        SCOPED_TRACE(c.what);
        UndoBatch batch;
        batch.id = QUuid::createUuid();
        batch.createdAt = clock.now();
        batch.sourceFolderPath = box.root();
        ASSERT_TRUE(store.save(batch));
        const QByteArray log = JournalLog::encode(c.record);
        QFile out(store.logPath(batch.id));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(log);
        out.close();
        EXPECT_EQ(JournalLog::pathProblem(JournalLog::decode(log), box.root()).value_or(QString()).toStdString(),
                  c.reason.toStdString());

        store.loadAll();
        EXPECT_EQ(disk(), before);
        EXPECT_TRUE(QFile::exists(store.logPath(batch.id))) << "skipped, not folded";
        EXPECT_EQ(store.load(batch.id)->actions.size(), 0);
    }
}

// A journal bigger than any cleanup writes is not even parsed; trailing
// white space keeps the forged one valid JSON.
TEST_F(Forged, OversizedJournalsAreUnreadable)
{
    const UndoBatch batch = batchOf({"", "{root}", {{K::rename, "{root}/b.pdf", "{root}/a.pdf"}}, {}});
    auto writePadded = [&](qint64 size) {
        QByteArray bytes = QJsonDocument(UndoJournal::toJson(batch)).toJson();
        bytes.append(QByteArray(size - bytes.size(), ' '));
        QFile out(store.journalPath(batch.id));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_EQ(out.write(bytes), size);
    };
    writePadded(UndoJournal::maxFileBytes + 1);
    EXPECT_FALSE(store.load(batch.id));
    EXPECT_TRUE(store.loadAll().isEmpty());
    EXPECT_EQ(store.undo(batch.id).stoppedReason, cantFind);
    EXPECT_EQ(disk(), "a.pdf=inside\n--\nEmpty/=\nsecret.txt=outside\n");

    writePadded(UndoJournal::maxFileBytes);
    EXPECT_EQ(store.loadAll().size(), 1) << "a journal of exactly the cap still reads";
}

}
