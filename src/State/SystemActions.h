#pragma once

#include "Platform/AppLauncher.h"
#include "Platform/ScreenshotSettings.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QVariantList>

#include <memory>
#include <optional>
#include <vector>

class Executor;

// What the habit cards change outside the user's chosen folders: the folder
// screenshots are saved in (remembering the one before the app's first
// change, so it can be put back), the browsers whose download settings the
// guides talk about, and the old items of a folder.
class SystemActions : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantList browsers READ browserList CONSTANT)
    Q_PROPERTY(QString screenshotFolder READ screenshotFolder NOTIFY screenshotLocationChanged)
    Q_PROPERTY(bool hasRememberedLocation READ hasRememberedLocation NOTIFY screenshotLocationChanged)

public:
    struct Browser
    {
        QString id; // desktop entry id
        QString name;
        QString settingsAddress; // empty where the browser has none
        QStringList otherIds;    // the same browser under other packagings' ids
    };

    // The app's own settings keys.
    static constexpr const char *previousLocationKey = "NimbrelPreviousScreenshotLocation";
    // The location as the app last set it, to tell a change by hand from ours.
    static constexpr const char *appliedLocationKey = "NimbrelAppliedScreenshotLocation";

    SystemActions(std::shared_ptr<ScreenshotSettings> screenshots, std::shared_ptr<AppLauncher> launcher,
                  Executor *executor, QObject *parent = nullptr);

    static const std::vector<Browser> &browsers();
    QVariantList browserList() const;

    // The custom screenshot folder as a path ("~" and file URLs expanded);
    // none when no custom folder is set.
    std::optional<QString> screenshotLocation() const;
    // Each returns the sentence of what went wrong, or none when it worked.
    std::optional<QString> setScreenshotLocation(const QString &folder);
    std::optional<QString> restoreScreenshotLocation();
    // Whether the app changed the location and has not put it back.
    bool hasRememberedLocation() const;

    // The same for the screens: the folder ("" for none), and the sentence
    // of what went wrong ("" when it worked).
    QString screenshotFolder() const { return screenshotLocation().value_or(QString()); }
    Q_INVOKABLE QString changeScreenshotFolder(const QString &folder) { return setScreenshotLocation(folder).value_or(QString()); }
    Q_INVOKABLE QString restoreScreenshotFolder() { return restoreScreenshotLocation().value_or(QString()); }

    // The desktop's screenshot app: GNOME's, else KDE's.
    Q_INVOKABLE void openScreenshotApp();

    // The browsers of the table that are installed, in table order.
    Q_INVOKABLE QVariantList installedBrowsers() const;

    void open(const Browser &browser);
    Q_INVOKABLE void openBrowser(const QString &id);

    // A folder's direct items (files and folders, not hidden) whose
    // content-modification date is more than `days` days before `now`, in
    // the file manager's order. An unreadable folder gives none.
    static QStringList itemsOlder(int days, const QString &folder, const QDateTime &now);
    // The same off the GUI thread; the answer arrives as oldItemsListed.
    Q_INVOKABLE void listItemsOlder(int days, const QString &folder);

signals:
    void screenshotLocationChanged();
    void oldItemsListed(const QString &folder, int days, const QStringList &items);

private:
    std::shared_ptr<ScreenshotSettings> m_screenshots;
    std::shared_ptr<AppLauncher> m_launcher;
    Executor *m_executor;
};
