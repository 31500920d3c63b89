/*
 * Returns a future that is already finished, holding no name when no answer function was given.
 */
#include "PhotoFakePlaceNameProvider.h"

#include <QFuture>

QFuture<std::optional<QString>> PhotoFakePlaceNameProvider::placeName(double latitude, double longitude)
{
    m_requests.append({latitude, longitude});
    return QtFuture::makeReadyFuture(m_answer ? m_answer(latitude, longitude) : std::optional<QString>());
}
