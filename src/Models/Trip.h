#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

struct Coordinate
{
    double latitude = 0;  // degrees
    double longitude = 0; // degrees

    bool operator==(const Coordinate &) const = default;
};

// Photos taken close together in time and place.
struct Trip
{
    QString id;         // start in whole seconds since 1970 UTC; also the key of place names
    QStringList photos; // absolute paths, ascending by date, then path
    QDateTime start;
    QDateTime end;
    std::optional<Coordinate> centre;

    bool operator==(const Trip &) const = default;
};

// One photo's place within its trip.
struct TripAssignment
{
    QString tripID;
    QString folder; // e.g. "2024-05-PARIS", unique among the trips
    int sequence = 0; // 1-based position in the trip
    QDateTime date;   // the trip's start
    int tripSize = 0;
    bool hasLocation = false;

    bool operator==(const TripAssignment &) const = default;
};
