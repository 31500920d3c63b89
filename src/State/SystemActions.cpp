/*
 * Changes the desktop's screenshot folder and puts it back, starts browsers and the screenshot
 * app, and lists old items of a folder. Two keys in QSettings carry the undo across runs: the
 * location before the first change and the one last applied. Setting fills them, restoring
 * compares them with the current location and then removes them. Browsers come from one fixed
 * table, whose main id is what the screens get and hand back to openBrowser(). Listing old items
 * runs through the executor and answers by signal, while the other calls finish before they
 * return.
 */
#include "State/SystemActions.h"

#include "Platform/Text.h"
#include "Platform/DesktopWords.h"
#include "State/Executor.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QUrl>
#include <QVariantMap>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <system_error>

namespace {
QString expanded(const QString &stored)
{
    QString path = stored;
    if (path.startsWith(QStringLiteral("file:")))
        path = QUrl(path).toLocalFile();
    else if (path == QStringLiteral("~") || path.startsWith(QStringLiteral("~/")))
        path = QDir::homePath() + path.mid(1);
    // The size check keeps the root folder "/" from shrinking to an empty path.
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

// Creates the folder with any missing parents. Returns an empty text on success, also when the
// folder was there already, else the system's message.
QString createFolder(const QString &folder)
{
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(folder).toStdString()), error);
    if (error)
        return QString::fromStdString(error.message());
    // create_directories is content with an existing file of that name.
    struct stat info{};
    // stat follows links, so a link to a folder is accepted.
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return QString::fromStdString(std::make_error_code(std::errc::not_a_directory).message());
    return {};
}
}

SystemActions::SystemActions(std::shared_ptr<ScreenshotSettings> screenshots, std::shared_ptr<AppLauncher> launcher,
                             Executor *executor, QObject *parent)
    : QObject(parent)
    , m_screenshots(std::move(screenshots))
    , m_launcher(std::move(launcher))
    , m_executor(executor)
{
}

// Built on the first call and kept for the whole run, so the returned reference stays valid.
const std::vector<SystemActions::Browser> &SystemActions::browsers()
{
    static const std::vector<Browser> table = {
        {QStringLiteral("chromium.desktop"), QStringLiteral("Chromium"), QStringLiteral("chrome://settings/downloads"),
         {QStringLiteral("org.chromium.Chromium.desktop"), QStringLiteral("chromium-browser.desktop")}},
        {QStringLiteral("google-chrome.desktop"), QStringLiteral("Chrome"), QStringLiteral("chrome://settings/downloads"),
         {QStringLiteral("com.google.Chrome.desktop")}},
        {QStringLiteral("firefox.desktop"), QStringLiteral("Firefox"), QStringLiteral("about:preferences"),
         {QStringLiteral("firefox-esr.desktop"), QStringLiteral("org.mozilla.firefox.desktop")}},
    };
    return table;
}

QVariantList SystemActions::browserList() const
{
    QVariantList list;
    for (const Browser &browser : browsers()) {
        list.append(QVariantMap{{QStringLiteral("id"), browser.id},
                                {QStringLiteral("name"), browser.name},
                                {QStringLiteral("settingsAddress"), browser.settingsAddress}});
    }
    return list;
}

std::optional<QString> SystemActions::screenshotLocation() const
{
    const auto stored = m_screenshots->location();
    if (!stored || stored->isEmpty())
        return std::nullopt;
    const QString path = expanded(*stored);
    return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
}

bool SystemActions::hasRememberedLocation() const
{
    return QSettings().contains(QLatin1String(previousLocationKey));
}

std::optional<QString> SystemActions::setScreenshotLocation(const QString &folder)
{
    const QString path = expanded(folder);
    // The folder must exist before anything is remembered or written; a failure here leaves the
    // settings and the desktop untouched.
    if (const QString error = createFolder(path); !error.isEmpty())
        return error;
    QSettings settings;
    // Only the first change is remembered: after A to B to C, restoring leads back to A. An empty
    // text is stored when there was no custom folder, so the test is whether the key exists, not
    // what it holds.
    if (!settings.contains(QLatin1String(previousLocationKey)))
        settings.setValue(QLatin1String(previousLocationKey), screenshotLocation().value_or(QString()));
    if (!m_screenshots->write(path))
        return DesktopWords::settingRejected();
    // Recorded only after the desktop took the value, since restoring reads it as the app's own
    // last change.
    settings.setValue(QLatin1String(appliedLocationKey), path);
    // hasRememberedLocation depends on this signal too, so it is sent once the keys are written.
    emit screenshotLocationChanged();
    return std::nullopt;
}

std::optional<QString> SystemActions::restoreScreenshotLocation()
{
    QSettings settings;
    const QString remembered = settings.value(QLatin1String(previousLocationKey)).toString();
    if (settings.contains(QLatin1String(previousLocationKey))
        && settings.contains(QLatin1String(appliedLocationKey))) {
        // Moved by hand since the app's change: the user's choice stays.
        const QString applied = settings.value(QLatin1String(appliedLocationKey)).toString();
        // Both sides are expanded, so a different spelling of the same folder, such as a trailing
        // slash, doesn't count as a change by hand. When they differ, the app only forgets its
        // keys and reports success without writing.
        if (screenshotLocation().value_or(QString()) != expanded(applied)) {
            settings.remove(QLatin1String(previousLocationKey));
            settings.remove(QLatin1String(appliedLocationKey));
            emit screenshotLocationChanged();
            return std::nullopt;
        }
    }
    // An empty remembered text means there was no custom folder before, so none is written instead
    // of an empty path.
    const std::optional<QString> target = remembered.isEmpty() ? std::nullopt : std::optional<QString>(remembered);
    // On refusal both keys stay, so restoring can be tried again.
    if (!m_screenshots->write(target))
        return DesktopWords::settingRejected();
    settings.remove(QLatin1String(previousLocationKey));
    settings.remove(QLatin1String(appliedLocationKey));
    emit screenshotLocationChanged();
    return std::nullopt;
}

void SystemActions::open(const Browser &browser)
{
    // The main id goes first, then the others in table order until one starts. If none does, the
    // call ends without a report.
    if (m_launcher->launch(browser.id))
        return;
    for (const QString &id : browser.otherIds) {
        if (m_launcher->launch(id))
            return;
    }
}

QVariantList SystemActions::installedBrowsers() const
{
    QVariantList list;
    for (const Browser &browser : browsers()) {
        bool installed = m_launcher->isInstalled(browser.id);
        // One installed id is enough, and the browser is listed once, under its main id, even if
        // several packagings are present.
        for (const QString &id : browser.otherIds)
            installed = installed || m_launcher->isInstalled(id);
        if (installed) {
            list.append(QVariantMap{{QStringLiteral("id"), browser.id},
                                    {QStringLiteral("name"), browser.name},
                                    {QStringLiteral("settingsAddress"), browser.settingsAddress}});
        }
    }
    return list;
}

void SystemActions::openScreenshotApp()
{
    if (!m_launcher->launch(QStringLiteral("org.gnome.Screenshot.desktop")))
        m_launcher->launch(QStringLiteral("org.kde.spectacle.desktop"));
}

void SystemActions::openBrowser(const QString &id)
{
    // Only main ids match; an id from otherIds or an unknown one opens nothing.
    for (const Browser &browser : browsers()) {
        if (browser.id == id)
            open(browser);
    }
}

QStringList SystemActions::itemsOlder(int days, const QString &folder, const QDateTime &now)
{
    // A day counts as 86400 seconds, so 30 days is 2592000. The multiplication is done in 64 bits
    // because an int would overflow from 24856 days on.
    const qint64 cutOff = now.toSecsSinceEpoch() - qint64(days) * 86400;
    const QByteArray base = QFile::encodeName(folder);
    DIR *dir = ::opendir(base.constData());
    if (!dir)
        return {};
    std::vector<QString> names;
    // The descriptor belongs to `dir` and is closed by closedir(), so it must not be closed
    // separately.
    const int fd = ::dirfd(dir);
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        // Skips hidden items, and with them the entries "." and "..".
        if (name.startsWith('.'))
            continue;
        struct stat info{};
        // The item itself, never what a link points at.
        if (::fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        // Strictly older: an item changed exactly at the cut-off is left out.
        if (info.st_mtim.tv_sec < cutOff)
            names.push_back(QFile::decodeName(name));
    }
    ::closedir(dir);
    // Sorted by bare name before the folder is put in front, as the order is meant for names and
    // not for paths.
    Text::FinderOrder().sort(names, [](const QString &name) -> const QString & { return name; });
    QStringList items;
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    for (const QString &name : names)
        items.append(prefix + name);
    return items;
}

void SystemActions::listItemsOlder(int days, const QString &folder)
{
    // Taken at the call, so time spent waiting in the background lane doesn't move the cut-off.
    // The job works on copies and a static function and so doesn't touch this object. The answer
    // repeats folder and days, which lets a receiver tell several requests apart.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    m_executor->run(
        Executor::Lane::background, this, [days, folder, now] { return itemsOlder(days, folder, now); },
        [this, days, folder](const QStringList &items) { emit oldItemsListed(folder, days, items); });
}
