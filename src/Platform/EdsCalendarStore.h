#pragma once

#include "Platform/CalendarStore.h"

// The user's default calendar in Evolution Data Server, which GNOME Calendar
// and Evolution show. Each call connects afresh and blocks; call it off the
// GUI thread.
class EdsCalendarStore final : public CalendarStore
{
public:
    ServiceAnswer add(const CalendarEvent &event) override;
    void remove(const QString &id) override;
};
