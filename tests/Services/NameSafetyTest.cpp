/*
 * Checks how arbitrary text is turned into a single file or folder name, how such a name is
 * recognised, and how long ones are cut to 255 UTF-8 bytes. Cleaned text must itself pass as
 * usable and must not change when cleaned again; an empty result means that nothing usable was
 * left. The length limit is tested at its edge, with 255 and 256 bytes.
 */
#include "Services/NameSafety.h"

#include <gtest/gtest.h>

// Names typed by the user or read from file contents, each of which would
// leave the chosen folder, hide the file or be refused by the file system.
TEST(NameSafetyTest, HostileNamesBecomeOneVisibleComponent)
{
    const QString longName = QString(300, QLatin1Char('a'));
    // 63 of them take 252 bytes; a 64th would make 256, so the cut leaves three bytes unused
    // rather than split a character.
    const QString longEmoji = QString::fromUtf8("\xF0\x9F\x93\x81").repeated(80); // 320 bytes
    const struct
    {
        QString hostile;
        QString safe;
    } cases[] = {
        {"Madeira", "Madeira"},
        {"../../etc", "-..-etc"},
        {"..", ""},
        {".", ""},
        {".hidden", "hidden"},
        {". ..", ""},
        {"  . . ", ""},
        {". x", "x"},
        {" .\t. \n.hidden. ", "hidden."},
        {"/", "-"},
        {"/etc/passwd", "-etc-passwd"},
        {"a/b", "a-b"},
        {"  spaced  ", "spaced"},
        {"line\nfeed", "line feed"},
        {"bell\x07", "bell"},
        {QStringLiteral("nul\u0000byte"), "nul byte"},
        {"\t", ""},
        {longName, QString(255, QLatin1Char('a'))},
        {longEmoji, QString::fromUtf8("\xF0\x9F\x93\x81").repeated(63)},
        // A broken surrogate (as a JSON escape can make) can't be written to disk.
        {QStringLiteral("Fotos") + QChar(0xD800), QStringLiteral("Fotos\uFFFD")},
        {QChar(0xDC00) + QStringLiteral("x") + QChar(0xD83D), QStringLiteral("\uFFFDx\uFFFD")},
    };
    for (const auto &c : cases) {
        const QString safe = NameSafety::safeComponent(c.hostile);
        EXPECT_EQ(safe, c.safe) << c.hostile.toStdString();
        if (!safe.isEmpty()) {
            EXPECT_TRUE(NameSafety::isSafeComponent(safe)) << safe.toStdString();
            EXPECT_EQ(NameSafety::safeComponent(safe), safe) << "cleaning twice changes nothing";
        }
    }
}

TEST(NameSafetyTest, UnsafeComponentsAreRecognised)
{
    // The limit counts bytes, not characters: 128 times a two-byte letter is 256 bytes. The last
    // entry holds half a surrogate pair, which has no UTF-8 form.
    const QString unsafe[] = {"", ".", "..", ".x", "a/b", "tab\tin", "cr\r", QString(256, QLatin1Char('b')),
                              QString::fromUtf8("\xC3\xA9").repeated(128), QString(QChar(0xD83D)) + "x"};
    for (const QString &name : unsafe)
        EXPECT_FALSE(NameSafety::isSafeComponent(name)) << name.toStdString();
    const QString safe[] = {"a", "a.b", "x..y", "a b", QString(255, QLatin1Char('b')), "Taxes & Admin"};
    for (const QString &name : safe)
        EXPECT_TRUE(NameSafety::isSafeComponent(name)) << name.toStdString();
}

TEST(NameSafetyTest, CuttingKeepsWholeCharactersAndTheExtension)
{
    // "é" written as e + combining accent is one character of three bytes.
    const QString decomposed = QStringLiteral("e\u0301").repeated(100);
    // Three characters fill nine bytes. Cutting at the tenth would keep an e and lose its accent.
    const QString cut = NameSafety::fittedToBytes(decomposed, 10);
    EXPECT_EQ(cut, QStringLiteral("e\u0301").repeated(3));

    const QString longPdf = QString(300, QLatin1Char('r')) + ".pdf";
    const QString kept = NameSafety::fittedKeepingExtension(longPdf);
    // The stem is cut to 251 letters, leaving four bytes for ".pdf".
    EXPECT_EQ(kept.toUtf8().size(), 255);
    EXPECT_TRUE(kept.endsWith(".pdf"));
    EXPECT_EQ(NameSafety::fittedKeepingExtension("short.pdf"), "short.pdf");
    const QString noExtension = QString(300, QLatin1Char('r'));
    EXPECT_EQ(NameSafety::fittedKeepingExtension(noExtension), QString(255, QLatin1Char('r')));
}
