/*
 * Keeps one app-wide flag for the keyboard hints, read from QSettings at construction and written
 * back on each change. C++ and QML reach the same object, because create() hands out what
 * instance() made.
 */
#include "App/Settings/AppSettings.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QSettings>

namespace {
const QString showShortcutsKey = QStringLiteral("showKeyboardShortcuts");
}

AppSettings::AppSettings()
{
    m_showKeyboardShortcuts = storedShowKeyboardShortcuts();
}

bool AppSettings::storedShowKeyboardShortcuts()
{
    // Stored as "true" or "false"; QVariant would take any other text, even
    // "maybe", for on. The hints are off unless the file really says on.
    const QVariant value = QSettings().value(showShortcutsKey);
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    const QString text = value.toString().trimmed();
    return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || text == QLatin1String("1");
}

AppSettings *AppSettings::instance()
{
    static AppSettings *settings = [] {
        auto *made = new AppSettings;
        // Without an application object at the first call nothing is connected, and the settings
        // live until the process ends.
        if (auto *app = QCoreApplication::instance())
            QObject::connect(app, &QObject::destroyed, [made] { delete made; });
        return made;
    }();
    return settings;
}

AppSettings *AppSettings::create(QQmlEngine *, QJSEngine *)
{
    AppSettings *settings = instance();
    QJSEngine::setObjectOwnership(settings, QJSEngine::CppOwnership);
    return settings;
}

void AppSettings::setShowKeyboardShortcuts(bool on)
{
    if (on == m_showKeyboardShortcuts)
        return;
    m_showKeyboardShortcuts = on;
    // Stored before the signal goes out, so a listener that calls storedShowKeyboardShortcuts()
    // already reads the new value.
    QSettings settings;
    settings.setValue(showShortcutsKey, on);
    emit showKeyboardShortcutsChanged();
}
