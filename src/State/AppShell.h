#pragma once

#include "Models/GuideID.h"
#include "Models/RawValue.h"

#include <QObject>
#include <QString>

#include <array>
#include <optional>

// The three spaces of the main window, in sidebar and menu order.
enum class Space { cleanup, history, learn };

template <>
struct RawValues<Space> {
    static constexpr std::pair<Space, const char *> table[] = {
        {Space::cleanup, "cleanup"},
        {Space::history, "history"},
        {Space::learn, "learn"},
    };
};

inline constexpr std::array<Space, 3> allSpaces{Space::cleanup, Space::history, Space::learn};

QString spaceTitle(Space space);
// Position in the sidebar and the "Spaces" menu, counted from 1: the digit of its key.
int spacePosition(Space space);

// Navigation of the main window: which space shows and whether the sidebar
// does. Nothing here is saved; every start begins with the defaults.
class AppShell : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString space READ spaceRaw WRITE setSpaceRaw NOTIFY spaceChanged)
    Q_PROPERTY(int spaceIndex READ spaceIndex NOTIFY spaceChanged)
    Q_PROPERTY(bool isFlowActive READ isFlowActive WRITE setFlowActive NOTIFY isFlowActiveChanged)
    Q_PROPERTY(bool sidebarVisible READ sidebarVisible NOTIFY sidebarVisibleChanged)
    Q_PROPERTY(bool learnWalkthrough READ learnWalkthrough WRITE setLearnWalkthrough NOTIFY learnWalkthroughChanged)
    Q_PROPERTY(QString openGuide READ openGuideRaw WRITE setOpenGuideRaw NOTIFY openGuideChanged)

public:
    explicit AppShell(QObject *parent = nullptr);

    Space space() const { return m_space; }
    void setSpace(Space space);
    QString spaceRaw() const { return rawValue(m_space); }
    // Unknown raw values are ignored: they name no space.
    void setSpaceRaw(const QString &raw);
    int spaceIndex() const;

    bool isFlowActive() const { return m_flowActive; }
    void setFlowActive(bool active);

    std::optional<bool> sidebarOverride() const { return m_sidebarOverride; }
    bool sidebarVisible() const;

    bool learnWalkthrough() const { return m_learnWalkthrough; }
    void setLearnWalkthrough(bool on);

    // The guide open in Learn; none shows the guide list.
    std::optional<GuideID> openGuide() const { return m_openGuide; }
    void setOpenGuide(std::optional<GuideID> guide);
    // The same by raw value for the screens: empty for none; unknown names are ignored.
    QString openGuideRaw() const { return m_openGuide ? rawValue(*m_openGuide) : QString(); }
    void setOpenGuideRaw(const QString &raw);

    void showGuide(GuideID guide);
    Q_INVOKABLE void showGuide(const QString &raw);
    Q_INVOKABLE void toggleSidebar();

signals:
    void spaceChanged();
    void isFlowActiveChanged();
    void sidebarVisibleChanged();
    void learnWalkthroughChanged();
    void openGuideChanged();

private:
    void setOverride(std::optional<bool> value);
    template <typename T>
    void changeClearingOverride(T &field, T value, void (AppShell::*changed)());

    Space m_space = Space::cleanup;
    bool m_flowActive = false;
    std::optional<bool> m_sidebarOverride;
    bool m_learnWalkthrough = false;
    std::optional<GuideID> m_openGuide;
};
