#include "Services/DuplicateFinder.h"

#include "Platform/Sha256.h"
#include "Platform/ThreadPriority.h"
#include "Platform/Text.h"
#include "Services/FileScanner.h"

#include <QFile>
#include <QHash>
#include <QSet>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <numeric>
#include <system_error>
#include <limits>
#include <map>
#include <thread>
#include <vector>

namespace {

// Files that differ usually differ in their first block: hashing it first
// spares reading most same-size files that are not copies.
constexpr qint64 prefixBytes = 4096;
// Up to this size a file is read whole in the first pass: hashing 16 KiB
// costs about what opening, checking and closing a file again costs, and a
// disk reads that much ahead anyway.
constexpr qint64 wholeBytes = 16384;

// At most this many readers: more only queue on the same disk.
constexpr size_t maxThreads = 8;
// Below this many bytes to read a search stays on one thread: starting
// threads, and the page faults of their stacks and buffers, would cost
// more than reading and comparing a few megabytes of small files.
constexpr qint64 oneThreadBytes = 8 << 20;

struct Scratch
{
    std::vector<std::unique_ptr<char[]>> buffers;
};

// Threads worth starting for `bytes` of reading: none for little, else as
// many as the machine has idle cores for.
size_t threadsFor(qint64 bytes)
{
    if (bytes <= oneThreadBytes)
        return 1;
    return std::min<size_t>(maxThreads, 1 + size_t(ThreadPriority::idleCores()));
}

// Runs job(0, scratch) .. job(count - 1, scratch) on up to `threads` threads,
// the caller's included, each with its own scratch; reading from several
// threads keeps both the disk queue and the SHA units busy.
template <typename Job>
void runParallel(size_t count, size_t threads, const Job &job)
{
    std::atomic<size_t> next{0};
    auto work = [&] {
        Scratch scratch;
        for (size_t i = next.fetch_add(1); i < count; i = next.fetch_add(1))
            job(i, scratch);
    };
    threads = std::min(threads, count);
    std::vector<std::thread> pool;
    try {
        for (size_t t = 1; t < threads; ++t)
            pool.emplace_back(work);
    } catch (const std::system_error &) {
        // Out of threads: the ones running share the work.
    }
    work();
    for (std::thread &thread : pool)
        thread.join();
}

QString stemOf(const QString &name)
{
    const QString extension = FileScanner::pathExtension(name);
    return extension.isEmpty() ? name : name.left(name.size() - extension.size() - 1);
}

bool isVersionCopy(const ScannedFile &file, const QSet<QString> &stems)
{
    if (FileScanner::isVersionName(file.name))
        return true;
    static const QRegularExpression numbered = Text::pattern(QStringLiteral("\\s\\d+$"));
    const QString stem = stemOf(file.name);
    const QRegularExpressionMatch match = numbered.match(stem);
    return match.hasMatch() && stems.contains(stem.left(match.capturedStart()).toLower());
}

struct Rank
{
    bool versionCopy;
    qsizetype length;
    qint64 date;
    const QString *path;
};

bool better(const Rank &a, const Rank &b)
{
    if (a.versionCopy != b.versionCopy)
        return !a.versionCopy;
    if (a.length != b.length)
        return a.length < b.length;
    if (a.date != b.date)
        return a.date < b.date;
    return Text::compareNormalized(*a.path, *b.path) < 0;
}



// Byte comparison settles identity for small sets of candidates: identical
// bytes are exactly identical SHA-256 digests, and comparing costs a fraction
// of hashing. Larger sets are hashed, which needs one buffer instead of one
// per file.
constexpr size_t maxCompared = 8;
constexpr qint64 chunkBytes = 1 << 20;

class OpenFile
{
public:
    OpenFile(const QString &path, qint64 expectedSize)
    {
        m_fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (m_fd < 0)
            return;
        if (::fstat(m_fd, &m_opened) != 0 || !S_ISREG(m_opened.st_mode) || m_opened.st_size != expectedSize) {
            ::close(m_fd);
            m_fd = -1;
            return;
        }
        // Small files are read in one call; the hint would only cost one.
        if (expectedSize > chunkBytes)
            ::posix_fadvise(m_fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    }
    ~OpenFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    OpenFile(const OpenFile &) = delete;
    OpenFile &operator=(const OpenFile &) = delete;

    bool isOpen() const { return m_fd >= 0; }
    std::pair<quint64, quint64> identity() const { return {quint64(m_opened.st_dev), quint64(m_opened.st_ino)}; }

    // Exactly `count` bytes, or false (error, or the file shrank).
    bool readExactly(char *into, qint64 count)
    {
        while (count > 0) {
            const ssize_t n = ::read(m_fd, into, size_t(count));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            into += n;
            count -= n;
        }
        return true;
    }

    // The last `count` bytes into `into`, which holds one byte more: false
    // when fewer come, or more (asking for one byte more shows growth without
    // a second read).
    bool readRest(char *into, qint64 count)
    {
        qint64 got = 0;
        while (got <= count) {
            const ssize_t n = ::read(m_fd, into + got, size_t(count + 1 - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return false;
            if (n == 0)
                break;
            got += n;
            if (got == count) // a short read of a regular file ends at its end
                break;
        }
        return got == count;
    }

    // The whole file into `into`, which holds one byte more than its size:
    // false when it is not exactly as large as when opened.
    bool readWhole(char *into) { return readRest(into, qint64(m_opened.st_size)) && unchangedSinceOpened(); }

    // Size and modification time as when opened.
    bool unchangedSinceOpened() const
    {
        struct stat now {};
        return ::fstat(m_fd, &now) == 0 && now.st_size == m_opened.st_size
            && now.st_mtim.tv_sec == m_opened.st_mtim.tv_sec && now.st_mtim.tv_nsec == m_opened.st_mtim.tv_nsec;
    }

private:
    int m_fd = -1;
    struct stat m_opened {};
};

enum class State : char { pending, unreadable, unique, hashed };

// One search, shared by the caller and the threads doing the reading, so a
// cancelled caller can return at once while the readers wind down.
struct Search
{
    Search(const QList<ScannedFile> &files, const CancelToken &cancel) : files(files), cancel(cancel) {}

    // Const: the readers share it, and a non-const QList detaches on access.
    const QList<ScannedFile> files;
    const CancelToken cancel;
    std::vector<std::vector<qsizetype>> groups; // by size, two or more files each
    std::unique_ptr<std::atomic<State>[]> state;
    // Same key = same content: the SHA-256 hex of a hashed file, or a
    // number for a set found identical byte by byte.
    std::vector<QString> key;
    std::vector<QString> prefix;
    std::vector<std::pair<quint64, quint64>> identity;
    std::atomic<quint64> nextKey{0};

    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;

    bool cancelled() const { return cancel.isCancelled(); }
    State stateOf(qsizetype i) const { return state[size_t(i)].load(std::memory_order_acquire); }
    // A file's final state is set once; its key is written before it.
    void settle(qsizetype i, State s, const QString &k = {})
    {
        key[size_t(i)] = k;
        state[size_t(i)].store(s, std::memory_order_release);
    }
};

// Splits files of one size whose first blocks agree into sets of identical
// content, reading them side by side and dropping a file as soon as no other
// file matches it. Files that cannot be read, or change meanwhile, are left out.
void compareSideBySide(Search &search, const std::vector<qsizetype> &members, Scratch &scratch)
{
    if (search.cancelled())
        return;
    const QList<ScannedFile> &files = search.files;
    const qint64 size = files[members[0]].size;
    std::vector<std::unique_ptr<OpenFile>> open;
    std::vector<qsizetype> reps; // one per inode
    std::vector<std::pair<qsizetype, size_t>> links; // (file, index into reps)
    for (qsizetype i : members) {
        auto file = std::make_unique<OpenFile>(files[i].url, size);
        if (!file->isOpen()) {
            search.settle(i, State::unreadable);
            continue;
        }
        const auto same = std::find_if(open.begin(), open.end(),
                                       [&](const auto &other) { return other->identity() == file->identity(); });
        if (same != open.end()) {
            links.push_back({i, size_t(same - open.begin())});
            continue;
        }
        open.push_back(std::move(file));
        reps.push_back(i);
    }

    // Reused across sets: fresh megabytes for every set would cost more in
    // page faults than the comparison itself.
    auto &buffers = scratch.buffers;
    while (buffers.size() < reps.size())
        buffers.emplace_back(new char[chunkBytes + 1]);

    auto hasLinks = [&](size_t r) {
        return std::any_of(links.begin(), links.end(), [&](const auto &l) { return l.second == r; });
    };
    std::vector<std::vector<size_t>> classes;
    if (reps.size() > 1 || !links.empty()) {
        classes.emplace_back(reps.size());
        std::iota(classes[0].begin(), classes[0].end(), size_t(0));
    } else if (reps.size() == 1) {
        search.settle(reps[0], State::unique);
    }

    for (qint64 offset = 0; offset < size && !classes.empty(); offset += chunkBytes) {
        const qint64 count = std::min(chunkBytes, size - offset);
        std::vector<std::vector<size_t>> refined;
        for (const auto &members : classes) {
            std::vector<std::vector<size_t>> split;
            for (size_t r : members) {
                if (search.cancelled())
                    return;
                // The last chunk also shows that the file ends where it should.
                const bool read = offset + count == size ? open[r]->readRest(buffers[r].get(), count)
                                                         : open[r]->readExactly(buffers[r].get(), count);
                if (!read) {
                    search.settle(reps[r], State::unreadable);
                    continue;
                }
                auto match = std::find_if(split.begin(), split.end(), [&](const auto &set) {
                    return std::memcmp(buffers[set[0]].get(), buffers[r].get(), size_t(count)) == 0;
                });
                if (match == split.end())
                    split.push_back({r});
                else
                    match->push_back(r);
            }
            for (auto &set : split) {
                if (set.size() > 1 || hasLinks(set[0]))
                    refined.push_back(std::move(set));
                else
                    search.settle(reps[set[0]], State::unique);
            }
        }
        classes = std::move(refined);
    }

    std::vector<std::pair<State, QString>> outcome(reps.size(), {State::pending, QString()});
    for (const auto &members : classes) {
        const QString id = QStringLiteral("=%1").arg(search.nextKey.fetch_add(1));
        for (size_t r : members)
            outcome[r] = open[r]->unchangedSinceOpened() ? std::make_pair(State::hashed, id)
                                                         : std::make_pair(State::unreadable, QString());
    }
    for (const auto &[link, r] : links) {
        // A link shares its file's fate, also when that file failed mid-read.
        if (outcome[r].first != State::pending)
            search.settle(link, outcome[r].first, outcome[r].second);
        else if (search.stateOf(reps[r]) == State::unreadable)
            search.settle(link, State::unreadable);
    }
    for (size_t r = 0; r < reps.size(); ++r) {
        if (outcome[r].first != State::pending)
            search.settle(reps[r], outcome[r].first, outcome[r].second);
    }
}

void hashWhole(Search &search, qsizetype i, const std::vector<qsizetype> &links)
{
    if (search.cancelled())
        return;
    const auto result = Sha256::file(search.files[i].url, -1, search.files[i].size, [&] { return search.cancelled(); });
    if (!result && search.cancelled())
        return;
    const State s = result ? State::hashed : State::unreadable;
    const QString k = result ? result->hex : QString();
    for (qsizetype link : links)
        search.settle(link, s, k);
    search.settle(i, s, k);
}

void run(Search &search)
{
    const QList<ScannedFile> &files = search.files;
    // A few small files of one size are compared byte by byte at once: no
    // digest to compute and no second open. Other small files are hashed
    // whole at once: reading a few more kilobytes of a file already open
    // costs less than opening it again. Larger ones give their first block.
    std::vector<const std::vector<qsizetype> *> compared;
    std::vector<qsizetype> candidates;
    qint64 bytes = 0;
    for (const auto &group : search.groups) {
        const qint64 size = files[group[0]].size;
        if (size <= wholeBytes && group.size() <= maxCompared)
            compared.push_back(&group);
        else
            candidates.insert(candidates.end(), group.begin(), group.end());
        bytes += qint64(group.size()) * (size <= wholeBytes ? size : prefixBytes);
    }

    runParallel(compared.size() + candidates.size(), threadsFor(bytes), [&](size_t k, Scratch &scratch) {
        if (k < compared.size()) {
            compareSideBySide(search, *compared[k], scratch);
            return;
        }
        const qsizetype i = candidates[k - compared.size()];
        if (search.cancelled())
            return;
        const qint64 size = files[i].size;
        OpenFile file(files[i].url, size);
        if (!file.isOpen()) {
            search.settle(i, State::unreadable);
            return;
        }
        search.identity[size_t(i)] = file.identity();
        char bytes[wholeBytes + 1];
        if (size <= wholeBytes) {
            if (file.readWhole(bytes))
                search.settle(i, State::hashed, Sha256::hex(bytes, size));
            else
                search.settle(i, State::unreadable);
        } else if (file.readExactly(bytes, prefixBytes)) {
            search.prefix[size_t(i)] = Sha256::hex(bytes, prefixBytes);
        } else {
            search.settle(i, State::unreadable);
        }
    });
    if (search.cancelled())
        return;

    // The rest of the files only where the first blocks agree.
    std::vector<std::vector<qsizetype>> toCompare;
    std::vector<std::pair<qsizetype, std::vector<qsizetype>>> toHash; // (file, its hard links)
    for (const auto &group : search.groups) {
        QHash<QString, std::vector<qsizetype>> byPrefix;
        for (qsizetype i : group) {
            if (!search.prefix[size_t(i)].isEmpty())
                byPrefix[search.prefix[size_t(i)]].push_back(i);
        }
        for (const auto &members : std::as_const(byPrefix)) {
            if (members.size() == 1) {
                search.settle(members[0], State::unique);
            } else if (members.size() <= maxCompared) {
                toCompare.push_back(members);
            } else {
                // Hard links to one file share its digest: one read per inode.
                QHash<std::pair<quint64, quint64>, size_t> firstOfInode;
                for (qsizetype i : members) {
                    const auto it = firstOfInode.constFind(search.identity[size_t(i)]);
                    if (it == firstOfInode.cend()) {
                        firstOfInode.insert(search.identity[size_t(i)], toHash.size());
                        toHash.push_back({i, {}});
                    } else {
                        toHash[*it].second.push_back(i);
                    }
                }
            }
        }
    }
    // Largest first, so the threads finish together.
    std::stable_sort(toCompare.begin(), toCompare.end(), [&](const auto &a, const auto &b) {
        return files[a[0]].size * qint64(a.size()) > files[b[0]].size * qint64(b.size());
    });
    std::stable_sort(toHash.begin(), toHash.end(),
                     [&](const auto &a, const auto &b) { return files[a.first].size > files[b.first].size; });
    qint64 restBytes = 0;
    for (const auto &members : toCompare)
        restBytes += files[members[0]].size * qint64(members.size());
    for (const auto &[i, links] : toHash)
        restBytes += files[i].size;
    runParallel(toCompare.size() + toHash.size(), threadsFor(restBytes), [&](size_t k, Scratch &scratch) {
        if (k < toCompare.size())
            compareSideBySide(search, toCompare[k], scratch);
        else
            hashWhole(search, toHash[k - toCompare.size()].first, toHash[k - toCompare.size()].second);
    });
}

// The duplicates of every size group whose files are all settled.
QHash<QString, QString> collect(const Search &search)
{
    QHash<QString, QString> result;
    for (const auto &group : search.groups) {
        if (std::any_of(group.begin(), group.end(), [&](qsizetype i) { return search.stateOf(i) == State::pending; }))
            continue;
        std::vector<QString> order;
        QHash<QString, QList<ScannedFile>> byKey;
        for (qsizetype i : group) {
            if (search.stateOf(i) != State::hashed)
                continue;
            const QString &k = search.key[size_t(i)];
            auto &list = byKey[k];
            if (list.isEmpty())
                order.push_back(k);
            list.append(search.files[i]);
        }
        for (const QString &k : order) {
            const QList<ScannedFile> &copies = byKey[k];
            if (copies.size() < 2)
                continue;
            const ScannedFile best = DuplicateFinder::keeper(copies);
            for (const ScannedFile &copy : copies) {
                if (copy.url != best.url)
                    result.insert(copy.url, best.name);
            }
        }
    }
    return result;
}

} // namespace

namespace DuplicateFinder {

ScannedFile keeper(const QList<ScannedFile> &copies)
{
    Q_ASSERT(!copies.isEmpty());
    QSet<QString> stems;
    for (const ScannedFile &copy : copies)
        stems.insert(stemOf(copy.name).toLower());

    auto rank = [&](const ScannedFile &file) {
        const std::optional<QDateTime> &date = file.created ? file.created : file.modified;
        return Rank{isVersionCopy(file, stems), Text::graphemeCount(file.name),
                    date ? date->toMSecsSinceEpoch() : std::numeric_limits<qint64>::max(), &file.url};
    };
    qsizetype best = 0;
    Rank bestRank = rank(copies[0]);
    for (qsizetype i = 1; i < copies.size(); ++i) {
        const Rank candidate = rank(copies[i]);
        if (better(candidate, bestRank)) {
            best = i;
            bestRank = candidate;
        }
    }
    return copies[best];
}

QHash<QString, QString> find(const QList<ScannedFile> &files, const CancelToken &cancel)
{
    auto search = std::make_shared<Search>(files, cancel);

    // Only files sharing their exact size with another can be copies.
    std::map<qint64, std::vector<qsizetype>> bySize;
    for (qsizetype i = 0; i < files.size(); ++i) {
        if (files[i].size > 0)
            bySize[files[i].size].push_back(i);
    }
    for (auto &[size, members] : bySize) {
        if (members.size() > 1)
            search->groups.push_back(std::move(members));
    }
    if (search->groups.empty() || cancel.isCancelled())
        return {};

    const size_t n = size_t(files.size());
    search->state.reset(new std::atomic<State>[n]);
    for (size_t i = 0; i < n; ++i)
        search->state[i].store(State::pending, std::memory_order_relaxed);
    search->key.resize(n);
    search->prefix.resize(n);
    search->identity.resize(n);

    // A few megabytes are searched here, without a thread: a cancel waits
    // at most for one read of a megabyte.
    qint64 bytes = 0;
    for (const auto &group : search->groups)
        bytes += files[group[0]].size * qint64(group.size());
    if (bytes <= oneThreadBytes) {
        run(*search);
        return collect(*search);
    }

    // The readers own a share of the search: when the caller cancels, it
    // returns what is settled without waiting for reads in flight.
    auto work = [search] {
        run(*search);
        std::lock_guard lock(search->mutex);
        search->done = true;
        search->finished.notify_all();
    };
    try {
        std::thread(work).detach();
    } catch (const std::system_error &) {
        work(); // no thread to be had: search here, still cancellable
    }

    std::unique_lock lock(search->mutex);
    while (!search->done && !cancel.isCancelled())
        search->finished.wait_for(lock, std::chrono::milliseconds(5));
    lock.unlock();
    return collect(*search);
}

}
