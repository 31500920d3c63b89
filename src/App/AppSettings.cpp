/*
 * Keeps one switch, whether keyboard shortcuts are shown, in a single object shared by C++ and
 * QML: read from QSettings when first asked for, and written back on each real change before the
 * signal goes out.
 */
#include "App/AppSettings.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QSettings>

namespace {
const QString showShortcutsKey = QStringLiteral("showKeyboardShortcuts");
}

AppSettings::AppSettings()
{
    m_showKeyboardShortcuts = QSettings().value(showShortcutsKey, false).toBool();
}

AppSettings *AppSettings::instance()
{
    static AppSettings *settings = [] {
        auto *made = new AppSettings;
        // Ties the object's life to the application's; without an application it is never deleted.
        if (auto *app = QCoreApplication::instance())
            QObject::connect(app, &QObject::destroyed, [made] { delete made; });
        return made;
    }();
    return settings;
}

AppSettings *AppSettings::create(QQmlEngine *, QJSEngine *)
{
    AppSettings *settings = instance();
    // Without this the QML engine could take ownership and delete an object that C++ still uses.
    QJSEngine::setObjectOwnership(settings, QJSEngine::CppOwnership);
    return settings;
}

void AppSettings::setShowKeyboardShortcuts(bool on)
{
    if (on == m_showKeyboardShortcuts)
        return;
    m_showKeyboardShortcuts = on;
    QSettings settings;
    settings.setValue(showShortcutsKey, on);
    emit showKeyboardShortcutsChanged();
}
