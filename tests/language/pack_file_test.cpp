/*
 * Checks how language pack files are found and read. packPath picks where a language's pack lives.
 * readPackText turns an RTF or plain-text file into one string of entries joined by " | ".
 * packFromText splits that string into a LanguagePack for a language. Each test runs inside a
 * TempHome, where a pack written into the home folder replaces the installed copy, and ResourcesAt
 * points QIV_RESOURCES at an empty folder when no installed pack may be found.
 */
#include "language/pack_file.h"

#include "language/english_texts.h"
#include "support/temp_home.h"
#include "text_engine/rtf_reader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qiv;
using namespace qiv::language;
using namespace Qt::StringLiterals;

namespace {

// Points QIV_RESOURCES elsewhere for as long as it lives.
class ResourcesAt {
public:
    // Saves the current value before overwriting it, so the destructor can restore it when the
    // scope ends.
    explicit ResourcesAt(const QString &folder)
        : m_old(qgetenv("QIV_RESOURCES"))
    {
        qputenv("QIV_RESOURCES", folder.toUtf8());
    }
    ~ResourcesAt() { qputenv("QIV_RESOURCES", m_old); }

private:
    QByteArray m_old;
};

// Builds a pack text of count entries, each the prefix plus its index. Count 3 gives "e0 | e1 |
// e2", with count minus one separators, so 395 entries carry 394 separators.
QString numberedPack(int count, const QString &prefix = u"e"_s)
{
    QStringList entries;
    for (int k = 0; k < count; ++k)
        entries.append(prefix + QString::number(k));
    return entries.join(u" | "_s);
}

} // namespace

TEST(PackFile, InstalledEnglishPackHoldsTheEnglishTexts)
{
    test::TempHome home;
    // No pack has been written into the home folder yet, so the path must resolve to the copy
    // installed with the program.
    const QString path = packPath(Language::English);
    ASSERT_TRUE(path.endsWith(u"/Qiv TransEnglish.RTF"_s)) << path.toStdString();
    ASSERT_TRUE(QFile::exists(path));
    const std::optional<QString> text = readPackText(path);
    ASSERT_TRUE(text.has_value());
    // One paragraph: every separator survives the trip through RTF.
    EXPECT_EQ(text->count(u" | "_s), 394);
    const Result<LanguagePack> pack = packFromText(*text, Language::English);
    ASSERT_TRUE(pack.isOk()) << pack.status().message().toStdString();
    // The installed file must match builtInEnglish entry for entry, so the file and the built-in
    // texts cannot drift apart.
    EXPECT_EQ(pack.value().entries, builtInEnglish().entries);
    EXPECT_EQ(pack.value().entries[9], u"&New Database"_s);
    EXPECT_EQ(pack.value().entries[239], u"Finish"_s);
}

TEST(PackFile, ProgramFolderCopyComesFirst)
{
    test::TempHome home;
    const QString own = home.home() + u"/Qiv TransEnglish.RTF"_s;
    EXPECT_NE(packPath(Language::English), own);
    // Once a 395-entry pack is written into the home folder, packPath switches to it and
    // readEnglishPackText reads that copy instead of the installed one.
    home.writeFile(u"home/Qiv TransEnglish.RTF"_s, rtf::fromPlainText(numberedPack(395, u"own"_s)));
    EXPECT_EQ(packPath(Language::English), own);
    EXPECT_TRUE(readEnglishPackText().startsWith(u"own0 | own1"_s));
    // Only the English pack is installed with the program.
    EXPECT_EQ(packPath(Language::Hebrew), home.home() + u"/Qiv TransHebrew.RTF"_s);
}

TEST(PackFile, MissingOrEmptyPackGivesNoText)
{
    test::TempHome home;
    QTemporaryDir noResources;
    // With QIV_RESOURCES on an empty folder no installed pack can be found, so only the home copy
    // counts.
    ResourcesAt resources(noResources.path());
    EXPECT_FALSE(readPackText(home.home() + u"/Qiv TransEnglish.RTF"_s).has_value());
    EXPECT_TRUE(readEnglishPackText().isEmpty());

    // An empty file and an RTF holding only a font table both read as empty text, the same as a
    // missing pack.
    home.writeFile(u"home/Qiv TransEnglish.RTF"_s, QByteArray());
    EXPECT_TRUE(readEnglishPackText().isEmpty());
    home.writeFile(u"home/Qiv TransEnglish.RTF"_s, "{\\rtf1\\ansi {\\fonttbl{\\f0 Arial;}}\\f0 }");
    EXPECT_TRUE(readEnglishPackText().isEmpty());
    // A folder by the pack's name is no pack either.
    QFile::remove(home.home() + u"/Qiv TransEnglish.RTF"_s);
    QDir(home.home()).mkdir(u"Qiv TransEnglish.RTF"_s);
    EXPECT_TRUE(readEnglishPackText().isEmpty());
}

TEST(PackFile, PlainTextAndHebrewPacksRead)
{
    test::TempHome home;
    const QString plain = home.writeFile(u"plain.txt"_s, numberedPack(395).toUtf8());
    // value_or(QString()) hands packFromText an empty string when the file cannot be read, so a
    // read failure surfaces as a failed parse.
    const Result<LanguagePack> fromPlain = packFromText(readPackText(plain).value_or(QString()), Language::English);
    ASSERT_TRUE(fromPlain.isOk());
    EXPECT_EQ(fromPlain.value().entries[394], u"e394"_s);

    // A Hebrew pack of 391 entries must parse, and the RTF round trip must keep the Hebrew letters
    // and the space inside each entry.
    const QString hebrew = numberedPack(391, u"עברית "_s);
    const QString rtfPath = home.writeFile(u"hebrew.rtf"_s, rtf::fromPlainText(hebrew));
    const Result<LanguagePack> fromRtf = packFromText(readPackText(rtfPath).value_or(QString()), Language::Hebrew);
    ASSERT_TRUE(fromRtf.isOk());
    EXPECT_EQ(fromRtf.value().entries[390], u"עברית 390"_s);
}

TEST(PackFile, BadFilesAreReadWithoutCrashing)
{
    test::TempHome home;
    QByteArray junk;
    // The formula yields 200000 bytes that are the same on every run; whatever text the read
    // gives, packFromText must reject it.
    for (int i = 0; i < 200000; ++i)
        junk.append(char((i * 7919 + i / 13) & 0xFF));
    const QString junkPath = home.writeFile(u"junk.RTF"_s, junk);
    EXPECT_FALSE(packFromText(readPackText(junkPath).value_or(QString()), Language::English).isOk());

    // 10000 entries are cut down to the first 395, so the last one kept is still e394.
    const QString manyPath = home.writeFile(u"many.RTF"_s, rtf::fromPlainText(numberedPack(10000)));
    const Result<LanguagePack> many = packFromText(readPackText(manyPath).value_or(QString()), Language::English);
    ASSERT_TRUE(many.isOk());
    EXPECT_EQ(many.value().entries.size(), 395);
    EXPECT_EQ(many.value().entries[394], u"e394"_s);

    // Two entries of 1 << 20 (1,048,576) characters must come through whole, and the entries after
    // them keep their positions.
    QStringList big = cutEntries(numberedPack(395));
    big[5] = QString(1 << 20, u'x');
    big[300] = QString(1 << 20, u'y');
    const QString bigPath = home.writeFile(u"big.RTF"_s, rtf::fromPlainText(big.join(u" | "_s)));
    const Result<LanguagePack> huge = packFromText(readPackText(bigPath).value_or(QString()), Language::English);
    ASSERT_TRUE(huge.isOk());
    EXPECT_EQ(huge.value().entries[5].size(), 1 << 20);
    EXPECT_EQ(huge.value().entries[300].size(), 1 << 20);
    EXPECT_EQ(huge.value().entries[394], u"e394"_s);
}
