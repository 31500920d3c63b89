/*
 * Turns a tidy score into one of five band indexes and reads that band's colours from a fixed
 * table, with lookups clamped so that no index falls outside it.
 */
#include "App/Common/ScoreBands.h"

#include "Services/MessScore.h"

#include <algorithm>

namespace {
struct Band {
    QColor fill;
    QColor text;
};

// The top band takes the app's green and green text.
const Band bands[ScoreBands::count] = {
    {QColor(184, 80, 31), QColor(154, 63, 18)},
    {QColor(204, 122, 30), QColor(154, 79, 0)},
    {QColor(201, 149, 26), QColor(138, 90, 0)},
    {QColor(79, 143, 47), QColor(63, 122, 34)},
    {QColor(15, 138, 95), QColor(12, 118, 80)},
};
}

int ScoreBands::band(int score)
{
    // The cap matters only from 100 up: 79 gives 3, 80 gives 4, and 100 / 20 gives 5, cut to 4.
    return score < 0 ? 0 : std::min(score / 20, count - 1);
}

QColor ScoreBands::fill(int band)
{
    return bands[std::clamp(band, 0, count - 1)].fill;
}

QColor ScoreBands::text(int band)
{
    return bands[std::clamp(band, 0, count - 1)].text;
}

int ScoreBands::tidyScore(int messPoints)
{
    return std::clamp(100 - std::max(messPoints, 0), 0, 100);
}

QString ScoreBands::label(int score)
{
    return MessScore::label(score);
}
