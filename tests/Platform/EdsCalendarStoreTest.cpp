// glib names a struct field "signals": include it before any Qt header.
#include <libecal/libecal.h>

#include "Platform/EdsCalendarStore.h"

#include "PrivateSessionBus.h"

#include <QFile>
#include <QFuture>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QtConcurrent/QtConcurrentRun>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Evolution Data Server's own daemons, D-Bus activated on a private session
// bus, keeping their sources and calendars in a private home.
class EdsCalendarStoreTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        home = std::make_unique<QTemporaryDir>();
        // The daemons inherit the bus's environment: nothing of the user's
        // calendars, settings or keyring is read or written.
        qputenv("HOME", QFile::encodeName(home->path()));
        for (const char *var : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
            qputenv(var, QFile::encodeName(home->filePath(QString::fromLatin1(var))));
        qputenv("GSETTINGS_BACKEND", "memory");
        bus = std::make_unique<PrivateSessionBus>();
        // This process's GDBus finds the bus here, on first use.
        if (bus->isRunning())
            qputenv("DBUS_SESSION_BUS_ADDRESS", bus->address().toUtf8());
    }
    static void TearDownTestSuite()
    {
        bus.reset();
        home.reset();
    }
    void SetUp() override
    {
        ASSERT_TRUE(bus->isRunning()) << bus->problem().toStdString();
        ASSERT_TRUE(QFile::exists(QStringLiteral("/usr/libexec/evolution-calendar-factory")))
            << "Debian's evolution-data-server is not installed";
    }

    // The default calendar, opened by libecal itself, apart from the adapter.
    static ECalClient *openCalendar()
    {
        GError *error = nullptr;
        ESourceRegistry *registry = e_source_registry_new_sync(nullptr, &error);
        if (!registry) {
            ADD_FAILURE() << (error ? error->message : "no source registry");
            g_clear_error(&error);
            return nullptr;
        }
        ESource *source = e_source_registry_ref_default_calendar(registry);
        g_object_unref(registry);
        if (!source) {
            ADD_FAILURE() << "no default calendar";
            return nullptr;
        }
        EClient *client = e_cal_client_connect_sync(source, E_CAL_CLIENT_SOURCE_TYPE_EVENTS, guint32(-1), nullptr,
                                                    &error);
        g_object_unref(source);
        if (!client) {
            ADD_FAILURE() << (error ? error->message : "the calendar did not open");
            g_clear_error(&error);
            return nullptr;
        }
        return E_CAL_CLIENT(client);
    }

    // The stored event's text, or empty when there is none.
    static QString storedEvent(const QString &uid)
    {
        ECalClient *client = openCalendar();
        if (!client)
            return {};
        ICalComponent *component = nullptr;
        GError *error = nullptr;
        QString text;
        if (e_cal_client_get_object_sync(client, uid.toUtf8().constData(), nullptr, &component, nullptr, &error)) {
            gchar *ical = i_cal_component_as_ical_string(component);
            text = QString::fromUtf8(ical);
            g_free(ical);
            g_object_unref(component);
        }
        g_clear_error(&error);
        g_object_unref(client);
        return text;
    }

    // Runs `call` off this thread, as the app does. A call still waiting on
    // the calendar after the guard counts as hung.
    template <typename Call>
    static std::optional<std::invoke_result_t<Call>> unlessHung(Call call)
    {
        QFuture<std::invoke_result_t<Call>> future = QtConcurrent::run(call);
        if (!QTest::qWaitFor([&] { return future.isFinished(); }, 15'000)) {
            future.waitForFinished();
            return std::nullopt;
        }
        return future.result();
    }

    static inline std::unique_ptr<QTemporaryDir> home;
    static inline std::unique_ptr<PrivateSessionBus> bus;
};

CalendarEvent weeklyTidy()
{
    CalendarEvent event;
    event.title = QStringLiteral("Five-minute tidy");
    event.notes = QStringLiteral("A good moment for a quick tidy. Nimbrel is ready when you are.");
    event.zone = QTimeZone("Europe/Berlin");
    event.start = QDateTime(QDate(2026, 12, 18), QTime(16, 0), event.zone);
    event.schedule = {6, 16, 0, ReminderSchedule::Cadence::weekly};
    return event;
}

}

// An event added lands in the default calendar as a weekly repeat with its
// title, and is gone after remove(); removing it again is no error. The
// local calendar never reports itself connected: adding must not wait for it.
TEST_F(EdsCalendarStoreTest, AddedEventsLandInTheDefaultCalendarAndRemoveTakesThemAway)
{
    // The daemons start here, so the adapter's calls meet them running.
    ECalClient *warm = openCalendar();
    ASSERT_NE(warm, nullptr);
    g_object_unref(warm);

    EdsCalendarStore store;
    const std::optional<ServiceAnswer> added = unlessHung([&] { return store.add(weeklyTidy()); });
    ASSERT_TRUE(added.has_value()) << "adding waited on the calendar";
    ASSERT_EQ(added->status, ServiceAnswer::Status::ok) << added->description.toStdString();
    ASSERT_FALSE(added->id.isEmpty());

    const QString stored = storedEvent(added->id);
    EXPECT_TRUE(stored.contains(QLatin1String("SUMMARY:Five-minute tidy"))) << stored.toStdString();
    // The server writes the rule back in its own order, without the default interval.
    const QRegularExpression weeklyOnFriday(QStringLiteral("RRULE:FREQ=WEEKLY;(INTERVAL=1;)?BYDAY=FR\r?\n"));
    EXPECT_TRUE(stored.contains(weeklyOnFriday)) << stored.toStdString();
    EXPECT_TRUE(stored.contains(QLatin1String("BEGIN:VALARM"))) << stored.toStdString();

    // A second event is a second event, each under its own id.
    const std::optional<ServiceAnswer> again = unlessHung([&] { return store.add(weeklyTidy()); });
    ASSERT_TRUE(again.has_value()) << "adding waited on the calendar";
    ASSERT_EQ(again->status, ServiceAnswer::Status::ok) << again->description.toStdString();
    EXPECT_NE(again->id, added->id);

    ASSERT_TRUE(unlessHung([&] { store.remove(added->id); return true; }).has_value()) << "removing waited";
    EXPECT_EQ(storedEvent(added->id), QString());
    EXPECT_FALSE(storedEvent(again->id).isEmpty());
    ASSERT_TRUE(unlessHung([&] { store.remove(added->id); return true; }).has_value()) << "removing waited";
    EXPECT_FALSE(storedEvent(again->id).isEmpty());
}
