/*
 * Checks how a session turns trip positions into place names, using a fake provider that records
 * each request and holds it until the test answers. TripWorld prepares the photos, opens the
 * preview and finishes the photo batch, so trips exist before a test body starts. A test then
 * flips the option or scans again, answers a request by its index in the provider's list, and
 * calls settle() so the event loop delivers the result. Results are read from the lookup states,
 * the kept names and the folders assigned to trips.
 */
#include "SessionFixtures.h"
#include "SessionSignalLog.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using Lookup = Session::PlaceLookup;

namespace {

// Two located trips (Paris in July, Rome in September) and one without any
// position (January), in one folder.
struct TripWorld : SessionWorld
{
    QString folder = path(QStringLiteral("Photos"));
    std::shared_ptr<SessionFakePlaces> places = std::make_shared<SessionFakePlaces>();

    // The order matters: photos and defaults are on disk before the session starts, and the
    // provider is set before the preview opens. With true, the first request is therefore already
    // waiting when the constructor returns.
    explicit TripWorld(bool placeNamesByDefault)
    {
        // The two Paris photos lie a day apart and form one trip, so four photos give three trips:
        // July, September and January.
        sessionWritePhoto(folder + QStringLiteral("/IMG_0001.JPG"), "2023:07:14 18:05:09", std::pair{48.8584, 2.2945});
        sessionWritePhoto(folder + QStringLiteral("/IMG_0002.JPG"), "2023:07:15 10:00:00", std::pair{48.8606, 2.3376});
        sessionWritePhoto(folder + QStringLiteral("/IMG_0003.JPG"), "2023:09:02 12:00:00", std::pair{41.8902, 12.4922});
        sessionWritePhoto(folder + QStringLiteral("/IMG_0004.JPG"), "2024:01:20 09:00:00", std::nullopt);
        if (placeNamesByDefault) {
            sessionWriteFile(h.defaultsFile(), R"({"system":"dateBased","options":)"
                                               R"({"rename":true,"sort":true,"readText":true,"placeNames":true}})");
        }
        startScanned({folder});
        s->setPlaceProvider(places);
        s->startOrganize();
        h.executor->drain(); // the photo batch
    }

    void setPlaceNames(bool on)
    {
        PlanOptions options = s->planOptions();
        options.placeNames = on;
        s->setPlanOptions(options);
    }

    // Delivers the finished futures.
    static void settle()
    {
        // Handling one event may queue another, so the loop gets several rounds instead of one.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    QStringList tripFolders() const
    {
        QStringList folders;
        for (const TripAssignment &a : s->tripAssignments())
            folders.append(a.folder);
        // Assignments may share a folder, so each name is kept once and sorted; a test can then
        // look for a name without caring about order.
        folders.removeDuplicates();
        folders.sort();
        return folders;
    }
};

} // namespace

TEST(SessionPlaces, namesAreAskedOneTripAtATimeOnlyWhileTheOptionIsOn)
{
    TripWorld w(false);
    Session &s = *w.s;
    ASSERT_EQ(s.trips().size(), 3);
    EXPECT_TRUE(w.places->requests.isEmpty()) << "place names are off";
    EXPECT_TRUE(s.placeLookups().isEmpty());

    w.setPlaceNames(true);
    ASSERT_EQ(w.places->requests.size(), 1) << "one request at a time";
    // Both Paris photos (48.8584 and 48.8606) and their mean lie within 0.01 of 48.86, so this
    // accepts whichever point stands for the trip but not Rome at 41.89.
    EXPECT_NEAR(w.places->requests[0].latitude, 48.86, 0.01);
    EXPECT_EQ(s.placeLookups().size(), 2) << "the trip without a position is never queued";
    for (const Lookup lookup : s.placeLookups())
        EXPECT_EQ(lookup, Lookup::Pending);

    w.places->answer(0, QStringLiteral("Paris"));
    TripWorld::settle();
    EXPECT_EQ(s.placeLookups().value(s.trips()[0].id), Lookup::Found);
    EXPECT_EQ(s.placeNames().value(s.trips()[0].id), QStringLiteral("Paris"));
    EXPECT_TRUE(w.tripFolders().contains(QStringLiteral("2023-07-PARIS")));
    // Rome is asked only now: the answer for Paris is what lets the next request out.
    ASSERT_EQ(w.places->requests.size(), 2);
    w.places->answer(1, QString());
    TripWorld::settle();
    EXPECT_EQ(s.placeLookups().value(s.trips()[1].id), Lookup::Failed) << "an empty name counts as none";

    // Off: the labels go back to "Trip" at once, and the names are kept.
    w.setPlaceNames(false);
    EXPECT_FALSE(w.tripFolders().contains(QStringLiteral("2023-07-PARIS")));
    EXPECT_EQ(s.placeNames().size(), 1);
    // On again: nothing left to ask; the failed trip is not retried.
    w.setPlaceNames(true);
    EXPECT_EQ(w.places->requests.size(), 2);
    EXPECT_TRUE(w.tripFolders().contains(QStringLiteral("2023-07-PARIS")));
    EXPECT_EQ(s.placeLookups().value(s.trips()[1].id), Lookup::Failed);
}

TEST(SessionPlaces, anAnswerAfterTheOptionWentOffIsDroppedAndTheTripStaysPending)
{
    TripWorld w(true);
    Session &s = *w.s;
    ASSERT_EQ(w.places->requests.size(), 1);
    w.setPlaceNames(false);
    // Settled before the log is attached, so signals caused by the switch itself cannot be
    // mistaken for signals caused by the late answer.
    TripWorld::settle();
    SessionSignalLog log(&s);
    w.places->answer(0, QStringLiteral("Paris"));
    TripWorld::settle();
    EXPECT_EQ(log.names(), QStringList());
    EXPECT_EQ(s.placeLookups().value(s.trips()[0].id), Lookup::Pending);
    EXPECT_TRUE(s.placeNames().isEmpty());

    // The next run asks again for the trips still pending.
    w.setPlaceNames(true);
    // The second request is for Paris again, not Rome, because the dropped answer left that trip
    // pending at the head of the queue.
    ASSERT_EQ(w.places->requests.size(), 2);
    EXPECT_NEAR(w.places->requests[1].latitude, 48.86, 0.01);
}

TEST(SessionPlaces, aScanDropsTheAnswerInFlight)
{
    TripWorld w(true);
    Session &s = *w.s;
    ASSERT_EQ(w.places->requests.size(), 1);
    // The executor is not drained, so this scan is still running when the old answer arrives; the
    // lookups must already be gone by then.
    s.scan({w.folder});
    TripWorld::settle();
    SessionSignalLog log(&s);
    w.places->answer(0, QStringLiteral("Paris"));
    TripWorld::settle();
    EXPECT_EQ(log.names(), QStringList());
    EXPECT_TRUE(s.placeLookups().isEmpty());
    EXPECT_TRUE(s.placeNames().isEmpty());
    EXPECT_EQ(w.places->requests.size(), 1);
}

TEST(SessionPlaces, switchingBothOptionsStartsReadingBeforeThePlaceRun)
{
    TripWorld w(false);
    Session &s = *w.s;
    sessionWriteFile(w.folder + QStringLiteral("/scan.pdf"), "%PDF-1.4");
    s.scan({w.folder});
    w.h.executor->drain();
    // Reading is switched off before the folder is opened again, so that the later change turns on
    // both options in a single call.
    PlanOptions off = s.planOptions();
    off.readText = false;
    s.setPlanOptions(off);
    s.selectOrganizeFolder(s.summary()->folders.first());
    w.h.executor->drain();
    ASSERT_EQ(s.trips().size(), 3);

    SessionSignalLog log(&s);
    PlanOptions both = s.planOptions();
    both.readText = true;
    both.placeNames = true;
    s.setPlanOptions(both);
    const qsizetype reading = log.names().indexOf(QStringLiteral("readsTotalChanged"));
    const qsizetype places = log.names().indexOf(QStringLiteral("placeLookupsChanged"));
    // indexOf gives -1 for a signal that never came, and -1 would pass the comparison below, so
    // both positions are checked first.
    ASSERT_GE(reading, 0);
    ASSERT_GE(places, 0);
    EXPECT_LT(reading, places);
    EXPECT_TRUE(s.isReadingText());
    EXPECT_EQ(w.places->requests.size(), 1);
}

TEST(SessionPlaces, aFolderWithoutPhotosStartsNoPhotoRun)
{
    QTemporaryDir root;
    sessionWriteFile(root.filePath(QStringLiteral("Docs/notes.txt")));
    SessionHarness h;
    Session &s = h.start();
    s.setAnswers(sessionAllAnswers());
    s.scan({root.filePath(QStringLiteral("Docs"))});
    h.executor->drain();
    s.startOrganize();
    EXPECT_EQ(h.executor->pending(), 1) << "only the search for copies";
    EXPECT_TRUE(s.trips().empty());
    EXPECT_TRUE(s.tripAssignments().isEmpty());
}
