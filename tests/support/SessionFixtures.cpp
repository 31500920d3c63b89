#include "SessionFixtures.h"

#include "PhotoFixtures.h"

#include <exiv2/exiv2.hpp>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QThread>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <stdexcept>

Session &SessionHarness::start(std::shared_ptr<Executor> executor)
{
    // Destroyed before its successor is built: with make_unique alone both sessions would briefly
    // exist over the same store files. References from an earlier start dangle from here on.
    session.reset();
    session = std::make_unique<Session>(UndoStore(undoDir()), CustomStructureStore{customFile()},
                                        CleanupDefaultsStore{defaultsFile()}, std::move(executor));
    session->setClock(clock);
    return *session;
}

Session &SessionWorld::startAnswered(bool answered, std::optional<FolderSystemKind> system)
{
    s = &h.start();
    if (answered)
        s->setAnswers(sessionAllAnswers(Thinking::Dates));
    s->setChosenSystem(system);
    return *s;
}

Session &SessionWorld::startScanned(const QStringList &folders, bool answered, std::optional<FolderSystemKind> system)
{
    startAnswered(answered, system);
    s->scan(folders);
    // Also runs jobs that the scan's continuations submit, up to drain's default limit. Plan
    // results are posted as events, which drain does not process, so they may still be on their
    // way when this returns.
    h.executor->drain();
    return *s;
}

void sessionWriteFile(const QString &path, const QByteArray &bytes, const QDateTime &modified)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // A short write fails like a failed open, and so does a folder that could not be made.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write test file");
    if (modified.isValid())
        file.setFileTime(modified, QFileDevice::FileModificationTime);
}

QStringList sessionTree(const QString &root)
{
    QStringList entries;
    // Hidden and System bring in dot files and broken links. Links to folders are listed with a
    // "/" but not entered, as the iterator does not follow them.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                    QDirIterator::Subdirectories);
    const QDir base(root);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        entries.append(base.relativeFilePath(info.filePath()) + (info.isDir() ? QStringLiteral("/") : QString()));
    }
    entries.sort();
    return entries;
}

QStringList sessionSnapshot(const QString &root)
{
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        // Folders are entries too: adding or removing something inside one changes its
        // modification time.
        entries.append(QStringLiteral("%1 %2 %3")
                           .arg(info.filePath())
                           .arg(info.size())
                           .arg(info.lastModified().toMSecsSinceEpoch()));
    }
    entries.sort();
    return entries;
}

StyleAnswers sessionAllAnswers(Thinking thinking)
{
    StyleAnswers answers;
    answers.purpose = Purpose::Both;
    answers.thinking = thinking;
    answers.finding = Finding::Browse;
    return answers;
}

bool sessionPumpUntil(const std::function<bool()> &done)
{
    QElapsedTimer timer;
    timer.start();
    // Reads, photos and copies run below every other program's priority:
    // with the cores several times oversubscribed (parallel test programs
    // on a busy machine) a second of their work can take over a minute.
    while (!done() && timer.elapsed() < 300000) {
        // Results from other threads arrive as queued events, so sleeping alone would never let
        // `done()` become true.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    }
    // Asked once more, so a condition met during the last pass counts even when time has run out.
    return done();
}

QFuture<std::optional<QString>> SessionFakePlaces::placeName(double latitude, double longitude)
{
    // QPromise can only be moved, so a shared pointer lets a Request be copied. It also keeps the
    // promise alive until the test answers, since destroying an unfinished promise cancels its
    // future.
    auto promise = std::make_shared<QPromise<std::optional<QString>>>();
    promise->start();
    requests.append({latitude, longitude, promise});
    return promise->future();
}

void SessionFakePlaces::answer(int index, const std::optional<QString> &name)
{
    QPromise<std::optional<QString>> &promise = *requests.at(index).promise;
    promise.addResult(name);
    promise.finish();
}

void sessionWritePhoto(const QString &path, const char *exifDate, std::optional<std::pair<double, double>> position)
{
    // EXIF holds a position as unsigned degrees, minutes and seconds, so the sign is dropped here
    // and kept in the Ref tags. For -10.515625 this gives 10 degrees, 30 minutes (from 30.9375)
    // and 5625 hundredths, written "10/1 30/1 5625/100". Anything finer than a hundredth of a
    // second is cut off.
    const auto degrees = [](double value) {
        const double a = std::abs(value);
        const int whole = int(a);
        const int minutes = int((a - whole) * 60);
        const int hundredthSeconds = int(((a - whole) * 60 - minutes) * 6000);
        Exiv2::URationalValue v;
        v.read(QStringLiteral("%1/1 %2/1 %3/100").arg(whole).arg(minutes).arg(hundredthSeconds).toStdString());
        return v;
    };
    const bool written = writePhotoJpeg(path, [&](Exiv2::ExifData &exif) {
        Exiv2::AsciiValue date(exifDate);
        exif.add(Exiv2::ExifKey("Exif.Photo.DateTimeOriginal"), &date);
        if (!position)
            return;
        const Exiv2::URationalValue lat = degrees(position->first);
        const Exiv2::URationalValue lon = degrees(position->second);
        Exiv2::AsciiValue latRef(position->first < 0 ? "S" : "N");
        Exiv2::AsciiValue lonRef(position->second < 0 ? "W" : "E");
        exif.add(Exiv2::ExifKey("Exif.GPSInfo.GPSLatitude"), &lat);
        exif.add(Exiv2::ExifKey("Exif.GPSInfo.GPSLatitudeRef"), &latRef);
        exif.add(Exiv2::ExifKey("Exif.GPSInfo.GPSLongitude"), &lon);
        exif.add(Exiv2::ExifKey("Exif.GPSInfo.GPSLongitudeRef"), &lonRef);
    });
    if (!written)
        throw std::runtime_error("cannot write test photo");
}

QStringList SessionModalPicker::choose(const Request &request)
{
    startedAt.append(request.startFolder);
    QEventLoop loop;
    QTimer poll;
    // Without `closeWhen` the first tick closes the picker, so the event loop still runs for a
    // moment.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!closeWhen || closeWhen())
            loop.quit();
    });
    poll.start(5);
    // Only a guard against a condition that never comes.
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    // Taken after the loop ends, so a test may add answers while the picker is open. The time
    // guard closes it the same way and still uses up an answer.
    return answers.isEmpty() ? QStringList() : answers.takeFirst();
}
