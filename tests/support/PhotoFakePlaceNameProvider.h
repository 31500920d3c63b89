#pragma once

#include "Platform/PlaceNameProvider.h"

#include <QList>
#include <QPair>

#include <functional>

// Answers place-name requests from a function of the coordinate, at once and
// without any network, and remembers every request in order.
class PhotoFakePlaceNameProvider : public PlaceNameProvider
{
public:
    using Answer = std::function<std::optional<QString>(double latitude, double longitude)>;

    explicit PhotoFakePlaceNameProvider(Answer answer = {}) : m_answer(std::move(answer)) {}

    QFuture<std::optional<QString>> placeName(double latitude, double longitude) override;

    const QList<QPair<double, double>> &requests() const { return m_requests; }

private:
    Answer m_answer;
    QList<QPair<double, double>> m_requests;
};
