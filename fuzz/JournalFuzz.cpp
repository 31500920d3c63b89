// The undo journal and its intent log, as History and every start read them:
// input = journal JSON, NUL, intent log lines, NUL, bits that decide what the
// disk holds when the log's last step is settled.

#include "FuzzSupport.h"

#include "Models/UndoModels.h"
#include "Services/JournalLog.h"

#include <cerrno>
#include <sys/stat.h>

namespace {

// A disk that answers from a hash of each name, so folding looks at the disk
// as it would without touching one. Nothing is real: descriptors are made up
// and every change "succeeds" or fails by the same bits.
class HashedDisk final : public FileSystem
{
public:
    explicit HashedDisk(quint8 bits) : m_bits(bits) {}

    int open(int, const QByteArray &name, int, mode_t) override { return has(name, 1) ? 1000 : -ENOENT; }
    void close(int) override {}
    int stat(int, const QByteArray &name, Stat *out) override
    {
        if (!has(name, 2))
            return -ENOENT;
        out->device = 1;
        out->inode = ino_t(hash(name) % 3);
        out->mode = has(name, 4) ? S_IFDIR : S_IFREG;
        out->links = 1;
        return 0;
    }
    int renameNoReplace(int, const QByteArray &, int, const QByteArray &to) override { return change(to); }
    int link(int, const QByteArray &, int, const QByteArray &to) override { return change(to); }
    int unlink(int, const QByteArray &name) override { return change(name); }
    int mkdir(int, const QByteArray &name, mode_t) override { return change(name); }
    int rmdir(int, const QByteArray &name) override { return change(name); }
    int write(int, const QByteArray &) override { return 0; }
    int fsync(int) override { return 0; }
    int replace(int, const QByteArray &, int, const QByteArray &to) override { return change(to); }
    QByteArray realPath(const QByteArray &) override { return {}; }
    int list(const QByteArray &path, QList<QByteArray> *names) override
    {
        if (has(path, 8))
            names->append(path.mid(path.lastIndexOf('/') + 1));
        return 0;
    }
    int read(const QByteArray &, QByteArray *, qint64) override { return -ENOENT; }
    int tryLock(int) override { return 0; }
    bool caseInsensitive(const QByteArray &path) override { return has(path, 16); }

private:
    size_t hash(const QByteArray &name) const { return qHash(name, m_bits); }
    bool has(const QByteArray &name, quint8 bit) const { return (hash(name) ^ m_bits) & bit; }
    int change(const QByteArray &name) const { return has(name, 32) ? 0 : -EEXIST; }

    quint8 m_bits;
};

}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::startApp(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz::Bytes in(data, size);
    const QByteArray journal = in.until('\0');
    const QByteArray intent = in.until('\0');
    HashedDisk disk(in.byte());

    const auto batch = UndoJournal::decode(journal);
    const auto records = JournalLog::decode(intent);
    if (!batch)
        return 0;

    // A journal that was read can be written and read again. (Text that
    // UTF-8 can't hold, a lone surrogate, is written as U+FFFD: the first
    // write may change it, later ones don't.)
    const auto again = UndoJournal::decode(UndoJournal::encode(*batch));
    Fuzz::expect(again.has_value(), "a journal that was read can be read again once written");
    const auto third = UndoJournal::decode(UndoJournal::encode(*again));
    Fuzz::expect(third && *third == *again, "a journal reads back as it was written");

    // As the store reconciles: only a journal and a log that stay inside
    // their folder are folded.
    if (UndoJournal::pathProblem(*batch) || JournalLog::pathProblem(records, batch->sourceFolderPath))
        return 0;
    const UndoBatch folded = JournalLog::fold(*batch, records, disk);
    Fuzz::expect(!UndoJournal::pathProblem(folded), "a folded journal stays inside its folder");
    Fuzz::expect(UndoJournal::decode(UndoJournal::encode(folded)).has_value(), "a folded journal can be read again");
    return 0;
}
