#include "Platform/GeocodePlaceNameProvider.h"

#include <gtest/gtest.h>

#include <QFuture>
#include <QList>
#include <QSemaphore>
#include <QThreadPool>

using Placemark = GeocodePlaceNameProvider::Placemark;

TEST(GeocodePlaceNameProvider, NameByOrderOfPreference)
{
    struct Case
    {
        const char *what;
        std::optional<Placemark> placemark;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {"locality and country", Placemark{"Lyon", {}, {}, "France"}, "Lyon"},
        {"county before state and country", Placemark{{}, "Cork", "Munster", "Ireland"}, "Cork"},
        {"state before country", Placemark{{}, {}, "Bavaria", "Germany"}, "Bavaria"},
        {"country only", Placemark{{}, {}, {}, "Iceland"}, "Iceland"},
        {"empty text is given as it is", Placemark{"", {}, {}, "Chile"}, ""},
        {"no usable field", Placemark{}, std::nullopt},
        {"service error or no place", std::nullopt, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GeocodePlaceNameProvider::nameOf(c.placemark), c.expected) << c.what;
}

// Requests go out one at a time and never closer than a second apart, on a
// clock the test drives.
TEST(GeocodePlaceNameProvider, AtMostOneRequestPerSecond)
{
    qint64 now = 5000;
    QList<qint64> sent;
    QList<qint64> waits;
    GeocodePlaceNameProvider provider(
        [&](double latitude, double longitude) -> std::optional<Placemark> {
            sent.append(now);
            if (latitude == 0 && longitude == 0)
                return std::nullopt;
            return Placemark{QStringLiteral("%1,%2").arg(latitude).arg(longitude), {}, {}, {}};
        },
        [&] { return now; },
        [&](qint64 ms) {
            waits.append(ms);
            now += ms;
        });

    EXPECT_EQ(provider.placeName(1, 2).result(), "1,2");
    now += 300;
    EXPECT_EQ(provider.placeName(0, 0).result(), std::nullopt);
    now += 2500;
    EXPECT_EQ(provider.placeName(3, 4).result(), "3,4");
    EXPECT_EQ(provider.placeName(5, 6).result(), "5,6");

    EXPECT_EQ(sent, (QList<qint64>{5000, 6000, 8500, 9500}));
    EXPECT_EQ(waits, (QList<qint64>{700, 1000}));
}

// Lookups waiting their turn hold no thread of Qt's global pool: the painter
// splits its fills over that pool and waits for them within a frame, so a
// queue of lookups there froze the window for as long as they waited.
TEST(GeocodePlaceNameProvider, WaitingLookupsLeaveQtsPoolFree)
{
    QSemaphore inFirst;
    QSemaphore letGo;
    GeocodePlaceNameProvider provider(
        [&](double latitude, double) -> std::optional<Placemark> {
            if (latitude == 0) {
                inFirst.release();
                letGo.acquire();
            }
            return Placemark{QString::number(latitude), {}, {}, {}};
        },
        [] { return qint64(0); }, [](qint64) {});

    QList<QFuture<std::optional<QString>>> asked;
    for (int i = 0; i < 6; ++i)
        asked.append(provider.placeName(i, 0));
    inFirst.acquire(); // the first request is out, the others wait behind it
    EXPECT_EQ(QThreadPool::globalInstance()->activeThreadCount(), 0);
    letGo.release();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(asked[i].result(), QString::number(i));
}
