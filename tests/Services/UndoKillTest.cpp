/*
 * Checks that a cleanup or an undo can be cut off at an arbitrary file-system call without losing
 * files. A probe tree is first applied and undone in full to learn how many calls each takes; each
 * later run draws a kill point within that range. The child process does the work and reports
 * through lines on its standard output, while this process reads the journal left behind, compares
 * it with the disk and finishes the undo. One random generator feeds both file contents and kill
 * points, so its draws must keep their order for a seed to repeat a run.
 */
#include "Services/UndoStore.h"

#include "UndoFixtures.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <iostream>
#include <random>

// A child applies (or undoes) a cleanup of a generated tree and is killed
// with SIGKILL before a random file-system call. After reconciliation the
// journal must describe the disk exactly, and a full undo must restore every
// file's path and content.
//
// Size: NIMBREL_KILL_FILES (files per tree, default 24) and NIMBREL_KILL_RUNS
// (default 10); NIMBREL_KILL_SEED picks the kill points.
namespace {

// Unset, unreadable, zero and negative values all give the fallback, so NIMBREL_KILL_RUNS=0 still
// means 10 runs.
int setting(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

struct Child
{
    bool killed = false;
    QString output;
};

Child runChild(const QStringList &args)
{
    QProcess process;
    // The helper program has to be built into the same folder as this test executable.
    process.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/nimbrel-undo-kill-child"));
    process.setArguments(args);
    process.start();
    EXPECT_TRUE(process.waitForFinished(120000)) << "the child did not finish";
    // Qt reports CrashExit for a process ended by a signal, which is how SIGKILL shows. A child
    // that ends by itself, even with an error code, is not counted as killed.
    return {process.exitStatus() == QProcess::CrashExit, QString::fromUtf8(process.readAllStandardOutput())};
}

// Finds the first line made of the name, one space and a value without spaces: "calls 57" gives
// "57" for calls. No match gives an empty string, which toInt turns into 0.
QString field(const QString &output, const QString &name)
{
    const QRegularExpression line(QStringLiteral("^") + name + QStringLiteral(" (\\S+)$"), QRegularExpression::MultilineOption);
    return line.match(output).captured(1);
}

void generate(const UndoSandbox &box, int files, std::mt19937 &random)
{
    for (int i = 0; i < files; ++i) {
        // Between 1 and 64 bytes, so no file is empty and a truncated one can be told from the
        // original.
        QByteArray content(int(random() % 64) + 1, '\0');
        for (char &c : content)
            c = char(random());
        box.file(QStringLiteral("File_%1.DAT").arg(i, 3, 10, QLatin1Char('0')), content);
    }
}

// A file counts as lost when its path is gone or its content differs. Extra files in the second
// tree are not counted; the tree comparisons catch those.
int lostFiles(const QMap<QString, QByteArray> &before, const QMap<QString, QByteArray> &now)
{
    int lost = 0;
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        lost += now.value(it.key(), "\x01missing") != it.value();
    return lost;
}

}

TEST(UndoKill, JournalMatchesDiskAfterAKillAndUndoRestoresEverything)
{
    const int files = setting("NIMBREL_KILL_FILES", 24);
    const int runs = setting("NIMBREL_KILL_RUNS", 10);
    std::mt19937 random(setting("NIMBREL_KILL_SEED", 1));

    // How many calls a whole apply and a whole undo make on this tree.
    UndoSandbox probe;
    generate(probe, files, random);
    // A last argument of 0 lets the child run to its end, so it can report its calls, steps and
    // batch id.
    const Child fullApply = runChild({"apply", probe.root(), probe.storeDir(), "0"});
    const int applyCalls = field(fullApply.output, "calls").toInt();
    const Child fullUndo = runChild({"undo", probe.storeDir(), field(fullApply.output, "batch"), "0"});
    const int undoCalls = field(fullUndo.output, "calls").toInt();
    // Zero calls, as from a child that failed, would also make the remainders below divide by
    // zero.
    ASSERT_GT(applyCalls, files);
    ASSERT_GT(undoCalls, files);
    ASSERT_GT(field(fullApply.output, "steps").toInt(), files);

    int lost = 0;
    QStringList points;
    for (int run = 0; run < runs; ++run) {
        UndoSandbox box;
        generate(box, files, random);
        const auto before = box.tree();
        // Even runs kill an apply and odd ones an undo, so a single run tests apply alone.
        const bool killUndo = run % 2 == 1;
        QString batch;
        int k;
        if (killUndo) {
            const Child applied = runChild({"apply", box.root(), box.storeDir(), "0"});
            batch = field(applied.output, "batch");
            // Kill points run from 1 to the measured count: with 50 calls, a draw of 120 gives 20
            // and so k = 21. Zero is left out because it would mean no kill.
            k = int(random() % undoCalls) + 1;
            EXPECT_TRUE(runChild({"undo", box.storeDir(), batch, QString::number(k)}).killed) << "undo k=" << k;
        } else {
            k = int(random() % applyCalls) + 1;
            EXPECT_TRUE(runChild({"apply", box.root(), box.storeDir(), QString::number(k)}).killed) << "apply k=" << k;
        }
        points << QStringLiteral("%1@%2").arg(killUndo ? "undo" : "apply").arg(k);
        const std::string where = points.last().toStdString();

        const UndoStore store(box.storeDir());
        const QList<UndoBatch> journals = store.loadAll();
        // Each sandbox sees one cleanup, so there is one journal, or none if the kill came before
        // it was written.
        ASSERT_LE(journals.size(), 1) << where;
        if (journals.isEmpty()) {
            EXPECT_EQ(undoDescribe(box.tree()), undoDescribe(before)) << where;
            lost += lostFiles(before, box.tree());
            continue;
        }
        // Replays the journal's remaining steps on the original tree. A step done but not
        // recorded, or recorded but not done, makes the two descriptions differ.
        EXPECT_EQ(undoDescribe(box.tree()), undoDescribe(undoReplay(before, journals.first(), box.root()))) << where;
        // After a killed undo this takes back what was still left; after a killed apply, whatever
        // had been done.
        const UndoResult undone = store.undo(journals.first().id);
        EXPECT_FALSE(undone.stoppedReason) << where << ": " << undone.stoppedReason.value_or(QString()).toStdString();
        EXPECT_EQ(undoDescribe(box.tree()), undoDescribe(before)) << where;
        lost += lostFiles(before, box.tree());
    }
    EXPECT_EQ(lost, 0);
    std::cout << "kill test: " << runs << " runs of " << files << " files, kill points " << points.join(' ').toStdString()
              << ", files lost " << lost << std::endl;
}
