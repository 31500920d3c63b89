// Applies a generated plan to a folder, or undoes a cleanup, and kills itself
// with SIGKILL just before its k-th file-system call. With k = 0 it runs to
// the end and prints how many calls it made.
//
//   nimbrel-undo-kill-child apply <root> <store> <k>
//   nimbrel-undo-kill-child undo <store> <batch id> <k>

#include "Services/Organizer.h"
#include "Services/UndoStore.h"

#include "FaultyFileSystem.h"

#include <QCoreApplication>
#include <QDir>

#include <csignal>
#include <cstdio>

namespace {

// Renames and moves of every kind: nested new folders, taken names, case-only renames.
QList<PlannedChange> plan(const QString &root)
{
    QList<PlannedChange> rows;
    const QStringList names = QDir(root).entryList(QDir::Files, QDir::Name);
    for (int i = 0; i < names.size(); ++i) {
        PlannedChange row;
        row.file.url = root + QLatin1Char('/') + names[i];
        row.file.name = names[i];
        if (i % 5 == 0) {
            row.newName = names[i].toLower();
        } else {
            row.newName = i % 3 == 0 ? QStringLiteral("same.dat") : QStringLiteral("2024_") + names[i];
            row.destination = QStringLiteral("Sorted/G%1/Y%2").arg(i % 4).arg(i % 2);
        }
        rows << row;
    }
    return rows;
}

}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5)
        return 2;
    const int k = args[4].toInt();
    FaultyFileSystem fs(FaultyFileSystem::any, k, 0, [] { std::raise(SIGKILL); });
    if (args[1] == QLatin1String("apply")) {
        const ApplyResult result = Organizer::apply(plan(args[2]), args[2], UndoStore(args[3], fs));
        std::printf("batch %s\ncalls %d\nsteps %d\n", qPrintable(UndoJournal::uuidText(result.batch.id)),
                    fs.calls(FaultyFileSystem::any), int(result.batch.actions.size()));
        return result.stoppedReason ? 1 : 0;
    }
    if (args[1] == QLatin1String("undo")) {
        const UndoResult result = UndoStore(args[2], fs).undo(QUuid::fromString(args[3]));
        std::printf("calls %d\n", fs.calls(FaultyFileSystem::any));
        return result.stoppedReason ? 1 : 0;
    }
    return 2;
}
