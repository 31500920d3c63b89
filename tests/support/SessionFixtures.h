#pragma once

#include "State/Session.h"
#include "Platform/Clock.h"
#include "Platform/FolderPicker.h"
#include "Platform/PlaceNameProvider.h"
#include "SessionManualExecutor.h"

#include <QByteArray>
#include <QDateTime>
#include <QFuture>
#include <QPromise>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <ostream>
#include <memory>

// Answers each pick with the next list of `answers` (empty once they run
// out) and records where each pick started.
class SessionFakePicker final : public FolderPicker
{
public:
    QList<QStringList> answers;
    QStringList startedAt;

    QStringList choose(const Request &request) override
    {
        startedAt.append(request.startFolder);
        return answers.isEmpty() ? QStringList() : answers.takeFirst();
    }
};

// The same, but like the real dialog it runs the event loop while it is
// open: until `closeWhen()` holds (or at once without it), and only then
// gives its answer.
class SessionModalPicker final : public FolderPicker
{
public:
    QList<QStringList> answers;
    QStringList startedAt;
    std::function<bool()> closeWhen;

    QStringList choose(const Request &request) override;
};

// Readable failure messages.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

// A session on stores in a private folder, driven by a manual executor.
struct SessionHarness
{
    QTemporaryDir data;
    std::shared_ptr<SessionManualExecutor> executor = std::make_shared<SessionManualExecutor>();
    // Names are dated in UTC whatever the machine's zone.
    FixedClock clock{QDateTime(QDate(2026, 11, 20), QTime(12, 0), Qt::UTC), QTimeZone::utc()};
    std::unique_ptr<Session> session;

    QString undoDir() const { return data.filePath(QStringLiteral("Undo")); }
    QString defaultsFile() const { return data.filePath(QStringLiteral("cleanup-defaults.json")); }
    QString customFile() const { return data.filePath(QStringLiteral("custom-structure.json")); }

    // Creates the session (again); with `executor` null it uses the real thread pool.
    Session &start(std::shared_ptr<Executor> executor);
    Session &start() { return start(this->executor); }
};

// Answers each place-name request when the test says so.
class SessionFakePlaces final : public PlaceNameProvider
{
public:
    struct Request
    {
        double latitude;
        double longitude;
        std::shared_ptr<QPromise<std::optional<QString>>> promise;
    };
    QList<Request> requests;

    QFuture<std::optional<QString>> placeName(double latitude, double longitude) override;
    // Finishes request `index` with `name` (nothing = the service had no name).
    void answer(int index, const std::optional<QString> &name);
};

// A real JPEG taken at `exifDate` ("yyyy:MM:dd HH:mm:ss"), with a position when given.
void sessionWritePhoto(const QString &path, const char *exifDate, std::optional<std::pair<double, double>> position);

// A private folder tree and a session on it, driven by the manual executor.
struct SessionWorld
{
    QTemporaryDir root;
    SessionHarness h;
    Session *s = nullptr;

    QString path(const QString &relative) const { return root.filePath(relative); }
    // Starts the session with the questions answered (unless `answered` is
    // false) and `system` chosen.
    Session &startAnswered(bool answered = true, std::optional<FolderSystemKind> system = FolderSystemKind::DateBased);
    // The same, then scans `folders` to the end.
    Session &startScanned(const QStringList &folders, bool answered = true,
                          std::optional<FolderSystemKind> system = FolderSystemKind::DateBased);
};

// Writes a file, creating its folders; `modified` pins its date.
void sessionWriteFile(const QString &path, const QByteArray &bytes = QByteArrayLiteral("x"),
                      const QDateTime &modified = {});

// Every file and folder below `root`, relative, sorted; folders end in "/".
QStringList sessionTree(const QString &root);

// Every file below `root` with its size and modification time, to prove nothing was written.
QStringList sessionSnapshot(const QString &root);

// Answers all three questions.
StyleAnswers sessionAllAnswers(Thinking thinking = Thinking::Dates);

// Runs the event loop until `done()` holds; false if it never did within a
// generous limit (the limit only keeps a broken build from hanging).
bool sessionPumpUntil(const std::function<bool()> &done);
