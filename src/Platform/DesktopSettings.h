#pragma once

#include <QObject>

// What the desktop says about how the app should behave. On GNOME the
// "reduce motion" wish is org.gnome.desktop.interface enable-animations
// switched off; without that schema animations stay on.
class DesktopSettings : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool reduceMotion READ reduceMotion NOTIFY reduceMotionChanged)

public:
    // The one instance of the process, made on first use on the GUI thread.
    static DesktopSettings *instance();

    bool reduceMotion() const { return m_reduceMotion; }
    // Pins the value and stops following the desktop (tests, screenshots).
    void setReduceMotion(bool on);

signals:
    void reduceMotionChanged();

private:
    DesktopSettings();
    ~DesktopSettings() override;
    void apply(bool on);
    static void onDesktopChanged(void *settings, const char *key, void *self);

    bool m_reduceMotion = false;
    void *m_gsettings = nullptr;
    unsigned long m_handler = 0;
};
