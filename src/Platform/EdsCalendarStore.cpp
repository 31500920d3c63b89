// glib names a struct field "signals": include it before any Qt header.
#include <libecal/libecal.h>

#include "Platform/EdsCalendarStore.h"

#include <QUuid>

namespace {
using Status = ServiceAnswer::Status;

// Given as the seconds to wait for a connection; this largest value means not waiting at all.
constexpr guint32 noWait = guint32(-1);

// Copies the message before freeing the error, then leaves the caller's pointer null, which GLib
// requires before the same variable goes into another call. A null error, or one without a
// message, gives the fallback.
QString takeMessage(GError *&error, const char *fallback)
{
    const QString message = error && error->message ? QString::fromUtf8(error->message) : QString::fromUtf8(fallback);
    g_clear_error(&error);
    return message;
}

// The default calendar's client, or none with the reason in `failure`.
ECalClient *connectDefault(ServiceAnswer *failure)
{
    GError *error = nullptr;
    ESourceRegistry *registry = e_source_registry_new_sync(nullptr, &error);
    if (!registry) {
        *failure = ServiceAnswer::fail(Status::unavailable, takeMessage(error, "the calendar service isn\u2019t running"));
        return nullptr;
    }
    // The source comes with its own reference, so the registry can be released here; the paths
    // below must release the source themselves.
    ESource *source = e_source_registry_ref_default_calendar(registry);
    g_object_unref(registry);
    if (!source || !e_source_get_enabled(source)) {
        if (source)
            g_object_unref(source);
        *failure = ServiceAnswer::fail(Status::noCalendar, {});
        return nullptr;
    }
    // No wait for the "connected" state: a local calendar never reports it,
    // and a remote one keeps what is added offline until it connects.
    EClient *client = e_cal_client_connect_sync(source, E_CAL_CLIENT_SOURCE_TYPE_EVENTS, noWait, nullptr, &error);
    g_object_unref(source);
    if (!client) {
        *failure = ServiceAnswer::fail(Status::unavailable, takeMessage(error, "the calendar couldn\u2019t be opened"));
        return nullptr;
    }
    // The caller owns this reference and must unref it on each way out.
    return E_CAL_CLIENT(client);
}
}

ServiceAnswer EdsCalendarStore::add(const CalendarEvent &event)
{
    ServiceAnswer failure;
    ECalClient *client = connectDefault(&failure);
    if (!client)
        return failure;
    if (e_client_is_readonly(E_CLIENT(client))) {
        g_object_unref(client);
        return ServiceAnswer::fail(Status::denied, {});
    }

    GError *error = nullptr;
    // The server knows zones by its built-in names; hand it the zone too.
    QString tzid;
    // Only ids with a slash are looked up: "Europe/Berlin" is, while "UTC" or "UTC+02:00" leaves
    // tzid empty.
    if (event.zone.isValid() && event.zone.id().contains('/')) {
        if (ICalTimezone *zone = i_cal_timezone_get_builtin_timezone(event.zone.id().constData())) {
            tzid = QString::fromUtf8(i_cal_timezone_get_tzid(zone));
            // A refused zone doesn't stop the event from being added; clearing the error keeps it
            // null for the create call below.
            if (!e_cal_client_add_timezone_sync(client, zone, nullptr, &error))
                g_clear_error(&error);
        }
    }
    const QString uid = QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral("@nimbrel");
    const QByteArray text = event.toICalendar(uid, QDateTime::currentDateTimeUtc(), tzid).toUtf8();
    ICalComponent *component = i_cal_component_new_from_string(text.constData());
    if (!component) {
        g_object_unref(client);
        return ServiceAnswer::fail(Status::failed, QStringLiteral("the event couldn\u2019t be made"));
    }
    gchar *madeUid = nullptr;
    const bool saved = e_cal_client_create_object_sync(client, component, E_CAL_OPERATION_FLAG_NONE, &madeUid,
                                                       nullptr, &error);
    g_object_unref(component);
    g_object_unref(client);
    if (!saved) {
        // The error has to be matched first, because takeMessage frees it and sets it to null.
        const bool denied = g_error_matches(error, E_CLIENT_ERROR, E_CLIENT_ERROR_PERMISSION_DENIED);
        const QString message = takeMessage(error, "unknown error");
        return denied ? ServiceAnswer::fail(Status::denied, message) : ServiceAnswer::fail(Status::failed, message);
    }
    // The calendar may assign its own uid; the generated one is used only when none came back, so
    // that the returned id is the one the event was stored under.
    const QString id = madeUid && *madeUid ? QString::fromUtf8(madeUid) : uid;
    g_free(madeUid);
    return ServiceAnswer::ok(id);
}

// Best effort: the reason for a failed connection is dropped. The null recurrence id with
// E_CAL_OBJ_MOD_ALL takes away a repeating event as a whole.
void EdsCalendarStore::remove(const QString &id)
{
    if (id.isEmpty())
        return;
    ServiceAnswer failure;
    ECalClient *client = connectDefault(&failure);
    if (!client)
        return;
    GError *error = nullptr;
    // An event the user already deleted is no error worth reporting.
    if (!e_cal_client_remove_object_sync(client, id.toUtf8().constData(), nullptr, E_CAL_OBJ_MOD_ALL,
                                         E_CAL_OPERATION_FLAG_NONE, nullptr, &error))
        g_clear_error(&error);
    g_object_unref(client);
}
