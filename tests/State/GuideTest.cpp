/*
 * Checks the built-in guide catalogue and the helpers that turn a step into an accessible label or
 * styled text. The catalogue is compared with a table for order, shape and the chain of next
 * guides, then every section is walked for its identity, bold marks and wording. The text helpers
 * are fed both real steps from the catalogue and made-up strings, which cover markup the catalogue
 * itself must not contain, such as an unclosed bold mark.
 */
#include "State/Guide.h"

#include <gtest/gtest.h>

#include <QSet>

TEST(Guide, CatalogueHoldsTheSixGuidesInOrderWithTheirShape)
{
    struct Case {
        GuideID id;
        const char *title;
        int minutes;
        int sections;
        int numberedSections;
        bool hasTip;
        std::optional<GuideID> next;
    };
    // The next column links each guide to the row below it, and the last row has none. Reordering
    // the catalogue therefore means changing both the rows and this column.
    const Case cases[] = {
        {GuideID::downloads, "Choose where downloads go", 3, 3, 3, true, GuideID::screenshots},
        {GuideID::screenshots, "Give screenshots their own folder", 1, 2, 1, true, GuideID::naming},
        {GuideID::naming, "Name files date first", 2, 2, 0, true, GuideID::goodName},
        {GuideID::goodName, "How a good name works", 3, 0, 0, false, GuideID::weekly},
        {GuideID::weekly, "A five-minute weekly tidy", 5, 1, 1, false, GuideID::ageing},
        {GuideID::ageing, "Let Downloads age out, by hand", 4, 2, 1, false, std::nullopt},
    };
    const QList<Guide> &all = Guide::all();
    // Stops the test on a mismatch, because the loop below indexes the catalogue by table row and
    // would read past the end of a shorter one.
    ASSERT_EQ(all.size(), std::size(cases));
    EXPECT_EQ(&all, &Guide::all()) << "built once and shared";
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case &c = cases[i];
        const Guide &guide = all[qsizetype(i)];
        SCOPED_TRACE(c.title);
        // The separate list of ids has to keep the same order as the catalogue, since both are
        // read with the same index.
        EXPECT_EQ(guide.id, allGuideIDs[i]);
        EXPECT_EQ(guide.id, c.id);
        EXPECT_EQ(guide.title, QString::fromUtf8(c.title));
        EXPECT_EQ(guide.minutes, c.minutes);
        EXPECT_EQ(guide.sections.size(), c.sections);
        EXPECT_EQ(std::count_if(guide.sections.begin(), guide.sections.end(), [](const auto &s) { return s.numbered; }),
                  c.numberedSections);
        EXPECT_EQ(guide.tip.has_value(), c.hasTip);
        EXPECT_FALSE(guide.summary.isEmpty());
        EXPECT_FALSE(guide.intro.isEmpty());
        const Guide *next = guide.next();
        // Stops here if only one side has a next guide. Past this point a non-null next means that
        // c.next holds a value and can be dereferenced.
        ASSERT_EQ(next != nullptr, c.next.has_value());
        if (next) {
            EXPECT_EQ(next->id, *c.next);
        }
        // Compares addresses: find must return the entry in the shared list itself, not an equal
        // copy.
        EXPECT_EQ(Guide::find(c.id), &guide);
    }
}

TEST(Guide, SectionsHaveDistinctIdentitiesAndStepsEveryBoldSpanClosed)
{
    QSet<QString> ids;
    int sections = 0;
    for (const Guide &guide : Guide::all()) {
        for (const Guide::Section &section : guide.sections) {
            ++sections;
            EXPECT_TRUE(section.title.has_value());
            EXPECT_FALSE(section.steps.isEmpty());
            ids.insert(section.id());
            for (const QString &step : section.steps) {
                // Each bold span needs an opening and a closing mark, so the count must be even. A
                // mark left without a partner would reach the reader as literal asterisks.
                EXPECT_EQ(step.count(QStringLiteral("**")) % 2, 0) << step.toStdString();
                // The desktop-specific words of the original are all said for Linux.
                for (const char *word : {"\u2318", "\u21E7", "Finder", "Safari", "Mac"})
                    EXPECT_FALSE(step.contains(QString::fromUtf8(word))) << step.toStdString();
            }
        }
    }
    // This is the sum of the sections column in the catalogue table: 3 + 2 + 2 + 0 + 1 + 2 = 10.
    // Adding a section means updating both places. The set of ids reaches the same size only if no
    // two sections share an identity.
    EXPECT_EQ(sections, 10);
    EXPECT_EQ(ids.size(), sections);
}

TEST(Guide, SectionIdentityIsTitleThenFirstStep)
{
    const Guide::Section &handy = Guide::find(GuideID::screenshots)->sections.at(1);
    ASSERT_EQ(handy.title, QStringLiteral("Handy to know"));
    EXPECT_EQ(handy.id(), QStringLiteral("Handy to know") + handy.steps.first());
    // The identity is built from the raw step, with the bold marks still in it.
    EXPECT_TRUE(handy.id().contains(QStringLiteral("**Print**")));

    struct Case {
        std::optional<QString> title;
        QStringList steps;
        QString id;
    };
    // A missing title or an empty step list adds nothing, and steps after the first are ignored:
    // no title with steps a and b gives just "a". Two sections with the same title and the same
    // first step would therefore share an identity.
    const Case cases[] = {
        {std::nullopt, {}, QString()},
        {std::nullopt, {QStringLiteral("a"), QStringLiteral("b")}, QStringLiteral("a")},
        {QStringLiteral("T"), {}, QStringLiteral("T")},
        {QStringLiteral("T"), {QStringLiteral("**x**")}, QStringLiteral("T**x**")},
    };
    for (const Case &c : cases)
        EXPECT_EQ((Guide::Section{c.title, std::nullopt, false, c.steps, std::nullopt}.id()), c.id);
}

TEST(GuideText, StepAccessibleLabelsNumberOnlyNumberedSteps)
{
    const Guide &downloads = *Guide::find(GuideID::downloads);
    const Guide &screenshots = *Guide::find(GuideID::screenshots);
    struct Case {
        QString step;
        std::optional<int> position;
        QString label;
    };
    // Positions count from 0 and labels from 1, so position 11 is read as Step 12, and no position
    // means no prefix. Bold marks are dropped even when they have no partner, which is why "odd **
    // one" keeps both of its spaces.
    const Case cases[] = {
        {downloads.sections[0].steps[0], 0,
         QStringLiteral("Step 1. In Firefox, open the \u2630 menu at the top right and choose Settings.")},
        {downloads.sections[1].steps[3], 3,
         QStringLiteral("Step 4. To decide each time instead, turn on Ask where to save each file before downloading.")},
        {screenshots.sections[1].steps[0], std::nullopt,
         QStringLiteral("Print opens the screenshot tool, Shift+Print captures the whole screen, Alt+Print the active "
                        "window.")},
        {QStringLiteral("no markup"), 11, QStringLiteral("Step 12. no markup")},
        {QStringLiteral("odd ** one"), std::nullopt, QStringLiteral("odd  one")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GuideText::stepAccessibleLabel(c.step, c.position), c.label) << c.step.toStdString();
}

TEST(GuideText, OnlyDoubleAsteriskPairsBecomeBoldEverythingElseIsLiteral)
{
    struct Case {
        const char *step;
        const char *styled;
    };
    // Marks pair up from the left: in "**one** then **open" the first two make a bold span and the
    // third stays as typed. Everything else is escaped, inside a span as well as outside, so only
    // the bold tags added here act as markup. A step that already holds "&amp;" becomes
    // "&amp;amp;" and so still shows as the text that was written.
    const Case cases[] = {
        {"Click **General**.", "Click <b>General</b>."},
        {"**a** and **b**", "<b>a</b> and <b>b</b>"},
        {"plain", "plain"},
        {"", ""},
        {"<b>not bold</b>", "&lt;b&gt;not bold&lt;/b&gt;"},
        {"Tom &amp; Jerry", "Tom &amp;amp; Jerry"},
        {"**<i>x</i>**", "<b>&lt;i&gt;x&lt;/i&gt;</b>"},
        {"a *single* star", "a *single* star"},
        {"left **open", "left **open"},
        {"**one** then **open", "<b>one</b> then **open"},
        {"****", "<b></b>"},
        {"\"quoted\" \u2018it\u2019s\u2019", "&quot;quoted&quot; \u2018it\u2019s\u2019"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GuideText::styledStep(QString::fromUtf8(c.step)), QString::fromUtf8(c.styled)) << c.step;
}
