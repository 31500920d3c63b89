#include "Platform/CalendarStore.h"

#include "State/Reminders.h"

#include <libical/ical.h>

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {
using Cadence = ReminderSchedule::Cadence;

struct Parsed
{
    explicit Parsed(const QString &text) : component(icalcomponent_new_from_string(text.toUtf8().constData())) {}
    ~Parsed()
    {
        if (component)
            icalcomponent_free(component);
    }
    icalcomponent *component;
};

QDateTime wallClock(const icaltimetype &t)
{
    return QDateTime(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second), QTimeZone::utc());
}
}

// Each event the app writes, read back by libical: valid, with the times,
// the recurrence and the alarm the reminder needs.
TEST(CalendarEvent, LibicalReadsTheEventItWrites)
{
    const QTimeZone berlin("Europe/Berlin");
    const struct {
        const char *name;
        QString title;
        ReminderSchedule schedule;
        QDateTime start;
        icalrecurrencetype_frequency frequency;
        icalrecurrencetype_weekday weekday;
        int position;
    } cases[] = {
        {"weekly on Friday", "Five-minute tidy (Nimbrel)", {6, 16, 0, Cadence::weekly},
         QDateTime(QDate(2026, 12, 18), QTime(16, 0), berlin), ICAL_WEEKLY_RECURRENCE, ICAL_FRIDAY_WEEKDAY, 0},
        {"first Friday of the month", "Look through old downloads (Nimbrel)", {6, 16, 0, Cadence::monthly},
         QDateTime(QDate(2027, 1, 1), QTime(16, 0), berlin), ICAL_MONTHLY_RECURRENCE, ICAL_FRIDAY_WEEKDAY, 1},
        {"first Monday, a title with commas, semicolons and a new line",
         QString::fromUtf8("Tidy, sort; file\nthen rest \u2013 Ordnung für Größeres, mit sehr langem Titel, der gefaltet werden muss (Nimbrel)"),
         {2, 9, 30, Cadence::monthly}, QDateTime(QDate(2027, 2, 1), QTime(9, 30), berlin), ICAL_MONTHLY_RECURRENCE,
         ICAL_MONDAY_WEEKDAY, 1},
        {"a weekday out of range falls on Friday", "Odd", {9, 16, 0, Cadence::weekly},
         QDateTime(QDate(2026, 12, 18), QTime(16, 0), berlin), ICAL_WEEKLY_RECURRENCE, ICAL_FRIDAY_WEEKDAY, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const CalendarEvent event{c.title, "A good moment for a quick tidy.", c.start, berlin, c.schedule};
        const QString text = event.toICalendar("uid-1@nimbrel", QDateTime(QDate(2026, 12, 16), QTime(10, 0), QTimeZone::utc()));
        for (const QString &line : text.split("\r\n"))
            EXPECT_LE(line.toUtf8().size(), 75) << line.toStdString();

        Parsed parsed(text);
        ASSERT_NE(parsed.component, nullptr);
        icalcomponent *vevent = parsed.component;
        ASSERT_EQ(icalcomponent_isa(vevent), ICAL_VEVENT_COMPONENT);
        EXPECT_EQ(icalcomponent_count_errors(vevent), 0);
        EXPECT_EQ(QString::fromUtf8(icalcomponent_get_summary(vevent)), c.title);
        EXPECT_STREQ(icalcomponent_get_uid(vevent), "uid-1@nimbrel");

        icalproperty *dtstart = icalcomponent_get_first_property(vevent, ICAL_DTSTART_PROPERTY);
        ASSERT_NE(dtstart, nullptr);
        icalparameter *tzid = icalproperty_get_first_parameter(dtstart, ICAL_TZID_PARAMETER);
        ASSERT_NE(tzid, nullptr);
        EXPECT_STREQ(icalparameter_get_tzid(tzid), "Europe/Berlin");
        const icaltimetype start = icalproperty_get_dtstart(dtstart);
        const icaltimetype end = icalproperty_get_dtend(icalcomponent_get_first_property(vevent, ICAL_DTEND_PROPERTY));
        EXPECT_EQ(wallClock(start), QDateTime(c.start.date(), c.start.time(), QTimeZone::utc()));
        EXPECT_EQ(wallClock(start).secsTo(wallClock(end)), 900);

        const icalrecurrencetype rule =
            icalproperty_get_rrule(icalcomponent_get_first_property(vevent, ICAL_RRULE_PROPERTY));
        EXPECT_EQ(rule.freq, c.frequency);
        EXPECT_EQ(rule.interval, 1);
        EXPECT_EQ(rule.count, 0);
        EXPECT_TRUE(icaltime_is_null_time(rule.until));
        EXPECT_EQ(icalrecurrencetype_day_day_of_week(rule.by_day[0]), c.weekday);
        EXPECT_EQ(icalrecurrencetype_day_position(rule.by_day[0]), c.position);
        EXPECT_EQ(rule.by_day[1], ICAL_RECURRENCE_ARRAY_MAX);

        // libical's occurrences are the app's own next dates.
        if (c.schedule.isValid()) {
            icalrecur_iterator *occurrences = icalrecur_iterator_new(rule, start);
            ASSERT_NE(occurrences, nullptr);
            QDateTime after = c.start.addSecs(-1);
            for (int i = 0; i < 4; ++i) {
                const icaltimetype occurrence = icalrecur_iterator_next(occurrences);
                const auto ours = Reminders::nextDate(c.schedule, after, berlin);
                ASSERT_TRUE(ours);
                const QDateTime local = ours->toTimeZone(berlin);
                EXPECT_EQ(wallClock(occurrence), QDateTime(local.date(), local.time(), QTimeZone::utc()));
                after = *ours;
            }
            icalrecur_iterator_free(occurrences);
        }

        icalcomponent *alarm = icalcomponent_get_first_component(vevent, ICAL_VALARM_COMPONENT);
        ASSERT_NE(alarm, nullptr);
        const icaltriggertype trigger =
            icalproperty_get_trigger(icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY));
        EXPECT_TRUE(icaldurationtype_is_null_duration(trigger.duration));
        EXPECT_EQ(icalproperty_get_action(icalcomponent_get_first_property(alarm, ICAL_ACTION_PROPERTY)),
                  ICAL_ACTION_DISPLAY);
    }
}

TEST(CalendarEvent, UsesTheServersZoneNameOrUtc)
{
    const ReminderSchedule schedule{6, 16, 0, Cadence::weekly};
    const QTimeZone berlin("Europe/Berlin");
    const QDateTime start(QDate(2026, 12, 18), QTime(16, 0), berlin);
    const QDateTime stamp(QDate(2026, 12, 16), QTime(10, 0), QTimeZone::utc());
    const QString named = CalendarEvent{"t", "n", start, berlin, schedule}.toICalendar(
        "u", stamp, "/freedesktop.org/Tzfile/Europe/Berlin");
    EXPECT_TRUE(named.contains("DTSTART;TZID=/freedesktop.org/Tzfile/Europe/Berlin:20261218T160000\r\n"));
    const QString utc = CalendarEvent{"t", "n", start, QTimeZone::utc(), schedule}.toICalendar("u", stamp);
    EXPECT_TRUE(utc.contains("DTSTART:20261218T150000Z\r\n"));
    EXPECT_TRUE(utc.contains("DTEND:20261218T151500Z\r\n"));
}
