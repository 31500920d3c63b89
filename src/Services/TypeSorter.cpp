/*
 * Picks a destination folder for a file, often with a reason, from its name, its format and the
 * files around it. folderFacts gathers what depends on the files and the existing folder names;
 * contextFrom adds the duplicates and settles which words shared between names become projects;
 * destination then tries its rules for one file in a fixed order and the first that applies wins.
 * ContextCache keeps the last results of the first two steps, so unchanged input is not worked out
 * again. The word tables are one static, built on first use and then only read.
 */
#include "Services/TypeSorter.h"

#include "Models/FolderSystem.h"
#include "Services/FileFormats.h"
#include "Services/FileScanner.h"
#include "Services/NamingEngine.h"
#include "Services/NameSafety.h"
#include "Platform/Text.h"

#include <QRegularExpression>

#include <algorithm>

namespace TypeSorter {

namespace {

const QString taxesFolder = QStringLiteral("Taxes & Admin");
const QString installersFolder = QStringLiteral("Installers");
const QString designFolder = QStringLiteral("Design");

// The words are brought to NFC because stem does the same to file names: an umlaut typed as a
// letter plus a combining mark would otherwise miss its table entry.
QSet<QString> wordSet(const char *spaceSeparated)
{
    QSet<QString> set;
    for (const QString &word : QString::fromUtf8(spaceSeparated).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        set.insert(Text::nfc(word));
    return set;
}

QStringList wordList(const char *spaceSeparated)
{
    QStringList list;
    for (const QString &word : QString::fromUtf8(spaceSeparated).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        list << Text::nfc(word);
    return list;
}

// One topic word as its tokens. "bank statement" has two, and both must stand next to each other
// in the name.
struct TopicWord
{
    int order; // position in the whole table: the lowest match wins
    QString folder;
    QStringList tokens;
};

// Parts looked for inside longer words, since German compounds are written as one: "stromrechnung"
// holds "rechnung". A word that holds one of the exceptions, such as "berechnung", is not taken
// for this entry.
struct WordParts
{
    QString folder;
    QStringList parts;
    QStringList exceptions;
    // Same order and length as parts: topic reads both with one index.
    std::vector<quint32> partLetters; // letterMask of each part
};

// One bit per ASCII letter, one for anything else: a word can hold a part
// only when it has every bit the part has.
quint32 letterMask(QStringView s)
{
    quint32 mask = 0;
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        // Both cases of a letter share a bit, so "arzt" sets bits 0, 17, 19 and 25. Umlauts,
        // digits and the rest share bit 26, so a fitting mask proves nothing yet and topic still
        // searches the string.
        mask |= u >= 'a' && u <= 'z' ? 1u << (u - 'a') : u >= 'A' && u <= 'Z' ? 1u << (u - 'A') : 1u << 26;
    }
    return mask;
}

// Built once; never changes afterwards.
struct Tables
{
    // Keyed by first token, so that topic needs one lookup for each word of a name instead of a
    // walk through the table. "boarding" leads to both "boarding" and "boarding pass".
    QHash<QString, QList<TopicWord>> topicsByFirstToken;
    QList<WordParts> wordParts;
    QSet<QString> installerWords;
    QSet<QString> webAssetWords;
    QSet<QString> webAssetExtensions;
    QSet<QString> projectStopWords;
    QSet<QString> ownFolderNames;
};

const Tables &tables()
{
    // The threads started by folderFacts may get here at the same time; the language lets one of
    // them build the static while the others wait.
    static const Tables t = [] {
        Tables t;
        // Topic words, in table order; "|" separates words, a space the tokens of one word.
        const struct
        {
            QString folder;
            const char *words;
        } topics[] = {
            {taxesFolder, "steuer|steuern|steuererklärung|elster|finanzamt|ksk|künstlersozialkasse|rechnung|"
                          "invoice|receipt|quittung|beleg|vertrag|contract|kontoauszug|bank statement|"
                          "versicherung|insurance|bescheid|lohnabrechnung|payslip|krankenkasse|tax|inv"},
            {QStringLiteral("Travel"), "flight|flug|boarding|boarding pass|booking|buchung|itinerary|"
                                       "reservation|hotel|e ticket|eticket|bahnticket"},
            {QStringLiteral("Health"), "medical|medicine|doctor|arzt|ärztin|befund|laborbefund|attest|"
                                       "attestation|prescription|hospital|clinic|klinik|krankenhaus|vaccination|"
                                       "impfung|impfpass|diagnosis|diagnose|therapy|therapie|dentist|zahnarzt|"
                                       "blutbild|mrt|röntgen|xray|krankschreibung|physio"},
        };
        // The count runs on from one topic to the next, so a tax word outranks a travel word
        // wherever the two stand: "hotel rechnung" goes to taxes. Moving a topic in the table
        // changes such results.
        int order = 0;
        for (const auto &topic : topics) {
            for (const QString &word : QString::fromUtf8(topic.words).split(QLatin1Char('|'))) {
                const QStringList tokens = Text::nfc(word).split(QLatin1Char(' '));
                t.topicsByFirstToken[tokens.first()].append({order++, topic.folder, tokens});
            }
        }
        t.wordParts = {
            {taxesFolder,
             wordList("steuer rechnung bescheid versicherung kontoauszug finanzamt krankenkasse lohnabrechnung"),
             wordList("steuerung steuerrad bescheiden berechnung rechnungswesen")},
            {QStringLiteral("Health"), wordList("arzt ärzt befund therapie impfung krankenhaus klinik"), {}},
        };
        for (WordParts &entry : t.wordParts) {
            for (const QString &part : std::as_const(entry.parts))
                entry.partLetters.push_back(letterMask(part));
        }
        // The Linux architecture words sit beside the original ones.
        t.installerWords =
            wordSet("macos mac darwin universal arm64 x64 x86_64 setup installer amd64 aarch64 linux");
        t.webAssetWords =
            wordSet("hero logo icon footer header banner favicon mockup thumbnail og sprite asset bg background");
        t.webAssetExtensions = wordSet("png jpg jpeg webp");
        // Linux packages carry "linux", "amd64" and "aarch64" (words "amd", "aarch"):
        // never a project, as "macos" and "universal" are not.
        t.projectStopWords = wordSet(
            "final copy kopie document dokument untitled unbenannt img dsc dscf pxl vid mvimg gopr scan scanned "
            "screenshot bildschirmfoto image file datei new neu draft entwurf version export download downloads "
            "whatsapp the and und der die das for von mit with your how ein eine des you are not auf für zum "
            "zur dem den anlage anhang attachment beilage foto photo bild picture video audio recording aufnahme "
            "template vorlage workbook notes notizen brief letter sample test demo preview latest macos linux "
            "amd aarch "
            "universal hero logo icon poster script pdf mp3 mp4 mov jpg jpeg png heic webp docx xlsx pptx zip "
            "dmg svg screen shot shots bildschirmaufnahme cleanshot signal telegram zoom riverside camscanner "
            "snapchat instagram facebook messenger viber discord slack teams skype com net org www http https "
            "html");

        // Folders that sorting creates are not projects. Without these names, an existing "Travel"
        // folder would pass as a project and draw in files with that word in their names. They are
        // stored in lower case because isProjectWord looks up lower-case words.
        for (FileFormat format : allFileFormats)
            t.ownFolderNames.insert(folderName(format).toLower());
        for (const char *name : {"Duplicates", "Taxes & Admin", "Travel", "Health", "Inbox", "Archive", "taxes",
                                 "admin", "documents", "invoices", "photos", "screenshots", "files", "work",
                                 "personal", "projects", "clients"})
            t.ownFolderNames.insert(QString::fromUtf8(name).toLower());
        // Collected for all three purposes, so the folders of these two systems are recognised
        // whichever purpose the user chose.
        for (FolderSystemKind kind : {FolderSystemKind::LifeAreas, FolderSystemKind::DateBased}) {
            for (Purpose purpose : {Purpose::Work, Purpose::Personal, Purpose::Both}) {
                for (const QString &name : FolderSystem::make(kind, {purpose, std::nullopt, std::nullopt}).topLevelNames())
                    t.ownFolderNames.insert(name.toLower());
            }
        }
        return t;
    }();
    return t;
}

// The formats that destination may file by document type or by a topic word. A screenshot is a
// format of its own and is not among them, so a screenshot named "invoice" is not filed under
// taxes for its name.
bool isTopicFormat(FileFormat format)
{
    switch (format) {
    case FileFormat::pdf:
    case FileFormat::word:
    case FileFormat::excel:
    case FileFormat::powerPoint:
    case FileFormat::text:
    case FileFormat::image:
        return true;
    default:
        return false;
    }
}

QString stem(const QString &name)
{
    const QString normal = Text::nfc(name);
    const qsizetype dot = normal.lastIndexOf(QLatin1Char('.'));
    // A leading dot does not start an extension: ".profile" stays whole. Otherwise the last
    // extension alone goes, so "a.tar.gz" gives "a.tar".
    if (dot <= 0)
        return normal;
    return normal.left(dot);
}

QString extensionOf(const QString &name)
{
    return FileScanner::pathExtension(name).toLower();
}

// Gives one key for each word at the same index, so topic can go back from a matching key to the
// word as it was written.
QStringList lowerCased(const QStringList &words)
{
    QStringList keys;
    keys.reserve(words.size());
    for (const QString &word : words)
        keys << Text::lowered(word);
    return keys;
}

bool isMark(char32_t c)
{
    const QChar::Category category = QChar::category(c);
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining
        || category == QChar::Mark_Enclosing;
}

// Expects a lower-case word, as both lists hold lower-case ones. It must have more than two
// characters, all of them letters. The lists are asked last, so a word that fails on length or
// characters costs no lookup.
bool isProjectWord(const QString &word)
{
    const Tables &t = tables();
    auto listed = [&] { return t.projectStopWords.contains(word) || t.ownFolderNames.contains(word); };
    // Plain ASCII has no marks and one unit per character.
    if (std::all_of(word.cbegin(), word.cend(), [](QChar c) { return c.unicode() < 0x80; })) {
        const bool lettersOnly = std::all_of(word.cbegin(), word.cend(), [](QChar c) {
            return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        });
        return word.size() > 2 && lettersOnly && !listed();
    }
    // Combining marks are left out of the count, so a two-letter word does not reach three
    // characters through an accent stored separately.
    qsizetype characters = 0;
    bool lettersOnly = true;
    for (const char32_t c : QStringView(word).toUcs4()) {
        if (isMark(c))
            continue;
        ++characters;
        lettersOnly = lettersOnly && QChar::isLetter(c);
    }
    return characters > 2 && lettersOnly && !listed();
}

// Raises the first grapheme alone and leaves the rest as it is: "acme" becomes "Acme". A first
// letter with a combining mark is raised together with its mark.
QString capitalised(const QString &word)
{
    const QStringList characters = Text::graphemes(word);
    if (characters.isEmpty())
        return word;
    return characters.first().toUpper() + word.mid(characters.first().size());
}

std::optional<SortDestination> projectResult(const std::optional<QString> &project, const TypeSortContext &context)
{
    if (!project)
        return std::nullopt;
    if (context.existingProjectFolders.contains(*project))
        return SortDestination{*project, QStringLiteral("Matches your folder ") + *project};
    // The number is that of the files assigned to the project, not the count that made the word a
    // project. It can be higher, since screenshots are assigned without being counted, or lower,
    // when some files went to a larger project.
    return SortDestination{*project, QStringLiteral("Shared by ") + QString::number(context.projectSizes.value(*project))
                                         + QStringLiteral(" files: ") + *project};
}

template <typename Map>
std::optional<QString> entry(const Map &map, const QString &key)
{
    const auto found = map.constFind(key);
    return found == map.constEnd() ? std::nullopt : std::optional<QString>(*found);
}

// A number with a dot, as in "tool-1.2.zip", is enough. Otherwise a whole piece of the name must
// be an installer word: "app-arm64" passes, "setups" does not. The stem is used so that the
// extension plays no part.
bool looksLikeAppDownload(const QString &name)
{
    const QString s = stem(name).toLower();
    static const QRegularExpression version = Text::pattern(QStringLiteral(R"(\d+\.\d+)"));
    if (version.match(s).hasMatch())
        return true;
    static const QRegularExpression separators(QStringLiteral(R"([ \-_.()\[\]])"));
    const QStringList pieces = s.split(separators);
    const Tables &t = tables();
    return std::any_of(pieces.cbegin(), pieces.cend(), [&](const QString &p) { return t.installerWords.contains(p); });
}

// Settles ties between words by a fixed order, so the chosen project does not hang on where a word
// stands in the name.
bool codePointLess(const QString &a, const QString &b)
{
    return Text::compareCodePoints(a, b) < 0;
}

} // namespace

// Splits text into runs of letters and runs of digits and drops what lies between them. With
// splitJoined, a capital after a lower-case letter also starts a new word: "TaxReport2024" gives
// "Tax", "Report" and "2024", and without it "TaxReport" and "2024". Capitals in a row stay
// together, so "PDFScan" is one word either way.
QStringList words(const QString &text, bool splitJoined)
{
    enum class Class { none, letter, digit };
    QStringList result;
    result.reserve(8); // most names have a few words: no regrowing on the way
    qsizetype start = -1;
    Class previous = Class::none;
    bool previousLower = false;
    const qsizetype size = text.size();
    auto flush = [&](qsizetype end) {
        if (start >= 0 && end > start)
            result << text.mid(start, end - start);
        start = -1;
    };
    for (qsizetype i = 0; i < size;) {
        char32_t c = text.at(i).unicode();
        qsizetype width = 1;
        // A surrogate without its partner is taken by itself; it is neither a letter nor a number
        // and so ends the word.
        if (QChar::isHighSurrogate(c) && i + 1 < size && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            width = 2;
        }
        Class current = Class::none;
        if (QChar::isLetter(c))
            current = Class::letter;
        else if (QChar::isNumber(c))
            current = Class::digit;
        else if (isMark(c) && start >= 0) {
            // A combining mark belongs to the character before it.
            i += width;
            // previous and previousLower keep the values of the base character, so a capital after
            // a marked lower-case letter still starts a new word.
            continue;
        }

        if (current == Class::none) {
            flush(i);
            previous = Class::none;
        } else {
            const bool lower = current == Class::letter && QChar::isLower(c);
            const bool boundary = start >= 0
                && ((current != previous)
                    || (splitJoined && current == Class::letter && QChar::isUpper(c) && previousLower));
            if (boundary)
                flush(i);
            // At a boundary flush has just reset start, so the current character opens the next
            // word.
            if (start < 0)
                start = i;
            previous = current;
            previousLower = lower;
        }
        i += width;
    }
    // A word that reaches the end of the text has no separator after it to close it.
    flush(size);
    return result;
}

// Works in two passes. Whole words from the topic table come first, and the lowest order wins
// wherever it stands in the name. If none matches, the parts inside longer words are tried, entry
// by entry and then word by word, and the first hit is returned.
std::optional<TopicMatch> topic(const QString &name)
{
    const QStringList written = words(stem(name), true);
    const QStringList keys = lowerCased(written);
    const Tables &t = tables();

    const TopicWord *best = nullptr;
    qsizetype bestStart = 0;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const auto candidates = t.topicsByFirstToken.constFind(keys[i]);
        if (candidates == t.topicsByFirstToken.constEnd())
            continue;
        for (const TopicWord &candidate : *candidates) {
            // Equality skips as well: when the same topic word occurs twice in a name, the first
            // place is kept.
            if (best && best->order <= candidate.order)
                continue;
            const qsizetype n = candidate.tokens.size();
            // Keeps the comparison inside the list: "bank" as the last word of a name cannot be
            // "bank statement".
            if (i + n > keys.size())
                continue;
            bool matches = true;
            for (qsizetype k = 1; k < n && matches; ++k)
                matches = keys[i + k] == candidate.tokens[k];
            if (matches) {
                best = &candidate;
                bestStart = i;
            }
        }
    }
    // The words are reported as written but joined with spaces, so "Bank_Statement.pdf" gives
    // "Bank Statement".
    if (best)
        return TopicMatch{best->folder, written.mid(bestStart, best->tokens.size()).join(QLatin1Char(' '))};

    std::vector<quint32> keyLetters;
    keyLetters.reserve(size_t(keys.size()));
    for (const QString &key : keys)
        keyLetters.push_back(letterMask(key));
    for (const WordParts &entry : t.wordParts) {
        for (qsizetype i = 0; i < keys.size(); ++i) {
            const QString &key = keys[i];
            for (qsizetype p = 0; p < entry.parts.size(); ++p) {
                const quint32 needed = entry.partLetters[size_t(p)];
                if ((keyLetters[size_t(i)] & needed) != needed)
                    continue;
                const QString &part = entry.parts[p];
                if (!key.contains(part))
                    continue;
                const bool excepted = std::any_of(entry.exceptions.cbegin(), entry.exceptions.cend(),
                                                  [&](const QString &e) { return key.contains(e); });
                if (!excepted)
                    return TopicMatch{entry.folder, written[i]};
                // An excepted word is done with for this entry: "steuerung" is not tried against
                // the remaining tax parts. The other words of the name and the next entry still
                // get their turn.
                break;
            }
        }
    }
    return std::nullopt;
}

// Uses nothing but the file's name and kind. destination relies on this when it decides whether
// stored facts still fit; a fact drawn from something else would need that check extended.
SortFacts facts(const ScannedFile &file)
{
    SortFacts f;
    f.name = file.name;
    f.kind = file.kind;
    f.format = FileFormats::of(file.name, file.kind);
    if (isTopicFormat(f.format))
        f.topic = topic(file.name);
    // Records only that the name looks like a web asset. Whether this matters depends on design
    // files in the same list, which destination checks.
    if (f.format == FileFormat::image && tables().webAssetExtensions.contains(extensionOf(file.name))) {
        const QStringList nameWords = words(stem(file.name), true);
        f.webAssetName = std::any_of(nameWords.cbegin(), nameWords.cend(), [](const QString &w) {
            return tables().webAssetWords.contains(w.toLower());
        });
    }
    if (f.format == FileFormat::archive)
        f.appDownloadName = looksLikeAppDownload(file.name);
    return f;
}

// Gathers what does not depend on the duplicates, so that the result can be kept while those
// change.
FolderFacts folderFacts(const QList<ScannedFile> &files, const QStringList &existingFolders)
{
    FolderFacts result;
    // Each file's facts and words are its own: worked out on every core, then
    // kept in file order.
    std::vector<SortFacts> each(size_t(files.size()));
    // Sized before the ranges start, so that each range writes to its own slots and nothing moves
    // while they run.
    result.projectWords.resize(size_t(files.size()));
    NamingEngine::forEachRange(files.size(), [&](qsizetype from, qsizetype to) {
        for (qsizetype i = from; i < to; ++i) {
            const ScannedFile &file = files[i];
            each[size_t(i)] = facts(file);
            QStringList &candidates = result.projectWords[size_t(i)];
            // Joined words stay whole here: "AcmeShop" is the one candidate "acmeshop", not "acme"
            // and "shop".
            for (const QString &word : words(stem(file.name), false)) {
                const QString key = Text::lowered(word);
                // A word repeated within a name is kept once, so that a file adds no more than one
                // to its count in contextFrom.
                if (isProjectWord(key) && !candidates.contains(key))
                    candidates << key;
            }
        }
    });
    result.facts.reserve(files.size());
    // Filled after the ranges are done, because a QHash must not be written from several threads
    // at once.
    for (qsizetype i = 0; i < files.size(); ++i)
        result.facts.insert(files[i].url, std::move(each[size_t(i)]));

    const QSet<QString> &designSources = FileFormats::designSourceExtensions();
    result.hasDesignFiles = std::any_of(files.cbegin(), files.cend(), [&](const ScannedFile &f) {
        return designSources.contains(extensionOf(f.name));
    });

    for (const QString &folder : existingFolders) {
        // Files are never sorted into a hidden folder, nor into one whose
        // name the apply refuses (a colon), which would stop the whole cleanup.
        if (!NameSafety::isSafeComponent(folder) || folder.contains(QLatin1Char(':')))
            continue;
        // A folder stands for a project only when its name is a single word: "Acme" does, "Acme
        // 2024" has two and does not.
        const QStringList folderWords = words(folder, false);
        if (folderWords.size() != 1)
            continue;
        const QString word = folderWords.first().toLower();
        // Where two folders share a word, such as "Acme" and "ACME", the later one in the list
        // replaces the earlier.
        if (isProjectWord(word))
            result.folderForWord.insert(word, folder);
    }
    return result;
}

TypeSortContext context(const QList<ScannedFile> &files, const QStringList &existingFolders,
                        const QHash<QString, QString> &duplicates)
{
    return contextFrom(files, folderFacts(files, existingFolders), duplicates);
}

// files must be the list that folderFacts was given, in the same order, because projectWords is
// read by position. The first loop counts the words over the whole list and the second chooses a
// project for each file, since a choice needs the final counts.
TypeSortContext contextFrom(const QList<ScannedFile> &files, const FolderFacts &folder,
                            const QHash<QString, QString> &duplicates)
{
    TypeSortContext result;
    result.duplicates = duplicates;
    result.facts = folder.facts;
    result.hasDesignFiles = folder.hasDesignFiles;
    const QHash<QString, QString> &folderForWord = folder.folderForWord;
    for (const QString &name : folderForWord)
        result.existingProjectFolders.insert(name);

    struct WordStats
    {
        int files = 0;
        quint32 formats = 0; // one bit per FileFormat
    };
    QHash<QString, WordStats> stats;
    // Holds pointers into files and folder.projectWords, which stay unchanged until the function
    // returns.
    QList<std::pair<const ScannedFile *, const QStringList *>> remembered;
    remembered.reserve(files.size());
    for (qsizetype i = 0; i < files.size(); ++i) {
        const ScannedFile &file = files[i];
        // A duplicate goes to its own folder, so it neither helps a word to become a project nor
        // is assigned to one.
        if (duplicates.contains(file.url))
            continue;
        const QStringList &candidates = folder.projectWords[size_t(i)];
        if (candidates.isEmpty())
            continue;
        const FileFormat format = result.facts.value(file.url).format;
        // Screenshots do not count towards making a project, but they are remembered below and can
        // still join one that other files made.
        if (format != FileFormat::screenshot) {
            for (const QString &word : candidates) {
                WordStats &s = stats[word];
                ++s.files;
                // The mask has 32 bits, so the numeric value of a FileFormat must stay below 32.
                s.formats |= 1u << static_cast<unsigned>(format);
            }
        }
        remembered.append({&file, &candidates});
    }

    for (const auto &[file, candidates] : std::as_const(remembered)) {
        std::optional<QString> project;
        const QString *existingWord = nullptr;
        for (const QString &word : *candidates) {
            // A word that names an existing folder beats shared words and needs no minimum count:
            // one file is enough. Among several such words the first by code point is taken.
            if (folderForWord.contains(word) && (!existingWord || codePointLess(word, *existingWord)))
                existingWord = &word;
        }
        if (existingWord) {
            project = folderForWord.value(*existingWord);
        } else {
            const QString *winner = nullptr;
            int winnerCount = 0;
            for (const QString &word : *candidates) {
                const WordStats s = stats.value(word);
                // A project takes at least four files in at least two formats: three PDFs and an
                // image are enough, five PDFs are not. A word seen only in screenshots has no
                // entry, reads as zero and fails here.
                if (s.files < 4 || std::popcount(s.formats) < 2)
                    continue;
                if (!winner || s.files > winnerCount || (s.files == winnerCount && codePointLess(word, *winner))) {
                    winner = &word;
                    winnerCount = s.files;
                }
            }
            if (winner)
                project = capitalised(*winner);
        }
        if (project) {
            result.projects.insert(file->url, *project);
            ++result.projectSizes[*project];
        }
    }
    return result;
}

// The order is duplicates, the project if projectsFirst is set, document type, topic word, the web
// asset, installer and design rules, the project otherwise, the trip folder and last the folder of
// the format. For a project Acme, "Acme Rechnung.pdf" goes to Acme with projectsFirst and to the
// tax folder without it.
SortDestination destination(const ScannedFile &file, std::optional<DocType> docType,
                            const std::optional<QString> &tripFolder, const TypeSortContext &context,
                            bool projectsFirst)
{
    // Facts gathered with the context are used when they are about this very file.
    const auto known = context.facts.constFind(file.url);
    // A matching url is not enough: the facts were drawn from the name and kind, so a file that
    // now carries another name has them computed afresh.
    const bool usable = known != context.facts.constEnd() && known->name == file.name && known->kind == file.kind;
    SortFacts computed;
    if (!usable)
        computed = facts(file);
    const SortFacts &f = usable ? *known : computed;

    if (const auto copyOf = context.duplicates.constFind(file.url); copyOf != context.duplicates.constEnd())
        return {QStringLiteral("Duplicates"), QStringLiteral("Same content as ") + *copyOf};

    const std::optional<QString> inProject = entry(context.projects, file.url);
    if (projectsFirst) {
        if (auto project = projectResult(inProject, context))
            return *project;
    }

    const FileFormat format = f.format;
    if (isTopicFormat(format)) {
        // The presence of a type decides, not which type it is. It comes before the topic word, so
        // a PDF named "hotel" with a type read from its text goes to taxes.
        if (docType)
            return {taxesFolder, QStringLiteral("Read from the document")};
        if (f.topic)
            return {f.topic->folder, QStringLiteral("Word in name: ") + f.topic->word};
    }

    switch (format) {
    case FileFormat::image:
        // Without design files in the list, an image named "logo" passes on to the project, trip
        // and format rules.
        if (context.hasDesignFiles && f.webAssetName)
            return {designFolder, QStringLiteral("Web asset next to design files")};
        break;
    case FileFormat::archive:
        if (f.appDownloadName)
            return {installersFolder, QStringLiteral("Looks like an app download")};
        break;
    case FileFormat::installer:
        return {installersFolder, std::nullopt};
    case FileFormat::design:
        return {designFolder, std::nullopt};
    default:
        break;
    }

    // With projectsFirst set, a file that has a project returned above, so this second try matters
    // only when it is off.
    if (auto project = projectResult(inProject, context))
        return *project;

    if (format == FileFormat::image && tripFolder) {
        // Trip names come from photo places: keep them one folder deep.
        const QString trip = NameSafety::safeComponent(*tripFolder);
        // If nothing of the trip name is left after cleaning, the file goes to the plain image
        // folder.
        if (!trip.isEmpty())
            return {folderName(FileFormat::image) + QLatin1Char('/') + trip, std::nullopt};
    }
    return {folderName(format), std::nullopt};
}

// Redoes as little as it can: nothing for equal input, contextFrom alone when just the duplicates
// differ, and both steps when the files or folders differ. The reference is to a member that a
// later call may overwrite, so a caller that needs the result for longer must copy it.
const TypeSortContext &ContextCache::context(const QList<ScannedFile> &files, const QStringList &existingFolders,
                                             const QHash<QString, QString> &duplicates)
{
    // The counter tells an unused cache from a filled one: its empty lists would equal empty
    // input, and the facts would pass as built.
    const bool sameFolder = m_factsBuilds > 0 && files == m_files && existingFolders == m_existingFolders;
    if (!sameFolder) {
        m_files = files;
        m_existingFolders = existingFolders;
        m_facts = folderFacts(files, existingFolders);
        ++m_factsBuilds;
    }
    if (!sameFolder || duplicates != m_duplicates) {
        m_duplicates = duplicates;
        // m_facts was built from m_files, so the positions that contextFrom relies on line up.
        m_context = contextFrom(m_files, m_facts, duplicates);
        ++m_builds;
    }
    return m_context;
}

}
