/*
 * Checks the texts and numbers behind the learning pages: the guide list and its pages, the setup
 * card, and examples of file names that sort well or badly. The guides and examples need no
 * outside state, so those tests compare literal wording, and a changed text has to change here
 * too. The setup card gets its count from two places, the habits stored by Onboarding and what
 * HabitChecker finds on the desktop, here played by fakes. It is given both, then appears, and is
 * then read and started.
 */
#include "App/Learn/GuideModels.h"

#include "HabitFakes.h"
#include "Platform/Clock.h"
#include "SessionManualExecutor.h"
#include "State/Reminders.h"
#include "State/SystemActions.h"

#include <QAbstractItemModelTester>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(GuideListModel, OneRowPerGuideWithItsShortMinutesAndSpokenLabel)
{
    GuideListModel model;
    // Aborts the run as soon as the model breaks a rule of Qt's item models. It is declared after
    // the model so that it goes away first.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(model.rowCount(), 6);
    const auto at = [&](int row, GuideListModel::Role role) { return model.data(model.index(row), role).toString(); };
    EXPECT_EQ(at(0, GuideListModel::GuideIdRole), "downloads");
    EXPECT_EQ(at(5, GuideListModel::GuideIdRole), "ageing");
    EXPECT_EQ(at(1, GuideListModel::MinutesTextRole), "1 min");
    EXPECT_EQ(at(4, GuideListModel::MinutesTextRole), "5 min");
    EXPECT_EQ(at(0, GuideListModel::AccessibleLabelRole),
              "Choose where downloads go. Point Firefox, Chrome or Chromium at the right folder, or have them ask "
              "each time. About 3 minutes.");
}

TEST(GuideCatalogue, PagesCarryHeaderStepsTipAndTheWayOn)
{
    GuideCatalogue guides;
    using Id = GuideCatalogue::Id;
    struct Case {
        const char *id;
        Id guide;
        const char *minutes;
        int sections;
        bool tip;
        const char *nextId;
        const char *nextTitle;
    };
    // Each page names its follower: downloads leads to screenshots, and that to naming. The last
    // guide has an empty id and title instead. A count of 0 or a missing tip also passes when the
    // page leaves the key out, since an absent key reads as an empty value.
    const Case cases[] = {
        {"downloads", Id::Downloads, "3 minutes", 3, true, "screenshots", "Next: Give screenshots their own folder"},
        {"screenshots", Id::Screenshots, "1 minute", 2, true, "naming", "Next: Name files date first"},
        {"goodName", Id::GoodName, "3 minutes", 0, false, "weekly", "Next: A five-minute weekly tidy"},
        {"ageing", Id::Ageing, "4 minutes", 2, false, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        const QVariantMap page = guides.page(QString::fromUtf8(c.id));
        EXPECT_EQ(page.value("id").toString(), c.id);
        EXPECT_EQ(page.value("guide").toInt(), int(c.guide));
        EXPECT_EQ(page.value("minutesText").toString(), c.minutes);
        EXPECT_EQ(page.value("sections").toList().size(), c.sections);
        EXPECT_EQ(!page.value("tip").toString().isEmpty(), c.tip);
        EXPECT_EQ(page.value("nextId").toString(), c.nextId);
        EXPECT_EQ(page.value("nextTitle").toString(), c.nextTitle);
    }
    // Ids are compared exactly, so the capital in "Downloads" makes it unknown. An unknown id
    // gives an empty page, not a fallback to some other guide.
    for (const char *unknown : {"", "Downloads", "bogus"}) {
        EXPECT_FALSE(guides.isGuide(QString::fromUtf8(unknown))) << unknown;
        EXPECT_TRUE(guides.page(QString::fromUtf8(unknown)).isEmpty()) << unknown;
    }

    // Numbered steps count from 1 and say so; loose points carry no number.
    const QVariantList screenshots = guides.page("screenshots").value("sections").toList();
    const QVariantMap firstStep = screenshots[0].toMap().value("steps").toList()[0].toMap();
    EXPECT_EQ(firstStep.value("number").toInt(), 1);
    EXPECT_TRUE(firstStep.value("accessibleLabel").toString().startsWith("Step 1. Make a folder for them"));
    EXPECT_TRUE(firstStep.value("styledText").toString().contains("<b>Screenshots</b>"));
    const QVariantMap point = screenshots[1].toMap().value("steps").toList()[1].toMap();
    EXPECT_EQ(point.value("number").toInt(), 0);
    EXPECT_FALSE(point.value("accessibleLabel").toString().startsWith("Step"));
}

namespace {
// Members are built from top to bottom and later ones point to earlier ones: reminders to the
// executor and clock, actions to the executor, check to onboarding, reminders and actions. Moving
// a member up would hand out the address of an object not yet built, and the temporary folder must
// outlive what saves into it.
struct SetupCardTest : ::testing::Test {
    QTemporaryDir dir;
    SessionManualExecutor executor;
    FixedClock clock{QDateTime(QDate(2026, 12, 18), QTime(12, 0), QTimeZone::utc()), QTimeZone::utc()};
    std::shared_ptr<FakeScreenshotSettings> screenshots = std::make_shared<FakeScreenshotSettings>();
    Reminders reminders{dir.filePath("reminders.json"),
                        {std::make_shared<FakeReminderScheduler>(), std::make_shared<FakeCalendarStore>(),
                         std::make_shared<FakeAppLauncher>(), &executor, &clock}};
    SystemActions actions{screenshots, std::make_shared<FakeAppLauncher>(), &executor};
    Onboarding onboarding{dir.filePath("onboarding.json"), true};
    HabitChecker check{&onboarding, &reminders, &actions};
};
}

TEST_F(SetupCardTest, CountsTheDoneHabitsAndCatchesUpWhenItAppears)
{
    struct Case {
        QStringList done;
        QStringList later;
        bool screenshotFolderSet;
        // False leaves the card without a checker, so the stored marks count as they are: five
        // stored give 5 of 5, while with the checker stored marks for weekly and monthly do not
        // count.
        bool checked;
        int count;
        const char *title;
        const char *button;
        int startsAt;
    };
    // With only downloads done the walk still starts at 0, so downloads is not the first habit.
    // Once downloads, naming and screenshots are done it starts at 3, as those three fill places 0
    // to 2. Habits put off for later count like open ones.
    const Case cases[] = {
        {{}, {}, false, true, 0, "Your setup: 0 of 5 done", "Continue", 0},
        {{}, {"downloads", "naming"}, false, true, 0, "Your setup: 0 of 5 done", "Continue", 0},
        {{"downloads"}, {"naming"}, false, true, 1, "Your setup: 1 of 5 done", "Continue", 0},
        // The screenshot folder is set on the desktop: the check marks it done.
        {{"downloads", "naming"}, {}, true, true, 3, "Your setup: 3 of 5 done", "Continue", 3},
        // Marked done, but the folder went back to the default: no longer done.
        {{"screenshots", "downloads"}, {}, false, true, 1, "Your setup: 1 of 5 done", "Continue", 0},
        {{"screenshots", "downloads", "naming", "weekly", "monthly"}, {}, true, false, 5, "Your setup is complete", "Walk through it", 0},
        // The two reminders are not set up, whatever was stored.
        {{"downloads", "naming", "weekly", "monthly"}, {}, true, true, 3, "Your setup: 3 of 5 done", "Continue", 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        // The cases share one Onboarding and its file, so marks from the case before are cleared
        // first.
        onboarding.setHabits({});
        for (const QString &habit : c.done)
            onboarding.setHabit(habit, "done");
        for (const QString &habit : c.later)
            onboarding.setHabit(habit, "later");
        screenshots->value = c.screenshotFolderSet ? std::optional<QString>("/home/u/Pictures/Shots") : std::nullopt;

        SetupCardModel card;
        card.setOnboarding(&onboarding);
        card.setHabitCheck(c.checked ? &check : nullptr);
        // Nothing drains the executor here, so the check must have its result by the time this
        // returns. For screenshots and downloads stored as done with no folder set, the count
        // drops from 2 to 1.
        card.appear();
        EXPECT_EQ(card.done(), c.count);
        EXPECT_EQ(card.ringText(), QStringLiteral("%1/5").arg(c.count));
        EXPECT_DOUBLE_EQ(card.progress(), c.count / 5.0);
        EXPECT_EQ(card.title(), c.title);
        EXPECT_EQ(card.buttonTitle(), c.button);
        EXPECT_EQ(card.body().startsWith("Every habit is in place"), c.count == 5);

        // The button starts the walkthrough at the first habit not done, or
        // at the first one when all are, and the page is saved.
        onboarding.setWalkIndex(2);
        // The index was put at 2, which no case expects, so a start that left it alone would fail
        // below.
        card.start();
        EXPECT_EQ(onboarding.walkIndex(), c.startsAt);
        // A second object on the same path knows only what reached the disk.
        EXPECT_EQ(Onboarding(dir.filePath("onboarding.json"), false).walkIndex(), c.startsAt);
    }
}

TEST(NamingExamples, OnlyTheYearFirstListSortsIntoTimeOrder)
{
    // Finder-style sorting: pinned to a locale whatever the machine's.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    NamingExamples examples;
    // The day decides first: 03.11.2026 stands before 09.01.2026 although it is ten months later.
    // With the year in front, the same five documents come out by date.
    EXPECT_EQ(examples.dayFirst(), QStringList({"03.11.2026 Vodafone.pdf", "09.01.2026 Gym.pdf", "12.11.2026 Telekom.pdf",
                                                "15.02.2025 Insurance.pdf", "28.12.2025 Rent.pdf"}));
    EXPECT_EQ(examples.yearFirst(), QStringList({"2025-02-15_Insurance.pdf", "2025-12-28_Rent.pdf", "2026-01-09_Gym.pdf",
                                                 "2026-11-03_Vodafone.pdf", "2026-11-12_Telekom.pdf"}));
    EXPECT_EQ(NamingExamples::listLabel(QStringLiteral("Year first"), examples.yearFirst(), true),
              "Year first, sorted by name: 2025-02-15_Insurance.pdf, 2025-12-28_Rent.pdf, 2026-01-09_Gym.pdf, "
              "2026-11-03_Vodafone.pdf, 2026-11-12_Telekom.pdf. In time order.");
    EXPECT_TRUE(NamingExamples::listLabel(QStringLiteral("Day first"), examples.dayFirst(), false).endsWith("Out of order."));

    // Days and months below 10 get their zero, years four digits.
    const QList<NamingExamples::Doc> early = {{3, 1, 987, QStringLiteral("Old")}};
    EXPECT_EQ(NamingExamples::dayFirstNames(early), QStringList{"03.01.0987 Old.pdf"});
    EXPECT_EQ(NamingExamples::yearFirstNames(early), QStringList{"0987-01-03_Old.pdf"});

    // Names that compare the same keep the order they came in.
    EXPECT_EQ(NamingExamples::finderSorted({"b.pdf", "File.pdf", "file.pdf", "a.pdf"}),
              QStringList({"a.pdf", "b.pdf", "File.pdf", "file.pdf"}));
    EXPECT_EQ(NamingExamples::finderSorted({"file.pdf", "File.pdf"}), QStringList({"file.pdf", "File.pdf"}));
    // The default locale belongs to the whole process, so it is put back for the tests that
    // follow.
    QLocale::setDefault(QLocale::system());
}

TEST(NamingExamples, LetterByLetterOctoberComesBeforeMarchWithoutZeros)
{
    NamingExamples examples;
    // The first differing character decides: the 1 of October's 10 comes before 3 and 9, so
    // October leads. Written as 03, 09 and 10, the months begin with 0, 0 and 1 and fall into
    // line.
    EXPECT_EQ(examples.withoutZeros(), QStringList({"2026-10-1_Offer.pdf", "2026-3-5_Offer.pdf", "2026-9-14_Offer.pdf"}));
    EXPECT_EQ(examples.withZeros(), QStringList({"2026-03-05_Offer.pdf", "2026-09-14_Offer.pdf", "2026-10-01_Offer.pdf"}));
    // Code points, not the locale: capitals before small letters.
    EXPECT_EQ(NamingExamples::letterSorted({"b", "a", "B"}), QStringList({"B", "a", "b"}));
}

TEST(NamingExamples, TheAnatomyAndTheEggStampAreSpokenAsOne)
{
    const QVariantList pieces = NamingExamples::anatomy();
    ASSERT_EQ(pieces.size(), 10);
    QString joined;
    QStringList labels;
    for (const QVariant &piece : pieces) {
        joined += piece.toMap()["text"].toString();
        if (!piece.toMap()["label"].toString().isEmpty())
            labels << piece.toMap()["label"].toString();
    }
    EXPECT_EQ(joined, "2026-11-12_Telekom_Invoice.pdf");
    EXPECT_EQ(labels, QStringList({"year", "month", "day", "who", "what"}));
    EXPECT_EQ(NamingExamples::anatomyLabel(), "2026-11-12_Telekom_Invoice.pdf: year, month, day, who, then what.");
    EXPECT_EQ(NamingExamples::eggLabel(),
              "An egg stamped 0 - D E - 1 2 3 4 5 6 7. First, 0: how the hens live, here organic. Second, DE: the "
              "country, Germany. Third, 1234567: the farm's own number.");

    // Brackets under each part's characters, 1 point in from each cell edge.
    const struct {
        double start;
        double end;
        const char *title;
    } expected[] = {{232.6, 242.0, "1. How the hens live"}, {255.4, 276.2, "2. Country"}, {289.6, 367.4, "3. Farm"}};
    // A character cell is 0.6 * 19 = 11.4 wide. Two characters take 22.8, less 1 at each edge
    // 20.8, which is 276.2 - 255.4; seven take 79.8, less 2 gives 77.8, which is 367.4 - 289.6.
    const QVariantList parts = NamingExamples::eggParts();
    ASSERT_EQ(parts.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const QVariantMap part = parts[i].toMap();
        EXPECT_NEAR(part["start"].toDouble(), expected[i].start, 1e-9);
        EXPECT_NEAR(part["end"].toDouble(), expected[i].end, 1e-9);
        EXPECT_EQ(part["title"].toString(), expected[i].title);
        EXPECT_DOUBLE_EQ(part["column"].toDouble(), 100 + 200 * i);
    }
    // A one-character part: 2 points shorter than its cell.
    EXPECT_NEAR(expected[0].end - expected[0].start, 0.6 * 19 - 2, 1e-9);
}
