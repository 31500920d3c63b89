// glib names a struct field "signals": include it before any Qt header.
#include <gio/gio.h>

#include "Platform/DesktopSettings.h"

#include <QCoreApplication>

namespace {
constexpr const char *interfaceSchema = "org.gnome.desktop.interface";
constexpr const char *animationsKey = "enable-animations";

// GSettings aborts on a missing schema or key, so look both up first.
GSettings *openInterfaceSettings()
{
    GSettingsSchemaSource *source = g_settings_schema_source_get_default();
    if (!source)
        return nullptr;
    GSettingsSchema *schema = g_settings_schema_source_lookup(source, interfaceSchema, TRUE);
    if (!schema)
        return nullptr;
    // The schema is needed only for this check; g_settings_new() looks it up again by name.
    const bool hasKey = g_settings_schema_has_key(schema, animationsKey);
    g_settings_schema_unref(schema);
    return hasKey ? g_settings_new(interfaceSchema) : nullptr;
}
}

DesktopSettings *DesktopSettings::instance()
{
    static DesktopSettings *settings = [] {
        auto *made = new DesktopSettings;
        // Freed with the application so the GSettings handle goes before glib tears down.
        if (auto *app = QCoreApplication::instance())
            QObject::connect(app, &QObject::destroyed, [made] { delete made; });
        return made;
    }();
    return settings;
}

// Takes the starting value and subscribes to later changes. Without the schema or key the handle
// stays null and reduceMotion stays false.
DesktopSettings::DesktopSettings()
{
    GSettings *settings = openInterfaceSettings();
    if (!settings)
        return;
    m_gsettings = settings;
    // The key says whether animations are on, so it is inverted: false there means reduceMotion is
    // true.
    m_reduceMotion = !g_settings_get_boolean(settings, animationsKey);
    m_handler = g_signal_connect(settings, "changed::enable-animations",
                                 G_CALLBACK(&DesktopSettings::onDesktopChanged), this);
}

DesktopSettings::~DesktopSettings()
{
    // The handler holds a bare pointer to this object. Releasing the reference alone would not end
    // the calls if something else still held the settings object, so the handler is disconnected
    // first.
    if (m_gsettings) {
        g_signal_handler_disconnect(m_gsettings, m_handler);
        g_object_unref(m_gsettings);
    }
}

void DesktopSettings::onDesktopChanged(void *settings, const char *key, void *self)
{
    auto *me = static_cast<DesktopSettings *>(self);
    me->apply(!g_settings_get_boolean(static_cast<GSettings *>(settings), key));
}

void DesktopSettings::setReduceMotion(bool on)
{
    // Dropping the handle ends desktop updates for good, since only the constructor connects.
    // Setting it to null keeps the destructor or a second call from releasing it again.
    if (m_gsettings) {
        g_signal_handler_disconnect(m_gsettings, m_handler);
        g_object_unref(m_gsettings);
        m_gsettings = nullptr;
    }
    apply(on);
}

void DesktopSettings::apply(bool on)
{
    // An unchanged value emits nothing. Otherwise the value is stored before the signal, so slots
    // that read reduceMotion() see the new one.
    if (on == m_reduceMotion)
        return;
    m_reduceMotion = on;
    emit reduceMotionChanged();
}
