/*
 * Ties the symbol names the app uses to the icon font, from both ends. One test gathers names by
 * scanning the QML sources as text and by asking AppModels for the symbol of each space, then
 * expects a glyph for each. The other walks the symbol table and checks each glyph against the
 * font file itself. Together they catch a misspelt name as well as an entry the font cannot draw.
 */
#include "App/Shell/AppModels.h"
#include "App/Common/Symbols.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRawFont>
#include <QRegularExpression>

namespace {

QString repoPath(const QString &relative)
{
    return QDir::cleanPath(QStringLiteral(NIMBREL_SOURCE_DIR "/") + relative);
}

// Symbol names the screens bind to a symbol property ("symbol: ...",
// "trailingSymbol: ..."), including both arms of a conditional.
QStringList symbolNamesInQml()
{
    // The capture runs to the end of the line, so names on a continuation line are not collected.
    // From symbol: on ? "a" : "b" the second pattern then takes both a and b.
    static const QRegularExpression binding(QStringLiteral(R"re((?:symbol|Symbol)\s*:\s*([^\n]+))re"));
    static const QRegularExpression literal(QStringLiteral(R"re("([^"]*)")re"));
    QStringList names;
    QDirIterator files(repoPath(QStringLiteral("qml")), {QStringLiteral("*.qml")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (auto match = binding.globalMatch(text); match.hasNext();) {
            const QString expression = match.next().captured(1);
            for (auto name = literal.globalMatch(expression); name.hasNext();)
                names << name.next().captured(1);
        }
    }
    // An empty literal, as in on ? "a" : "", has no name to look up and would fail the glyph
    // check.
    names.removeAll(QString());
    return names;
}

}

TEST(Symbols, EverySymbolTheCodeNamesHasAGlyph)
{
    const QStringList inQml = symbolNamesInQml();
    // The scan must find the screens' symbols, or it proves nothing.
    ASSERT_TRUE(inQml.contains(QStringLiteral("checkmark.circle.fill")));
    ASSERT_TRUE(inQml.contains(QStringLiteral("info.circle")));

    QStringList used = inQml;
    AppModels models(nullptr);
    for (const QString &space : models.spaces())
        used << models.spaceSymbol(space);

    for (const QString &name : used)
        EXPECT_FALSE(Symbols::glyph(name).isEmpty()) << "no icon for symbol " << name.toStdString();
}

TEST(Symbols, EveryTableEntryIsInTheIconFont)
{
    QRawFont font(Symbols::fontFile(), 16);
    ASSERT_TRUE(font.isValid()) << Symbols::fontFile().toStdString();
    for (const QString &name : Symbols::names()) {
        const QString glyph = Symbols::glyph(name);
        // Must stop the test here, because at(0) below needs a character to read.
        ASSERT_EQ(glyph.size(), 1) << name.toStdString();
        EXPECT_TRUE(font.supportsCharacter(glyph.at(0))) << name.toStdString();
    }
    EXPECT_TRUE(Symbols::glyph(QStringLiteral("no.such.symbol")).isEmpty());
}
