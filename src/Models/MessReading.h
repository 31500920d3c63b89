#pragma once

#include "Models/RawValue.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>

// One cost factor of the tidy score. Its identity is the raw value of its key.
struct MessFactor {
    enum class Key { names, kinds, volume, loose };

    Key key = Key::names;
    QString title;
    QString detail;
    int points = 0;
    int max = 0;
    QString symbol;
    QString why;
    QStringList examples;
    QString advice;

    bool operator==(const MessFactor &) const = default;
};

template <>
struct RawValues<MessFactor::Key> {
    static constexpr std::pair<MessFactor::Key, const char *> table[] = {
        {MessFactor::Key::names, "names"},
        {MessFactor::Key::kinds, "kinds"},
        {MessFactor::Key::volume, "volume"},
        {MessFactor::Key::loose, "loose"},
    };
};

// The mess points of a file set; the tidy score is 100 minus them.
struct MessReading {
    int messPoints = 0;
    QString label;
    QList<MessFactor> factors; // names, kinds, volume, loose; empty without files

    int tidyScore() const { return std::clamp(100 - messPoints, 0, 100); }

    bool operator==(const MessReading &) const = default;
};
