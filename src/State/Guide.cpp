/*
 * Holds the text of the guides and prepares their steps for display and for screen readers.
 * makeCatalogue() builds the list on the first call of Guide::all(), and find() and next() hand
 * out pointers into that one list, or null when there is no match or no successor. Steps carry a
 * small markup, bold text between pairs of double asterisks, which styledStep() turns into escaped
 * HTML and stepAccessibleLabel() removes. The order in which guides are appended is the order
 * next() follows.
 */
#include "State/Guide.h"

namespace {

using Section = Guide::Section;

// A section whose steps are to be followed in order; the true flag is what sets it apart from
// points(). The note is optional and, when left out, stays empty rather than becoming an empty
// string.
Section numbered(const QString &title, const QString &symbol, QStringList steps,
                 std::optional<QString> note = std::nullopt)
{
    return Section{title, symbol, true, std::move(steps), std::move(note)};
}

// The unordered counterpart of numbered(), for tips that can be read in any order. It takes no
// note, so a section that needs one has to be built another way.
Section points(const QString &title, const QString &symbol, QStringList steps)
{
    return Section{title, symbol, false, std::move(steps), std::nullopt};
}

// The texts that describe the desktop say how it is done on GNOME: the Files
// app, GNOME Settings, the Print key's screenshot tool and the browsers that
// run on Linux.
QList<Guide> makeCatalogue()
{
    const QString browsersMove = QStringLiteral(
        "Browsers move their settings around from time to time. If something looks different, search the "
        "settings page for \u201Cdownload\u201D.");
    // Shared by the Chrome and Chromium sections, so an edit here changes both. Their titles must
    // stay different, because Section::id() joins the title and the first step, and the first step
    // is the same in both.
    const QStringList chromeSteps = {
        QStringLiteral("Click the **three-dot menu** at the top right, then **Settings**."),
        QStringLiteral("Choose **Downloads** in the sidebar."),
        QStringLiteral("Next to **Location**, click **Change** and pick a folder."),
        QStringLiteral("To decide each time instead, turn on **Ask where to save each file before downloading**."),
    };

    // The order below matters: next() leads from each guide to the one appended after it, from
    // downloads to screenshots and so on, and ageing, the last, has no successor. Each GuideID
    // should appear once, since find() and next() stop at the first match. The values are given by
    // position, so they have to follow the order Guide expects.
    QList<Guide> guides;
    guides.append(Guide{
        GuideID::downloads,
        QStringLiteral("arrow.down.circle"),
        QStringLiteral("Choose where downloads go"),
        QStringLiteral("Point Firefox, Chrome or Chromium at the right folder, or have them ask each time."),
        3,
        QStringLiteral("Browsers save everything to Downloads unless you tell them otherwise, which is how one folder "
                       "ends up holding invoices, installers and photos side by side. Either pick a better folder, "
                       "or let the browser ask where each download should go."),
        {
            numbered(QStringLiteral("Firefox"), QStringLiteral("flame"),
                     {
                         QStringLiteral("In Firefox, open the **\u2630 menu** at the top right and choose **Settings**."),
                         QStringLiteral("In **General**, scroll to **Files and Applications**."),
                         QStringLiteral("Under **Downloads**, use the button next to **Save files to** to pick a "
                                        "folder, or choose **Always ask you where to save files**."),
                     }),
            numbered(QStringLiteral("Google Chrome"), QStringLiteral("globe"), chromeSteps),
            numbered(QStringLiteral("Chromium"), QStringLiteral("globe"), chromeSteps, browsersMove),
        },
        QStringLiteral("A good middle ground: leave Downloads as an inbox, and empty it once a week. The weekly tidy "
                       "guide shows how."),
    });
    // The two ways of taking a screenshot save differently: the command in the steps sets the
    // folder of the Screenshot app, while the Print key's tool keeps to its own. The last step
    // therefore suggests a folder that suits both; keep that advice in line with the command if
    // either changes.
    guides.append(Guide{
        GuideID::screenshots,
        QStringLiteral("camera.viewfinder"),
        QStringLiteral("Give screenshots their own folder"),
        QStringLiteral("Stop screenshots landing loose in Pictures. Takes a minute."),
        1,
        QStringLiteral("The Screenshot app saves to Pictures unless you choose another place. A dedicated folder "
                       "keeps Pictures clear and puts every screenshot where you\u2019ll look for it."),
        {
            numbered(QStringLiteral("Change where screenshots are saved"), QStringLiteral("folder.badge.plus"),
                     {
                         QStringLiteral("Make a folder for them, for example **Screenshots** inside Pictures or "
                                        "Documents."),
                         QStringLiteral("Open **Terminal** from the Activities overview."),
                         QStringLiteral("Type **gsettings set org.gnome.gnome-screenshot auto-save-directory** "
                                        "followed by the folder as an address, like **file:///home/you/Pictures/Screenshots**."),
                         QStringLiteral("Press **Enter**. From now on, the **Screenshot** app saves to that folder."),
                         QStringLiteral("The **Print** key\u2019s own tool always saves to **Pictures \u203A "
                                        "Screenshots**, so that folder makes a good choice."),
                     }),
            points(QStringLiteral("Handy to know"), QStringLiteral("lightbulb"),
                   {
                       QStringLiteral("**Print** opens the screenshot tool, **Shift+Print** captures the whole "
                                      "screen, **Alt+Print** the active window."),
                       QStringLiteral("The **Print** key\u2019s tool also copies each screenshot to the clipboard. "
                                      "Great for pasting straight into a message."),
                   }),
        },
        QStringLiteral("Screenshots already in Pictures stay where they are. Nimbrel can sort them into your new "
                       "folder in one go."),
    });
    // Both sections are unordered, as they describe a pattern and not a procedure. The underscores
    // in the sample names need no escaping, because the step markup knows only the double
    // asterisk.
    guides.append(Guide{
        GuideID::naming,
        QStringLiteral("pencil.line"),
        QStringLiteral("Name files date first"),
        QStringLiteral("One simple pattern that keeps every folder sorted and every file findable."),
        2,
        QStringLiteral("A name that starts with the date sorts itself, and a few plain words make search work. "
                       "It\u2019s the same style Nimbrel suggests."),
        {
            points(QStringLiteral("The pattern"), QStringLiteral("character.cursor.ibeam"),
                   {
                       QStringLiteral("**Date first, as year-month-day:** 2026-11-12. Files then sort in time order "
                                      "in any folder."),
                       QStringLiteral("**Then what it is, in a few words:** 2026-11-12_Telekom_Invoice.pdf."),
                       QStringLiteral("**Underscores between parts, no spaces:** easy to read, and safe everywhere."),
                       QStringLiteral("**Versions as v2, v3:** 2026-11-08_Offer_v2.docx instead of "
                                      "\u201Cfinal_FINAL\u201D."),
                       QStringLiteral("**Keep the file\u2019s extension** (.pdf, .jpg) as it is."),
                   }),
            points(QStringLiteral("For invoices and receipts"), QStringLiteral("doc.text"),
                   {
                       QStringLiteral("Use the invoice date and the sender: **2026-11-03_Vodafone_Invoice.pdf**. At "
                                      "tax time, searching for the sender finds them all."),
                   }),
        },
        QStringLiteral("You don\u2019t have to rename old files by hand. Nimbrel suggests names in this style, and "
                       "you check each one before anything changes."),
    });
    // The one guide with an empty section list and no closing text. Code that shows a guide must
    // therefore not count on a first section being there.
    guides.append(Guide{
        GuideID::goodName,
        QStringLiteral("tag"),
        QStringLiteral("How a good name works"),
        QStringLiteral("What an EU egg stamp teaches about file names, and why the year comes first."),
        3,
        QStringLiteral("A good file name is like the code stamped on an egg: the same parts, always in the same "
                       "order, from the broad to the specific."),
        {},
        std::nullopt,
    });
    // The closing text of the downloads guide refers to this one as the weekly tidy guide, so a
    // change of its subject or title affects that sentence too.
    guides.append(Guide{
        GuideID::weekly,
        QStringLiteral("calendar.badge.clock"),
        QStringLiteral("A five-minute weekly tidy"),
        QStringLiteral("A short routine that keeps Downloads and the Desktop from piling up again."),
        5,
        QStringLiteral("Little and often beats one big clear-out. Five minutes once a week is usually enough to "
                       "keep things calm."),
        {
            numbered(QStringLiteral("The routine"), QStringLiteral("checklist"),
                     {
                         QStringLiteral("Pick a regular moment, like Friday after lunch. A repeating event in "
                                        "**Calendar** or a Nimbrel **reminder** helps it stick."),
                         QStringLiteral("Open **Downloads** and your **Desktop** in **Files**."),
                         QStringLiteral("Move anything you still need to where it belongs, and give camera-style "
                                        "names (IMG_4821) a real name."),
                         QStringLiteral("Put installers you\u2019ve already used into an **Archive** folder."),
                         QStringLiteral("Delete only what you\u2019re sure you don\u2019t need, by hand. When in "
                                        "doubt, archive it."),
                     },
                     QStringLiteral("Or let Nimbrel do the renaming and sorting: choose the folder, check the "
                                    "preview, done. Nimbrel never deletes anything.")),
        },
        std::nullopt,
    });
    // The ampersand in the trash step is written plainly, because styledStep() escapes it; an HTML
    // entity here would be escaped again and show up as literal text.
    guides.append(Guide{
        GuideID::ageing,
        QStringLiteral("hourglass"),
        QStringLiteral("Let Downloads age out, by hand"),
        QStringLiteral("Find what\u2019s been sitting in Downloads for a month or more, and decide in one go."),
        4,
        QStringLiteral("Most downloads are only needed for a day or two. Sorting by the date they arrived shows "
                       "what\u2019s been forgotten."),
        {
            numbered(QStringLiteral("Find the old ones"), QStringLiteral("line.3.horizontal.decrease"),
                     {
                         QStringLiteral("Open **Downloads** in **Files** and switch to the **list view** (Ctrl+1)."),
                         QStringLiteral("Right-click a column heading and turn on **Modified**."),
                         QStringLiteral("Click the **Modified** column to sort by it."),
                         QStringLiteral("Select what arrived more than a month ago. Move it to an **Archive** "
                                        "folder, or delete by hand what you\u2019re sure about."),
                     },
                     QStringLiteral("Nimbrel never deletes files for you. What leaves your computer is always your "
                                    "call.")),
            points(QStringLiteral("If you do delete things"), QStringLiteral("trash"),
                   {
                       QStringLiteral("In **Settings \u203A Privacy \u203A File History & Trash**, turn on "
                                      "**Automatically Delete Trash Content** and pick **30 days**. Deleted files "
                                      "then wait a month before they\u2019re gone for good."),
                   }),
        },
        std::nullopt,
    });
    return guides;
}

}

// Built from the content, so it changes when the title or the first step is reworded. The step
// goes in with its asterisks; a section with neither title nor steps gets an empty id.
QString Guide::Section::id() const
{
    return title.value_or(QString()) + (steps.isEmpty() ? QString() : steps.first());
}

const QList<Guide> &Guide::all()
{
    // Built on the first call, which C++ makes thread-safe for a local static, and kept until the
    // program ends. Because the list is const and never rebuilt, the pointers that find() and
    // next() return stay valid as long as it does.
    static const QList<Guide> catalogue = makeCatalogue();
    return catalogue;
}

const Guide *Guide::find(GuideID id)
{
    for (const Guide &guide : all()) {
        if (guide.id == id)
            return &guide;
    }
    return nullptr;
}

// Finds its own place by id and not by address, so it also works on a copy of a guide. Null means
// either that this guide is the last one or that its id is not in the catalogue.
const Guide *Guide::next() const
{
    const QList<Guide> &guides = all();
    for (qsizetype i = 0; i < guides.size(); ++i) {
        if (guides[i].id == id)
            return i + 1 < guides.size() ? &guides[i + 1] : nullptr;
    }
    return nullptr;
}

// Works through the step one bold pair at a time. In "Press **Enter**. From now on", the markers
// are found at 6 and 13: the text before 6 is copied, the 13 - 6 - 2 = 5 characters from 8 on
// become bold, and the search goes on at 15.
QString GuideText::styledStep(const QString &step)
{
    static const QString marker = QStringLiteral("**");
    QString out;
    qsizetype from = 0;
    while (true) {
        const qsizetype open = step.indexOf(marker, from);
        // The search starts two characters on, past the whole opening marker, so that its own
        // asterisks can't count as the closing one. With no opening marker the result is -1 as
        // well, and one check below covers both cases.
        const qsizetype close = open < 0 ? -1 : step.indexOf(marker, open + 2);
        // An unpaired "**" is shown as it stands.
        if (close < 0) {
            // Copies everything left, which is the whole step if it has no markup and nothing if
            // it ended with a bold part.
            out += step.mid(from).toHtmlEscaped();
            break;
        }
        out += step.mid(from, open - from).toHtmlEscaped();
        // Each piece is escaped on its own and the tags are added afterwards; escaping the
        // finished string would turn the tags into visible text.
        out += QStringLiteral("<b>") + step.mid(open + 2, close - open - 2).toHtmlEscaped() + QStringLiteral("</b>");
        from = close + 2;
    }
    return out;
}

QString GuideText::stepAccessibleLabel(const QString &step, std::optional<int> position)
{
    // Stays plain text, so nothing is escaped here. Every double asterisk goes, including an
    // unpaired one that styledStep() would show.
    QString text = step;
    text.remove(QStringLiteral("**"));
    // The position counts from 0, so 0 is spoken as "Step 1. ". The number is filled in before the
    // text is appended; the other way round, a "%1" inside a step would be replaced too.
    if (position)
        return QStringLiteral("Step %1. ").arg(*position + 1) + text;
    return text;
}
