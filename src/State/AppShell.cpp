/*
 * Keeps the window's navigation state and tells listeners when it changes. The sidebar's
 * visibility is worked out on demand from the space, the flow state and an optional override, so
 * each change that can affect it compares the value before and after and emits only on a
 * difference. The raw-value setters parse their text and pass on to the typed ones.
 */
#include "State/AppShell.h"

QString spaceTitle(Space space)
{
    switch (space) {
    case Space::cleanup:
        return QStringLiteral("Tidy");
    case Space::history:
        return QStringLiteral("History");
    case Space::learn:
        return QStringLiteral("Learn");
    }
    return {};
}

// Counts from 1, so history, at index 1, gives 2; a value not in the list gives 0.
int spacePosition(Space space)
{
    for (std::size_t i = 0; i < allSpaces.size(); ++i) {
        if (allSpaces[i] == space)
            return int(i) + 1;
    }
    return 0;
}

AppShell::AppShell(QObject *parent)
    : QObject(parent)
{
}

// A change of space or of the flow state ends any override; an equal value changes nothing.
template <typename T>
void AppShell::changeClearingOverride(T &field, T value, void (AppShell::*changed)())
{
    if (value == field)
        return;
    // Taken before the field and the override change, since both feed sidebarVisible(). With a
    // sidebar forced open during an active cleanup flow, moving to history drops the override but
    // leaves the sidebar visible, so only spaceChanged goes out.
    const bool wasVisible = sidebarVisible();
    field = value;
    m_sidebarOverride.reset();
    emit(this->*changed)();
    if (sidebarVisible() != wasVisible)
        emit sidebarVisibleChanged();
}

void AppShell::setSpace(Space space)
{
    changeClearingOverride(m_space, space, &AppShell::spaceChanged);
}

void AppShell::setSpaceRaw(const QString &raw)
{
    if (const auto space = fromRawValue<Space>(raw))
        setSpace(*space);
}

int AppShell::spaceIndex() const
{
    return spacePosition(m_space) - 1;
}

void AppShell::setFlowActive(bool active)
{
    changeClearingOverride(m_flowActive, active, &AppShell::isFlowActiveChanged);
}

bool AppShell::sidebarVisible() const
{
    if (m_sidebarOverride)
        return *m_sidebarOverride;
    return m_space != Space::cleanup || !m_flowActive;
}

void AppShell::setLearnWalkthrough(bool on)
{
    if (on == m_learnWalkthrough)
        return;
    m_learnWalkthrough = on;
    emit learnWalkthroughChanged();
}

void AppShell::setOpenGuide(std::optional<GuideID> guide)
{
    if (guide == m_openGuide)
        return;
    m_openGuide = guide;
    emit openGuideChanged();
}

void AppShell::setOpenGuideRaw(const QString &raw)
{
    if (raw.isEmpty())
        setOpenGuide(std::nullopt);
    else if (const auto guide = fromRawValue<GuideID>(raw))
        setOpenGuide(*guide);
}

void AppShell::showGuide(GuideID guide)
{
    // The space changes last, so listeners to spaceChanged already find the guide in place.
    setOpenGuide(guide);
    setLearnWalkthrough(false);
    setSpace(Space::learn);
}

void AppShell::showGuide(const QString &raw)
{
    if (const auto guide = fromRawValue<GuideID>(raw))
        showGuide(*guide);
}

void AppShell::toggleSidebar()
{
    setOverride(!sidebarVisible());
}

void AppShell::setOverride(std::optional<bool> value)
{
    const bool wasVisible = sidebarVisible();
    m_sidebarOverride = value;
    if (sidebarVisible() != wasVisible)
        emit sidebarVisibleChanged();
}
