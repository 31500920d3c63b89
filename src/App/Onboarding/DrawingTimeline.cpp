#include "App/Onboarding/DrawingTimeline.h"

#include <QCoreApplication>

#include <algorithm>

namespace {
DrawingClock *sharedClock = nullptr;
}

DrawingClock::DrawingClock(QObject *parent)
    : QObject(parent)
{
    m_wall.start();
}

DrawingClock *DrawingClock::instance()
{
    if (!sharedClock)
        sharedClock = new DrawingClock(QCoreApplication::instance());
    return sharedClock;
}

qint64 DrawingClock::now() const
{
    return m_manual ? m_manualNow : m_wall.elapsed();
}

void DrawingClock::setManual(bool manual)
{
    if (manual && !m_manual)
        m_manualNow = m_wall.elapsed();
    m_manual = manual;
}

void DrawingClock::advance(qint64 ms)
{
    if (!m_manual)
        return;
    m_manualNow += std::max<qint64>(0, ms);
    emit advanced();
}

DrawingTimeline::DrawingTimeline(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &DrawingTimeline::update);
    connect(DrawingClock::instance(), &DrawingClock::advanced, this, &DrawingTimeline::update);
}

std::vector<int> DrawingTimeline::moments(Kind kind)
{
    switch (kind) {
    case Kind::HeroSettle:
        // Tiles show where they lie, drift, then settle into the folders.
        return {0, 150, 1650};
    case Kind::MessyNames:
        // The names fade in and sway, then dim.
        return {0, 1700};
    case Kind::WhyStructure:
    case Kind::WhyFine:
        // One change as the drawing shows; its elements stagger themselves.
        return {0};
    case Kind::WhyKnowHow:
        // One name after another, the question mark with the last.
        return {200, 620, 1040, 1460, 1880};
    case Kind::Trailer:
        // Monday to Friday, then the closing state.
        return {500, 2000, 3500, 5000, 6500, 8000};
    }
    return {};
}

int DrawingTimeline::stepAt(Kind kind, qint64 elapsedMs, bool reduceMotion)
{
    const auto due = moments(kind);
    if (reduceMotion)
        return int(due.size());
    if (elapsedMs < 0)
        return 0;
    return int(std::count_if(due.begin(), due.end(), [&](int at) { return at <= elapsedMs; }));
}

int DrawingTimeline::lengthMs(Kind kind)
{
    switch (kind) {
    case Kind::HeroSettle:
        // The last tile's settle (0.55 s delay, 0.7 s glide), the check marks a second in.
        return 1650 + 1300;
    case Kind::MessyNames:
        // The dimming; the sway goes on, one slowest swing is measured with it.
        return 1700 + 1200 + 1600;
    case Kind::WhyStructure:
        // The last tile leaves after 0.2 + 0.84 s and falls for 0.55 s.
        return 1600;
    case Kind::WhyKnowHow:
        return 1880 + 250;
    case Kind::WhyFine:
        // December's bar starts at 0.92 s; the counter rolls for 0.9 s.
        return 1450;
    case Kind::Trailer:
        return 8000 + 300;
    }
    return 0;
}

void DrawingTimeline::setKind(Kind kind)
{
    if (m_kind == kind)
        return;
    m_kind = kind;
    emit kindChanged();
    if (m_started)
        update();
}

void DrawingTimeline::setReduceMotion(bool reduce)
{
    if (m_reduceMotion == reduce)
        return;
    m_reduceMotion = reduce;
    emit kindChanged();
    if (m_started)
        update();
}

void DrawingTimeline::start()
{
    m_started = true;
    m_startedAt = DrawingClock::instance()->now();
    if (m_step != 0) {
        m_step = 0;
        emit stepChanged();
    }
    update();
}

void DrawingTimeline::update()
{
    if (!m_started)
        return;
    const qint64 elapsed = DrawingClock::instance()->now() - m_startedAt;
    const int step = stepAt(m_kind, elapsed, m_reduceMotion);
    if (step != m_step) {
        m_step = step;
        emit stepChanged();
    }
    // On the wall clock, wake when the next change is due.
    const auto due = moments(m_kind);
    if (!DrawingClock::instance()->isManual() && m_step < int(due.size()))
        m_timer.start(int(std::max<qint64>(1, due[std::size_t(m_step)] - elapsed)));
    else
        m_timer.stop();
}
