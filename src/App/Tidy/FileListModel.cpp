#include "App/Tidy/FileListModel.h"

#include "App/Shell/AppModels.h"
#include "App/Shell/PlatformWords.h"
#include "App/Common/QuickFinderKeys.h"
#include "App/Tidy/ScanScreenModel.h"
#include "App/Shell/SessionWatch.h"
#include "Platform/FileRevealer.h"
#include "Platform/Text.h"
#include "Platform/ThreadPriority.h"
#include "State/Session.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>
#include <numeric>
#include <optional>
#include <thread>
#include <vector>

namespace {

QString lastComponent(QString path)
{
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}
}

FileListModel::FileListModel(QObject *parent)
    : KeyedListModel(parent)
{
    if (AppModels *models = AppModels::current())
        m_revealer = models->fileRevealer();
}

void FileListModel::setSession(Session *session)
{
    if (!watchSession(m_session, session, this))
        return;
    if (m_session) {
        connect(m_session, &Session::listedFilterChanged, this, &FileListModel::update);
        connect(m_session, &Session::summaryChanged, this, [this] {
            m_stale = true;
            update();
        });
        connect(m_session, &Session::answersChanged, this, &FileListModel::textsChanged);
    }
    m_stale = true;
    emit sessionChanged();
    update();
}

// The rows are worked out once for each group of each scan. A closed sheet
// keeps its last rows, so the list doesn't empty while it fades out, and
// opening the same group again finds them ready. A sheet that opens on new
// rows starts from an empty list: nothing of the old one is on screen, and
// matching thousands of rows one by one would only hold up the first frame.
void FileListModel::update()
{
    if (!m_session || !m_session->listedFilter()) {
        m_open = false;
        return;
    }
    const bool opening = !m_open;
    m_open = true;
    if (m_filter == m_session->listedFilter() && !m_stale)
        return;
    m_filter = m_session->listedFilter();
    m_stale = false;
    const auto &summary = m_session->summary();
    QList<FileListRow> next = summary ? rows(*m_filter, *summary) : QList<FileListRow>();
    if (opening) {
        // The old rows may be the last hold on a past scan's texts: freeing
        // thousands of them is left to another thread.
        if (QList<FileListRow> old = takeRows(); !old.isEmpty())
            ThreadPriority::dropElsewhere(std::move(old));
    }
    setRows(std::move(next));
    emit textsChanged();
}

QList<FileListRow> FileListModel::rows(const PreviewFilter &filter, const ScanSummary &summary)
{
    // The matching files first, without copying them: each with its place,
    // one per distinct place text.
    struct Listed {
        const ScannedFile *file;
        qsizetype place;
        // Where the name's quick key lies in `quick`, or its collation key in
        // `collated` (length -1).
        qsizetype keyAt;
        qsizetype keyLength;
    };
    std::vector<Listed> listed;
    qsizetype scanned = 0;
    for (const FolderScan &folder : summary.folders)
        scanned += folder.files.size();
    listed.reserve(size_t(scanned));
    QList<QString> places;
    QHash<QString, qsizetype> placeOf;
    for (const FolderScan &folder : summary.folders) {
        const QString root = QDir::cleanPath(folder.url);
        const QString rootName = lastComponent(folder.url);
        // The files of one folder come together: its place is looked up once.
        QStringView lastParent;
        qsizetype place = -1;
        for (const ScannedFile &file : folder.files) {
            if (!filter.selects(file))
                continue;
            const QStringView parent = QStringView(file.url).left(file.url.lastIndexOf(QLatin1Char('/')));
            if (place < 0 || parent != lastParent) {
                const QString clean = QDir::cleanPath(parent.toString());
                const QString text = rootName + (clean.startsWith(root) ? clean.mid(root.size()) : QString());
                place = placeOf.value(text, places.size());
                if (place == places.size()) {
                    placeOf.insert(text, place);
                    places.append(text);
                }
                lastParent = parent;
            }
            listed.push_back({&file, place, 0, 0});
        }
    }

    // Places are few: their ranks come from the collator, equal ranks for
    // texts it finds equal.
    std::vector<qsizetype> placeRank(size_t(places.size()));
    {
        const Text::FinderOrder order;
        std::vector<std::pair<QCollatorSortKey, qsizetype>> keyed;
        keyed.reserve(size_t(places.size()));
        for (qsizetype i = 0; i < places.size(); ++i)
            keyed.emplace_back(order.key(places.at(i)), i);
        std::sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first.compare(b.first) < 0; });
        qsizetype rank = 0;
        for (size_t i = 0; i < keyed.size(); ++i) {
            if (i > 0 && keyed[i].first.compare(keyed[i - 1].first) != 0)
                ++rank;
            placeRank[size_t(keyed[i].second)] = rank;
        }
    }

    // Names: a quick key for the ordinary ones, the collator's key for the
    // rest, made on a few threads when there are many, each with its own
    // collator.
    const QuickFinderKeys quickKeys;
    std::string quick;
    qsizetype nameLength = 0;
    for (const Listed &entry : listed)
        nameLength += entry.file->name.size();
    // A key is at most three bytes for each character (a lone digit).
    quick.reserve(size_t(nameLength) * 3);
    std::vector<qsizetype> needCollator;
    for (Listed &entry : listed) {
        const size_t at = quick.size();
        if (quickKeys.append(entry.file->name, quick)) {
            entry.keyAt = qsizetype(at);
            entry.keyLength = qsizetype(quick.size() - at);
        } else {
            entry.keyAt = qsizetype(needCollator.size());
            entry.keyLength = -1;
            needCollator.push_back(qsizetype(&entry - listed.data()));
        }
    }
    // A quick key and a collation key can't be compared with each other, and
    // names are only compared within their place: where one name of a place
    // needs the collator, every name there gets its key, made with the others
    // on the threads below rather than one at a time while sorting.
    if (!needCollator.empty()) {
        std::vector<char> collatedPlace(size_t(places.size()), 0);
        for (const Listed &entry : listed)
            collatedPlace[size_t(entry.place)] |= entry.keyLength < 0;
        for (Listed &entry : listed) {
            if (entry.keyLength >= 0 && collatedPlace[size_t(entry.place)]) {
                entry.keyAt = qsizetype(needCollator.size());
                entry.keyLength = -1;
                needCollator.push_back(qsizetype(&entry - listed.data()));
            }
        }
    }
    std::vector<std::optional<QCollatorSortKey>> collated(needCollator.size());
    const auto makeKeys = [&](size_t from, size_t to) {
        const Text::FinderOrder order;
        for (size_t i = from; i < to; ++i)
            collated[i].emplace(order.key(listed[size_t(needCollator[i])].file->name));
    };
    // This thread waits for the helpers: no more of them than there are idle
    // cores, or on a busy desktop the list waits for one to get a core.
    const size_t perThread = 2000;
    size_t threads =
        std::clamp<size_t>(collated.size() / perThread, 1, std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4));
    if (threads > 1)
        threads = std::min(threads, size_t(1 + ThreadPriority::idleCores()));
    {
        std::vector<std::jthread> helpers;
        const size_t chunk = (collated.size() + threads - 1) / threads;
        for (size_t t = 1; t < threads; ++t)
            helpers.emplace_back(makeKeys, t * chunk, std::min(collated.size(), (t + 1) * chunk));
        makeKeys(0, std::min(collated.size(), chunk));
    }

    const auto compareNames = [&](const Listed &a, const Listed &b) {
        if (a.keyLength >= 0 && b.keyLength >= 0)
            return QuickFinderKeys::compare(std::string_view(quick).substr(size_t(a.keyAt), size_t(a.keyLength)),
                                            std::string_view(quick).substr(size_t(b.keyAt), size_t(b.keyLength)));
        return collated[size_t(a.keyAt)]->compare(*collated[size_t(b.keyAt)]);
    };

    // A stable sort keeps the scan's order where the collator sees no
    // difference. Two places that differ as texts are ordered by their
    // ranks alone, their names aside.
    std::vector<quint32> sorted(listed.size());
    std::iota(sorted.begin(), sorted.end(), 0);
    std::stable_sort(sorted.begin(), sorted.end(), [&](quint32 x, quint32 y) {
        const Listed &a = listed[size_t(x)];
        const Listed &b = listed[size_t(y)];
        if (a.place != b.place)
            return placeRank[size_t(a.place)] < placeRank[size_t(b.place)];
        return compareNames(a, b) < 0;
    });

    QList<FileListRow> rows;
    rows.reserve(qsizetype(listed.size()));
    for (const quint32 i : sorted) {
        const Listed &entry = listed[size_t(i)];
        rows.append({entry.file->url, entry.file->name, places.at(entry.place), ScanScreenModel::kindSymbol(entry.file->kind)});
    }
    return rows;
}

QString FileListModel::title() const
{
    return m_filter ? m_filter->title() : QString();
}

QString FileListModel::countText() const
{
    return count() == 1 ? tr("1 file. Nothing has been renamed or moved.")
                        : tr("%1 files. Nothing has been renamed or moved.").arg(count());
}

bool FileListModel::allAnswered() const
{
    if (!m_session)
        return false;
    const StyleAnswers &answers = m_session->answers();
    return answers.purpose && answers.thinking && answers.finding;
}

QString FileListModel::planTitle() const
{
    return allAnswered() ? tr("See new names in the preview") : tr("Plan new names for these");
}

bool FileListModel::showsQuestionsNote() const
{
    return !allAnswered();
}

QHash<int, QByteArray> FileListModel::roleNames() const
{
    return {{Url, "url"}, {Name, "name"}, {Place, "place"}, {Symbol, "symbol"}, {SpokenName, "spokenName"},
            {RevealName, "revealName"}};
}

QVariant FileListModel::roleData(const FileListRow &row, int role) const
{
    switch (role) {
    case Url: return row.url;
    case Qt::DisplayRole:
    case Name: return row.name;
    case Place: return row.place;
    case Symbol: return row.symbol;
    case SpokenName: return tr("%1, in %2").arg(row.name, row.place);
    case RevealName: return PlatformWords().showFileInFileManager(row.name);
    }
    return {};
}

void FileListModel::showInFolder(int row)
{
    if (m_revealer && row >= 0 && row < count())
        m_revealer->reveal(at(row).url);
}

void FileListModel::plan()
{
    if (!m_session || !m_filter || !canPlan())
        return;
    const PreviewFilter filter = *m_filter;
    m_session->closeFileList();
    m_session->showInPreview(filter);
}

void FileListModel::close()
{
    if (m_session)
        m_session->closeFileList();
}
