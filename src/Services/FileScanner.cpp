/*
 * Walks a folder and turns it into a sorted list of file records with kinds, name flags, counts
 * and a score reading. scan() runs the walk on the calling thread and passes each file to Judging,
 * which groups files into batches and has worker threads, or the caller itself for small folders,
 * fill in the flags and build sort keys. Once finish() has joined the workers, scan() sorts by
 * those keys and moves the records into the result. The name tests share one path: copy marks come
 * off, then the extension, then counters and copy words, and the rest is matched against the
 * patterns.
 */
#include "Services/FileScanner.h"

#include "Platform/Text.h"
#include "Platform/ThreadPriority.h"
#include "Services/CopyMarks.h"
#include "Services/MessScore.h"

#include <QRegularExpression>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace FileScanner {
namespace {

// Other white space, such as a line break or a no-break space, stays in place.
QString trimSpacesAndTabs(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (start < end && blank(text[start]))
        ++start;
    while (end > start && blank(text[end - 1]))
        --end;
    return (start == 0 && end == text.size()) ? text : text.mid(start, end - start);
}

// Any-of tests: whichever pattern would match first, the answer is the same,
// so each list is one alternation searched once.
QRegularExpression anyOf(const QStringList &patterns)
{
    QStringList groups;
    // Each pattern gets its own group, so that an alternation inside it can't spill over into its
    // neighbours.
    for (const QString &p : patterns)
        groups.append(QStringLiteral("(?:") + p + QLatin1Char(')'));
    return Text::pattern(groups.join(QLatin1Char('|')), true);
}

const QRegularExpression &defaultNamePattern()
{
    // Workers may arrive here together on first use; the language makes them wait until one of
    // them has built the static. Most patterns are anchored at both ends: DSC_0042 is a default
    // name, "DSC_0042 beach" is not. The last one takes stems of digits and separators alone, such
    // as 2024-01-05.
    static const QRegularExpression re = anyOf({
        QStringLiteral(R"(^(IMG|DSC|DSCF|DSCN|PXL|MVIMG|VID|MOV|GOPR|GX|P)[_-]?\d{3,}([_-]\d+)*(~\d+)?$)"),
        QStringLiteral(R"(^\d{8}[_-]\d{6}$)"),
        QStringLiteral(R"(^Scan(ned)?([ _-]?(Document|Dokument))?([ _-]?\d.*)?$)"),
        QStringLiteral(
            R"(^(Screenshot|Screen Shot|Screen Recording|Bildschirmfoto|Bildschirmaufnahme)( \d.*|\s?\(?\d*\)?)$)"),
        QStringLiteral(R"(^WhatsApp (Image|Video|Audio)\b)"),
        QStringLiteral(R"(^(Untitled|Unbenannt|Unnamed|Sans titre)\b)"),
        QStringLiteral(R"(^(document|dokument|download|downloads|image|img|file|datei|photo|foto|picture|bild|)"
                       R"(attachment|anhang|export|new document)([ _-]?\d+)?$)"),
        QStringLiteral(R"(^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$)"),
        QStringLiteral(R"(^[0-9a-f]{24,}$)"),
        QStringLiteral(R"(^[\d _.-]+$)"),
    });
    return re;
}

const QRegularExpression &versionNamePattern()
{
    // The words need a separator in front and a separator or the end behind: "report-new" matches,
    // "report-newsletter" doesn't. A new pattern here also needs a word in the needles of
    // versionStem(), or it is never tried.
    static const QRegularExpression re = anyOf({
        QStringLiteral(R"([ _.-](final|copy|kopie|neu|new)([ _.-]|$))"),
        QStringLiteral(R"(final.*final)"),
        QStringLiteral(R"(^(copy of|kopie von) )"),
        QStringLiteral(R"(\(\d+\)$)"),
        QStringLiteral(R"( copy( \d+)?$)"),
    });
    return re;
}

QString removeFirstMatch(const QString &text, const QRegularExpression &re)
{
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return text;
    QString out = text;
    out.remove(m.capturedStart(), m.capturedLength());
    return out;
}

} // namespace

// Entries in this list and the three below must be lower case without a dot, because kind()
// compares them with a lowercased name or extension.
const QStringList &installerExtensions()
{
    // Disk images are downloaded on Linux too; the rest are Linux packages.
    static const QStringList list = {
        QStringLiteral("dmg"),      QStringLiteral("pkg"),     QStringLiteral("iso"),
        QStringLiteral("deb"),      QStringLiteral("rpm"),     QStringLiteral("appimage"),
        QStringLiteral("flatpak"),  QStringLiteral("flatpakref"), QStringLiteral("snap"),
        QStringLiteral("run"),
    };
    return list;
}

const QStringList &documentExtensions()
{
    static const QStringList list = {
        QStringLiteral("doc"), QStringLiteral("docx"), QStringLiteral("pages"),   QStringLiteral("txt"),
        QStringLiteral("rtf"), QStringLiteral("md"),   QStringLiteral("odt"),     QStringLiteral("xls"),
        QStringLiteral("xlsx"), QStringLiteral("numbers"), QStringLiteral("csv"), QStringLiteral("ppt"),
        QStringLiteral("pptx"), QStringLiteral("key"), QStringLiteral("odp"),     QStringLiteral("ods"),
    };
    return list;
}

const QStringList &invoiceWords()
{
    static const QStringList list = {QStringLiteral("invoice"), QStringLiteral("rechnung"), QStringLiteral("receipt"),
                                     QStringLiteral("beleg"),   QStringLiteral("quittung"), QStringLiteral("bill")};
    return list;
}

const QStringList &screenshotPrefixes()
{
    static const QStringList list = {QStringLiteral("screenshot"), QStringLiteral("screen shot"),
                                     QStringLiteral("bildschirmfoto")};
    return list;
}

QString pathExtension(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Covers both a missing dot (-1) and a leading one (0), so .bashrc has no extension.
    if (dot <= 0)
        return {};
    return name.mid(dot + 1);
}

QString nfcStem(const QString &name)
{
    // Composed form comes first, so that an accented letter stored as letter plus accent reads the
    // same as the single character.
    const QString normal = Text::nfc(name);
    const qsizetype dot = normal.lastIndexOf(QLatin1Char('.'));
    // Only the last extension goes: a.tar.gz becomes a.tar, and .bashrc stays whole.
    const QString stem = dot > 0 ? normal.left(dot) : normal;
    return trimSpacesAndTabs(stem.isEmpty() ? normal : stem);
}


namespace {

// The order matters: the counter goes first, so "Notes copy (2)" becomes "Notes copy" and then
// "Notes". Each kind of suffix is taken off at most once.
QString baseOfStem(const QString &stem)
{
    static const QRegularExpression counter = Text::pattern(QStringLiteral(R"(\s?\(\d+\)$)"), true);
    static const QRegularExpression copy = Text::pattern(QStringLiteral(R"( copy( \d+)?$)"), true);
    static const QRegularExpression kopie = Text::pattern(QStringLiteral(R"( Kopie( \d+)?$)"), true);
    // Each suffix pattern is anchored at the end; most stems end in a way
    // none of them can match, so look at the last character first.
    auto endsIn = [](const QString &text, QLatin1Char letter) {
        if (text.isEmpty())
            return false;
        // A digit has to pass as well, because " copy 2" and " Kopie 2" end in their number.
        const QChar last = text.back();
        return last.isDigit() || last.toCaseFolded() == letter;
    };
    QString out = stem;
    if (out.endsWith(QLatin1Char(')')))
        out = removeFirstMatch(out, counter);
    if (endsIn(out, QLatin1Char('y')))
        out = removeFirstMatch(out, copy);
    if (endsIn(out, QLatin1Char('e')))
        out = removeFirstMatch(out, kopie);
    return trimSpacesAndTabs(out);
}

// A cheap search that spares most names the regular expression. It may let too much through, but
// must not reject a stem that versionNamePattern() would match. "cop" covers "copy" and "copy of";
// "kopie" needs its own entry.
bool versionStem(const QString &stem)
{
    // Every version pattern holds one of these words or a parenthesis.
    static const QLatin1String needles[] = {QLatin1String("final"), QLatin1String("cop"), QLatin1String("kopie"),
                                            QLatin1String("neu"), QLatin1String("new"), QLatin1String("(")};
    bool possible = false;
    for (const QLatin1String &needle : needles) {
        if (stem.contains(needle, Qt::CaseInsensitive)) {
            possible = true;
            break;
        }
    }
    return possible && versionNamePattern().match(stem).hasMatch();
}

} // namespace

namespace {

// Both name flags at once. A Linux copy mark ("(another copy)", ".1") is a
// version mark, and is taken off like " copy" before the default names are tried.
struct NameFlags
{
    bool isDefault = false;
    bool isVersion = false;
};

NameFlags nameFlags(const QString &name)
{
    const QString original = CopyMarks::original(name);
    // A difference in length is the sign that a copy mark was taken off.
    const bool marked = original.size() != name.size();
    const QString stem = nfcStem(name);
    // The default-name test sees the cleaned base, while the version test sees the full stem.
    // "IMG_1234 (2).jpg" therefore gets both flags: its base IMG_1234 is a default name, and the
    // counter makes it a version.
    return {defaultNamePattern().match(baseOfStem(marked ? nfcStem(original) : stem)).hasMatch(),
            marked || versionStem(stem)};
}

} // namespace

QString baseStem(const QString &name)
{
    return baseOfStem(nfcStem(CopyMarks::original(name)));
}

bool hasDefaultName(const QString &name)
{
    return nameFlags(name).isDefault;
}

bool isVersionName(const QString &name)
{
    return nameFlags(name).isVersion;
}

// The first matching test wins, so the order sets the priority. A picture named after an invoice
// stays a photo or screenshot, and rechnung_03.pdf is an invoice because the words are tried
// before the PDF type.
FileKind kind(const QString &name, const std::optional<FileTypes::ContentType> &contentType)
{
    using FileTypes::ContentType;
    // A copy is of the kind of its original: report.pdf.1 is a PDF.
    const QString lower = CopyMarks::withoutDownloadNumber(name).toLower();
    const QString ext = pathExtension(lower);
    // A type given by the caller outranks the one derived from the extension. With neither, every
    // conforms() test is false and only the name lists can decide.
    const std::optional<ContentType> type = contentType ? contentType : FileTypes::forExtension(ext);
    auto conforms = [&](FileTypes::Trait trait) { return type && type->conformsTo(trait); };

    if (conforms(FileTypes::image)) {
        for (const QString &prefix : screenshotPrefixes()) {
            if (lower.startsWith(prefix))
                return FileKind::screenshot;
        }
        return FileKind::photo;
    }
    if (installerExtensions().contains(ext))
        return FileKind::installer;
    for (const QString &word : invoiceWords()) {
        if (lower.contains(word))
            return FileKind::invoice;
    }
    if (conforms(FileTypes::pdf))
        return FileKind::pdf;
    if (documentExtensions().contains(ext))
        return FileKind::document;
    // Catches text, spreadsheet and presentation types whose extensions aren't in the list above.
    if (conforms(FileTypes::text) || conforms(FileTypes::spreadsheet) || conforms(FileTypes::presentation))
        return FileKind::document;
    return FileKind::other;
}

namespace {

// Names are judged and order keys built while the walk goes on: the walk
// hands over files in batches, and a few threads work on them as they come.
// A folder smaller than one batch never starts a thread.
class Judging
{
public:
    Judging(const QLocale &locale, qsizetype rootLength)
        : m_locale(locale)
        , m_rootLength(rootLength)
    {
    }
    // Destroying a joinable std::thread ends the program, so the workers are joined here even if
    // scan() is left early. After an earlier finish() this finds nothing to do.
    ~Judging() { finish(); }

    void add(ScannedFile file)
    {
        m_current->files.push_back(std::move(file));
        if (m_current->files.size() == batchSize)
            flush();
    }

    // Waits for all batches; afterwards files() and keys() are complete.
    void finish()
    {
        if (!m_current->files.empty())
            flush();
        {
            // Set under the mutex, so a worker can't test the old value and then fall asleep just
            // after the wake-up has gone out.
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_ready.notify_all();
        for (std::thread &t : m_threads)
            t.join();
        m_threads.clear();
        // Workers leave only once the queue is empty, so batches left here mean that no thread was
        // started. m_done is already set, so work() returns after the last batch instead of
        // waiting for more.
        if (m_threads.empty() && !m_queue.empty()) // nothing was big enough for threads
            work();
    }

    template <typename Visit>
    void forEach(Visit visit)
    {
        // Call this only after finish(): until then keys may be shorter than files, or still being
        // written by a worker. Batches come in the order of the walk.
        for (const auto &batch : m_batches) {
            for (size_t i = 0; i < batch->files.size(); ++i)
                visit(batch->files[i], batch->keys[i]);
        }
    }

private:
    static constexpr size_t batchSize = 1024;

    // keys[i] belongs to files[i]. A queued batch is taken by one worker, which fills it without
    // holding the lock.
    struct Batch {
        std::vector<ScannedFile> files;
        std::vector<QCollatorSortKey> keys;
    };

    void flush()
    {
        // A fresh batch replaces the full one before that is queued, so the walking thread never
        // writes to a batch a worker may hold. The unique_ptr keeps each batch at its address
        // while m_batches grows, which the raw pointers in the queue rely on.
        Batch *batch = m_current;
        m_batches.push_back(std::make_unique<Batch>());
        m_current = m_batches.back().get();
        m_current->files.reserve(batchSize);
        {
            std::lock_guard lock(m_mutex);
            m_queue.push_back(batch);
        }
        // Threads start with the second batch, when the folder is clearly big;
        // no more than the machine has idle cores for, so on a busy desktop
        // they don't queue for a core behind the others.
        if (m_threads.empty() && m_batches.size() > 2) {
            // The count above includes the new empty batch, so it first passes 2 on the second
            // flush. If no core is idle, no thread starts; later flushes ask again, and finish()
            // does the work if none ever did.
            for (int i = 0; i < std::min(3, ThreadPriority::idleCores()); ++i)
                m_threads.emplace_back([this] { work(); });
        }
        m_ready.notify_one();
    }

    void work()
    {
        // Each worker builds its own order object, so none is shared between threads.
        const Text::FinderOrder order(m_locale);
        for (;;) {
            Batch *batch = nullptr;
            {
                std::unique_lock lock(m_mutex);
                m_ready.wait(lock, [this] { return !m_queue.empty() || m_done; });
                // The wait ends with an empty queue only when m_done is set. Testing the queue
                // rather than m_done means that batches still waiting at the end are worked off
                // first.
                if (m_queue.empty())
                    return;
                batch = m_queue.front();
                m_queue.pop_front();
            }
            batch->keys.reserve(batch->files.size());
            for (ScannedFile &f : batch->files) {
                // No content type is passed, so the extension decides.
                f.kind = kind(f.name, std::nullopt);
                const NameFlags flags = nameFlags(f.name);
                f.hasDefaultName = flags.isDefault;
                f.hasMessyName = flags.isVersion;
                // Every path starts with the folder's own: the part below it
                // orders the same, with shorter keys.
                batch->keys.push_back(order.key(f.url.mid(m_rootLength)));
            }
        }
    }

    QLocale m_locale;
    qsizetype m_rootLength;
    // Must stay declared before m_current, whose initializer takes the first batch from here;
    // members are initialized in order of declaration.
    std::vector<std::unique_ptr<Batch>> m_batches = [] {
        std::vector<std::unique_ptr<Batch>> first;
        first.push_back(std::make_unique<Batch>());
        return first;
    }();
    Batch *m_current = m_batches.front().get();
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::deque<Batch *> m_queue;
    bool m_done = false;
    std::vector<std::thread> m_threads;
};

} // namespace

FolderScan scan(const QString &folder, const QLocale &locale, DirectoryWalker::FileSystem &fs)
{
    using namespace DirectoryWalker;
    FolderScan result;
    result.url = folder;

    // Trailing slashes would make the prefix length wrong. For /home/a/ the base is /home/a, 7
    // characters, and keys start at 8, just past the slash; for "/" the base is empty and keys
    // start at 1.
    QString base = folder;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    Judging judging(locale, base.size() + 1); // every file path is base + "/" + below

    qsizetype collected = 0;
    const Outcome outcome = walk(
        folder,
        [&](const Item &item) {
            switch (item.type) {
            case ItemType::symlink:
            case ItemType::package:
            case ItemType::special: return Step::skip;
            case ItemType::directory:
                // Only folders directly in the chosen one are counted, though deeper ones are
                // walked too.
                if (item.level == 1)
                    ++result.subfolderCount;
                return Step::descend;
            case ItemType::file: break;
            }
            // Tested before the file is counted: a folder with exactly fileLimit files is
            // complete, and only one file more marks the scan as truncated and ends the walk.
            if (collected >= fileLimit) {
                result.truncated = true;
                return Step::stop;
            }
            ++collected;
            ScannedFile file;
            file.url = item.path;
            file.name = item.name;
            file.depth = item.level;
            file.created = item.created;
            file.modified = item.modified;
            file.size = item.size;
            file.exactPath = item.exactPath;
            judging.add(std::move(file));
            return Step::skip;
        },
        fs);
    // Files found before or beside an error are kept; the flag only says that something may be
    // absent.
    result.unreadable = !outcome.opened || outcome.hadErrors;
    judging.finish();

    // Sorting swaps these small pointer pairs instead of whole records. They point into the
    // batches, which stay in place as long as judging lives.
    struct Entry {
        ScannedFile *file;
        const QCollatorSortKey *key;
    };
    std::vector<Entry> entries;
    entries.reserve(size_t(collected));
    judging.forEach([&](ScannedFile &f, const QCollatorSortKey &key) { entries.push_back({&f, &key}); });
    std::stable_sort(entries.begin(), entries.end(), [](const Entry &x, const Entry &y) {
        const int c = x.key->compare(*y.key);
        // Paths that the locale's order treats as equal are decided by code points, so the result
        // doesn't depend on the order in which the walk found them.
        return c != 0 ? c < 0 : Text::compareCodePoints(x.file->url, y.file->url) < 0;
    });

    result.files.reserve(qsizetype(entries.size()));
    for (const Entry &e : entries) {
        ++result.counts[e.file->kind];
        // Empties the record in its batch, so neither the entries nor forEach() can be used for
        // the files afterwards.
        result.files.append(std::move(*e.file));
    }
    // Needs the filled list, so it comes after the loop.
    result.reading = MessScore::reading(result.files);
    return result;
}

} // namespace FileScanner
