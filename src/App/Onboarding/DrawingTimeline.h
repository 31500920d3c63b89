#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <vector>

// The time the onboarding drawings run on. The app's runs with the wall
// clock; a test or a benchmark stops it and steps it by hand.
class DrawingClock : public QObject
{
    Q_OBJECT

public:
    explicit DrawingClock(QObject *parent = nullptr);

    static DrawingClock *instance();

    // Milliseconds since the clock started (or as stepped).
    qint64 now() const;
    bool isManual() const { return m_manual; }
    // From now on the time moves only by advance().
    void setManual(bool manual);
    void advance(qint64 ms);

signals:
    // A manual clock moved.
    void advanced();

private:
    QElapsedTimer m_wall;
    bool m_manual = false;
    qint64 m_manualNow = 0;
};

// One drawing's timeline: the moments its state changes, counted from when
// it comes on screen. `step` is how many of them have passed; the drawing
// maps it to its own state. With reduce motion the end comes at once.
class DrawingTimeline : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Kind kind READ kind WRITE setKind NOTIFY kindChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY kindChanged)
    Q_PROPERTY(int step READ step NOTIFY stepChanged)
    Q_PROPERTY(int stepCount READ stepCount NOTIFY kindChanged)
    Q_PROPERTY(bool finished READ finished NOTIFY stepChanged)

public:
    enum class Kind { HeroSettle, MessyNames, WhyStructure, WhyKnowHow, WhyFine, Trailer };
    Q_ENUM(Kind)

    explicit DrawingTimeline(QObject *parent = nullptr);

    // When each change is due, in ms after the drawing shows.
    static std::vector<int> moments(Kind kind);
    // How many changes have happened `elapsedMs` after the start.
    static int stepAt(Kind kind, qint64 elapsedMs, bool reduceMotion);
    // How long the drawing moves in all, its own animations included.
    static int lengthMs(Kind kind);

    Kind kind() const { return m_kind; }
    void setKind(Kind kind);
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool reduce);
    int step() const { return m_step; }
    int stepCount() const { return int(moments(m_kind).size()); }
    bool finished() const { return m_started && m_step >= stepCount(); }

    // The drawing came on screen: start counting from now.
    Q_INVOKABLE void start();

signals:
    void kindChanged();
    void stepChanged();

private:
    void update();

    Kind m_kind = Kind::HeroSettle;
    bool m_reduceMotion = false;
    bool m_started = false;
    int m_step = 0;
    qint64 m_startedAt = 0;
    QTimer m_timer;
};
