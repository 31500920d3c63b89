#include "Services/DuplicateFinder.h"

#include "Platform/Sha256.h"
#include "Platform/Text.h"
#include "Services/FileScanner.h"

#include <QSet>

#include <algorithm>
#include <atomic>
#include <limits>
#include <map>
#include <thread>
#include <vector>

namespace {

// Files that differ usually differ in their first block: hashing it first
// spares reading most same-size files that are not copies.
constexpr qint64 prefixBytes = 4096;

int workerCount()
{
    const unsigned cores = std::thread::hardware_concurrency();
    return int(std::clamp(cores, 1u, 8u));
}

// Runs job(0) .. job(count - 1) on a few threads; reading from several
// threads keeps both the disk queue and the SHA units busy.
template <typename Job>
void runParallel(size_t count, const Job &job)
{
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next.fetch_add(1); i < count; i = next.fetch_add(1))
            job(i);
    };
    const size_t threads = std::min<size_t>(size_t(workerCount()), count);
    std::vector<std::thread> pool;
    for (size_t t = 1; t < threads; ++t)
        pool.emplace_back(work);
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

enum class State : char { pending, unreadable, unique, hashed };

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
    const auto cancelled = [&cancel] { return cancel.isCancelled(); };

    // Only files sharing their exact size with another can be copies.
    std::vector<std::vector<qsizetype>> groups;
    {
        std::map<qint64, std::vector<qsizetype>> bySize;
        for (qsizetype i = 0; i < files.size(); ++i) {
            if (files[i].size > 0)
                bySize[files[i].size].push_back(i);
        }
        for (auto &[size, members] : bySize) {
            if (members.size() > 1)
                groups.push_back(std::move(members));
        }
    }

    std::vector<qsizetype> candidates;
    for (const auto &group : groups)
        candidates.insert(candidates.end(), group.begin(), group.end());

    const size_t n = size_t(files.size());
    std::vector<State> state(n, State::pending);
    std::vector<QString> digest(n);
    std::vector<std::pair<quint64, quint64>> identity(n);

    auto hashInto = [&](qsizetype i, qint64 limit) -> std::optional<Sha256::FileDigest> {
        if (cancelled())
            return std::nullopt;
        auto result = Sha256::file(files[i].url, limit, files[i].size, cancelled);
        if (!result && !cancelled())
            state[size_t(i)] = State::unreadable;
        return result;
    };

    // First block of every candidate; for small files that is the whole file.
    std::vector<QString> prefix(n);
    runParallel(candidates.size(), [&](size_t k) {
        const qsizetype i = candidates[k];
        const auto result = hashInto(i, prefixBytes);
        if (!result)
            return;
        identity[size_t(i)] = {result->device, result->inode};
        if (files[i].size <= prefixBytes) {
            digest[size_t(i)] = result->hex;
            state[size_t(i)] = State::hashed;
        } else {
            prefix[size_t(i)] = result->hex;
        }
    });

    // Whole files only where the first blocks agree, and one read per inode:
    // hard links to one file share its digest.
    std::vector<qsizetype> toHash;
    std::vector<std::pair<qsizetype, qsizetype>> sameInode; // (link, the one hashed)
    for (const auto &group : groups) {
        QHash<QString, std::vector<qsizetype>> byPrefix;
        for (qsizetype i : group) {
            if (!prefix[size_t(i)].isEmpty())
                byPrefix[prefix[size_t(i)]].push_back(i);
        }
        for (const auto &members : std::as_const(byPrefix)) {
            if (members.size() == 1) {
                state[size_t(members[0])] = State::unique;
                continue;
            }
            QHash<std::pair<quint64, quint64>, qsizetype> firstOfInode;
            for (qsizetype i : members) {
                const auto it = firstOfInode.constFind(identity[size_t(i)]);
                if (it == firstOfInode.cend()) {
                    firstOfInode.insert(identity[size_t(i)], i);
                    toHash.push_back(i);
                } else {
                    sameInode.push_back({i, *it});
                }
            }
        }
    }
    std::stable_sort(toHash.begin(), toHash.end(),
                     [&](qsizetype a, qsizetype b) { return files[a].size > files[b].size; });
    runParallel(toHash.size(), [&](size_t k) {
        const qsizetype i = toHash[k];
        if (const auto result = hashInto(i, -1)) {
            digest[size_t(i)] = result->hex;
            state[size_t(i)] = State::hashed;
        }
    });
    for (const auto &[link, hashed] : sameInode) {
        state[size_t(link)] = state[size_t(hashed)];
        digest[size_t(link)] = digest[size_t(hashed)];
    }

    // A group with any file left pending (cancelled) contributes nothing.
    QHash<QString, QString> result;
    for (const auto &group : groups) {
        if (std::any_of(group.begin(), group.end(), [&](qsizetype i) { return state[size_t(i)] == State::pending; }))
            continue;
        std::vector<QString> order;
        QHash<QString, QList<ScannedFile>> byDigest;
        for (qsizetype i : group) {
            if (state[size_t(i)] != State::hashed)
                continue;
            auto &list = byDigest[digest[size_t(i)]];
            if (list.isEmpty())
                order.push_back(digest[size_t(i)]);
            list.append(files[i]);
        }
        for (const QString &key : order) {
            const QList<ScannedFile> &copies = byDigest[key];
            if (copies.size() < 2)
                continue;
            const ScannedFile best = keeper(copies);
            for (const ScannedFile &copy : copies) {
                if (copy.url != best.url)
                    result.insert(copy.url, best.name);
            }
        }
    }
    return result;
}

}
