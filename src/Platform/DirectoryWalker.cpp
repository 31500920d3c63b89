#include "Platform/DirectoryWalker.h"

#include <QFile>
#include <QSet>
#include <QStringBuilder>
#include <QStringDecoder>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace DirectoryWalker {
namespace {

struct Entry {
    QByteArray name;
    unsigned char type;
};

struct Frame {
    int fd; // -1 while closed to stay under the descriptor limit
    QByteArray name; // own component, to open it again from its parent
    std::vector<Entry> entries;
    size_t next = 0;
    qint64 level;
    QString path;
    bool exact;
};

// Deep trees would hold one descriptor per level; past this many the
// shallowest ones are closed and opened again by name when the walk returns.
constexpr int maxOpenFolders = 128;

bool readEntries(int fd, std::vector<Entry> &out)
{
    const int listFd = ::dup(fd);
    if (listFd < 0)
        return false;
    DIR *dir = ::fdopendir(listFd);
    if (!dir) {
        ::close(listFd);
        return false;
    }
    bool ok = true;
    for (;;) {
        errno = 0;
        const dirent *e = ::readdir(dir);
        if (!e) {
            ok = errno == 0;
            break;
        }
        // Hidden items, "." and ".." included, are never looked at.
        if (e->d_name[0] == '.')
            continue;
        out.push_back({QByteArray(e->d_name), e->d_type});
    }
    ::closedir(dir);
    return ok;
}

bool isAscii(const QByteArray &bytes)
{
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

// The name as text, and whether that text names the file exactly.
QString decodeName(const QByteArray &bytes, bool &exact)
{
    if (isAscii(bytes)) {
        exact = true;
        return QString::fromLatin1(bytes);
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    exact = !decoder.hasError();
    return text;
}

std::optional<QDateTime> toDate(const struct statx_timestamp &t)
{
    return QDateTime::fromMSecsSinceEpoch(qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000, Qt::UTC);
}

ItemType typeOfMode(unsigned mode)
{
    switch (mode & S_IFMT) {
    case S_IFREG: return ItemType::file;
    case S_IFDIR: return ItemType::directory;
    case S_IFLNK: return ItemType::symlink;
    default: return ItemType::special;
    }
}

} // namespace

int FileSystem::openDirectory(int dirFd, const QByteArray &name)
{
    // The chosen folder itself may be reached through a link; nothing below it is.
    const int follow = dirFd == AT_FDCWD ? 0 : O_NOFOLLOW;
    return ::openat(dirFd, name.constData(), O_RDONLY | O_DIRECTORY | follow | O_CLOEXEC);
}

int FileSystem::stat(int dirFd, const QByteArray &name, struct ::statx *out)
{
    return ::statx(dirFd, name.constData(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT,
                   STATX_TYPE | STATX_SIZE | STATX_MTIME | STATX_BTIME, out);
}

FileSystem &realFileSystem()
{
    static FileSystem fs;
    return fs;
}

bool isPackageName(const QString &name)
{
    static const QSet<QString> extensions = [] {
        QSet<QString> set;
        for (const QString &ext : QStringLiteral(
                 "app bundle framework plugin kext appex xpc prefpane saver qlgenerator mdimporter component vst vst3 "
                 "mpkg photoslibrary photolibrary aplibrary imovielibrary musiclibrary tvlibrary theater pages numbers "
                 "key rtfd xcodeproj xcworkspace playground fcpbundle logicx band sparsebundle dsym docset wdgt scptd "
                 "lrlibrary lrdata")
                                      .split(QLatin1Char(' ')))
            set.insert(ext);
        return set;
    }();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0 || dot == name.size() - 1)
        return false;
    return extensions.contains(name.mid(dot + 1).toLower());
}

Outcome walk(const QString &root, const std::function<Step(const Item &)> &visit, FileSystem &fs)
{
    Outcome outcome;
    const QByteArray rootName = QFile::encodeName(root);
    const int rootFd = fs.openDirectory(AT_FDCWD, rootName);
    if (rootFd < 0)
        return outcome;

    std::vector<Frame> stack;
    stack.push_back({rootFd, rootName, {}, 0, 1, root, true});
    while (stack.back().path.size() > 1 && stack.back().path.endsWith(QLatin1Char('/')))
        stack.back().path.chop(1);
    if (stack.back().path == QLatin1String("/"))
        stack.back().path.clear();
    if (!readEntries(rootFd, stack.back().entries)) {
        ::close(rootFd);
        return outcome;
    }
    outcome.opened = true;

    int openFolders = 1;
    // Opens a closed frame again from its nearest open ancestor (or from the
    // root's path), keeping the last levels on the way open for the return.
    auto reopen = [&](size_t index) {
        size_t from = index;
        while (from > 0 && stack[from].fd < 0)
            --from;
        if (stack[from].fd < 0) {
            stack[from].fd = fs.openDirectory(AT_FDCWD, stack[from].name);
            if (stack[from].fd < 0)
                return false;
            ++openFolders;
        }
        for (size_t i = from + 1; i <= index; ++i) {
            const int fd = fs.openDirectory(stack[i - 1].fd, stack[i].name);
            if (index - (i - 1) > maxOpenFolders / 2 && i - 1 != from) {
                ::close(stack[i - 1].fd);
                stack[i - 1].fd = -1;
                --openFolders;
            }
            if (fd < 0)
                return false;
            stack[i].fd = fd;
            ++openFolders;
        }
        return true;
    };

    while (!stack.empty()) {
        if (stack.back().fd < 0 && !reopen(stack.size() - 1)) {
            outcome.hadErrors = true; // the folder went away while the walk was below it
            stack.pop_back();
            continue;
        }
        Frame &frame = stack.back();
        if (frame.next == frame.entries.size()) {
            ::close(frame.fd);
            --openFolders;
            stack.pop_back();
            continue;
        }
        const Entry entry = std::move(frame.entries[frame.next++]);

        Item item;
        bool nameExact = true;
        item.name = decodeName(entry.name, nameExact);
        // Sized exactly: every path is kept for as long as its scan.
        item.path = frame.path % QLatin1Char('/') % item.name;
        item.level = frame.level;
        item.exactPath = frame.exact && nameExact;

        // The directory listing already tells links, folders and special
        // files apart on most file systems; only files need their attributes.
        switch (entry.type) {
        case DT_LNK: item.type = ItemType::symlink; break;
        case DT_DIR: item.type = ItemType::directory; break;
        case DT_FIFO:
        case DT_SOCK:
        case DT_CHR:
        case DT_BLK: item.type = ItemType::special; break;
        default: {
            struct ::statx st {};
            if (fs.stat(frame.fd, entry.name, &st) != 0) {
                outcome.hadErrors = true;
                continue;
            }
            item.type = typeOfMode(st.stx_mode);
            if (item.type == ItemType::file) {
                if (st.stx_mask & STATX_SIZE)
                    item.size = qint64(st.stx_size);
                if (st.stx_mask & STATX_MTIME)
                    item.modified = toDate(st.stx_mtime);
                if ((st.stx_mask & STATX_BTIME) && (st.stx_btime.tv_sec != 0 || st.stx_btime.tv_nsec != 0))
                    item.created = toDate(st.stx_btime);
            }
            break;
        }
        }
        if (item.type == ItemType::directory && isPackageName(item.name))
            item.type = ItemType::package;

        const Step step = visit(item);
        if (step == Step::stop) {
            outcome.stopped = true;
            break;
        }
        if (step != Step::descend || item.type != ItemType::directory)
            continue;

        const int childFd = fs.openDirectory(frame.fd, entry.name);
        if (childFd < 0) {
            outcome.hadErrors = true;
            continue;
        }
        Frame child{childFd, entry.name, {}, 0, frame.level + 1, item.path, item.exactPath};
        if (!readEntries(childFd, child.entries))
            outcome.hadErrors = true; // what was listed before the error is still walked
        stack.push_back(std::move(child)); // `frame` is not used past this point
        if (++openFolders > maxOpenFolders) {
            size_t oldest = 0;
            while (stack[oldest].fd < 0)
                ++oldest;
            ::close(stack[oldest].fd);
            stack[oldest].fd = -1;
            --openFolders;
        }
    }
    for (Frame &frame : stack) {
        if (frame.fd >= 0)
            ::close(frame.fd);
    }
    return outcome;
}

} // namespace DirectoryWalker
