#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqml.h>

// The five bands of the tidy score and their colours; every screen that
// draws a score colours it through these.
class ScoreBands : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    static constexpr int count = 5;

    // 0 for a negative score, else score / 20 in whole numbers, at most 4.
    Q_INVOKABLE static int band(int score);
    // The band's fill (bar segments, knob border, meters) and text colour.
    Q_INVOKABLE static QColor fill(int band);
    Q_INVOKABLE static QColor text(int band);
    // Shorthands by score.
    Q_INVOKABLE static QColor fillFor(int score) { return fill(band(score)); }
    Q_INVOKABLE static QColor textFor(int score) { return text(band(score)); }
    // 100 minus the mess points, kept within 0…100 (negative points count as 0).
    Q_INVOKABLE static int tidyScore(int messPoints);
    // The words of a score ("Pretty tidy"), as the scan's reading names it.
    Q_INVOKABLE static QString label(int score);
};
