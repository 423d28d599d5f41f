// The settings file: each line's read rule, the command-line database, short files, and writing back.
#include "database/app_state.h"
#include "platform/codec.h"
#include "shell/settings_file.h"
#include "support/temp_home.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

using namespace Qt::StringLiterals;
using namespace qiv;

namespace {

// 26 lines as the program writes them, with the line to test put in place.
QStringList canonicalLines()
{
    // The 26 entries are ordered by line number, so line n sits at index n − 1.
    return { u"[Settings]"_s, u""_s, u"20"_s, u"0"_s, u"0"_s, u"0"_s, u"1"_s, u""_s, u"e"_s, u""_s, u" 0 "_s, u"0"_s,
        u"0"_s, u"0"_s, u"0"_s, u"1"_s, u"0"_s, u""_s, u""_s, u" 10 "_s, u""_s, u" 0 "_s, u"0"_s, u"0"_s, u"0"_s,
        u"0"_s };
}

QByteArray fileBytes(const QStringList &lines)
{
    // Every line, the last included, is encoded by codec::encodeLine and ends with CRLF.
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += codec::encodeLine(line) + "\r\n";
    return bytes;
}

class SettingsFileTest : public ::testing::Test {
protected:
    // Reads a file made of these lines into a fresh state.
    AppState read(const QStringList &lines, const QString &argument = {})
    {
        // TempHome places the file at Qiv.INI in its home folder. The LoadResult is kept in
        // result, so tests can check fileFound and languageLetterFound afterwards.
        home.writeFile(u"home/Qiv.INI"_s, fileBytes(lines));
        AppState state;
        result = settings::SettingsFile().load(state, argument);
        return state;
    }
    // The line number is 1-based; the text replaces that one line of the canonical file.
    AppState readWithLine(int number, const QString &text)
    {
        QStringList lines = canonicalLines();
        lines[number - 1] = text;
        return read(lines);
    }

    test::TempHome home;
    settings::LoadResult result;
};

TEST_F(SettingsFileTest, FlagLinesFollowTheirOwnRules)
{
    // A pointer to a member lets one loop check a different bool field for each case.
    struct Case {
        int line;
        QString text;
        bool AppState::*field;
        bool expected;
    };
    const Case cases[] = {
        { 4, u"10"_s, &AppState::HighlightKeywords, true },
        { 4, u"0"_s, &AppState::HighlightKeywords, false },
        { 4, u""_s, &AppState::HighlightKeywords, false },
        { 5, u"x1x"_s, &AppState::ShowToolTips, true },
        { 12, u" 1"_s, &AppState::SummaryFontBold, false },
        { 12, u"1"_s, &AppState::SummaryFontBold, true },
        { 15, u"1"_s, &AppState::SummaryFontStrikethrough, true },
        { 17, u" 1"_s, &AppState::AutoShowTranslation, true },
        { 17, u"10"_s, &AppState::AutoShowTranslation, false },
        { 26, u"1"_s, &AppState::ResearchFontStrikethrough, true },
    };
    for (const Case &c : cases) {
        const AppState state = readWithLine(c.line, c.text);
        EXPECT_EQ(state.*c.field, c.expected) << "line " << c.line << " \"" << c.text.toStdString() << '"';
    }
}

TEST_F(SettingsFileTest, NumbersSchemesAndLanguageLetters)
{
    EXPECT_EQ(readWithLine(7, u"9"_s).SchemeNumber, u"1"_s);
    EXPECT_EQ(readWithLine(7, u" 3 "_s).SchemeNumber, u"3"_s);
    EXPECT_EQ(readWithLine(7, u"0"_s).SchemeNumber, u"0"_s);
    // A stored 0 or an empty line both give 10, while -1 is kept as it stands.
    EXPECT_EQ(readWithLine(20, u"-1 "_s).MaxResults, -1);
    EXPECT_EQ(readWithLine(20, u"0"_s).MaxResults, 10);
    EXPECT_EQ(readWithLine(20, u""_s).MaxResults, 10);
    EXPECT_EQ(readWithLine(20, u" 25 "_s).MaxResults, 25);
    // Fractions are rounded: 12.5 gives 12 and 13.5 gives 14, so halves go to the even number.
    EXPECT_EQ(readWithLine(11, u" 12.5 "_s).SummaryFontSize, 12);
    EXPECT_EQ(readWithLine(22, u"13.5"_s).ResearchFontSize, 14);
    EXPECT_EQ(readWithLine(11, u"abc"_s).SummaryFontSize, 0);
    // Too large for the old 16-bit field: not read, the start value stays.
    EXPECT_EQ(readWithLine(11, u"40000"_s).SummaryFontSize, 0);

    for (const QString letter : { u"h"_s, u"e"_s, u"i"_s, u"f"_s, u"s"_s }) {
        readWithLine(9, letter);
        EXPECT_TRUE(result.languageLetterFound) << letter.toStdString();
    }
    for (const QString other : { u"E"_s, u"x"_s, u""_s, u" e"_s }) {
        readWithLine(9, other);
        EXPECT_FALSE(result.languageLetterFound) << other.toStdString();
    }
}

TEST_F(SettingsFileTest, TextLinesAreTakenAsTheyStand)
{
    QStringList lines = canonicalLines();
    lines[7] = u"  שלום world "_s;
    lines[9] = u"Tahoma"_s;
    lines[17] = u"/data/my dbs/"_s;
    lines[18] = u"/out"_s;
    lines[20] = u"Arial"_s;
    const AppState state = read(lines);
    EXPECT_EQ(state.LastSearchText, u"  שלום world "_s);
    EXPECT_EQ(state.SummaryFontName, u"Tahoma"_s);
    EXPECT_EQ(state.DatabasesFolder, u"/data/my dbs/"_s);
    EXPECT_EQ(state.GeneralOutputFolder, u"/out"_s);
    EXPECT_EQ(state.ResearchFontName, u"Arial"_s);
}

TEST_F(SettingsFileTest, DatabaseLineSampleAndTheCommandLine)
{
    // writeFile returns the full path of the file it made.
    const QString stored = home.writeFile(u"stored.dta"_s, "x");
    const QString argument = home.writeFile(u"argument.dta"_s, "x");
    QStringList lines = canonicalLines();
    lines[1] = u"Sample"_s;
    EXPECT_EQ(read(lines).LoadedDatabasePath, home.home() + u"/Sample.dta"_s);

    lines[1] = stored;
    EXPECT_EQ(read(lines).LoadedDatabasePath, stored);
    // A command-line argument wins only when it names an existing file; "%1", a missing file or a
    // folder leave the stored path in place.
    EXPECT_EQ(read(lines, argument).LoadedDatabasePath, argument);
    EXPECT_EQ(read(lines, u"%1"_s).LoadedDatabasePath, stored);
    EXPECT_EQ(read(lines, home.path() + u"/missing.dta"_s).LoadedDatabasePath, stored);
    EXPECT_EQ(read(lines, home.path()).LoadedDatabasePath, stored) << "a folder is not a database";
    // A file too short to hold the database line still takes the command line's.
    EXPECT_EQ(read({ u"[Settings]"_s }, argument).LoadedDatabasePath, argument);
    EXPECT_EQ(read({}, argument).LoadedDatabasePath, argument);

    // This holds only for a path that is an existing file.
    EXPECT_TRUE(settings::commandLineNamesDatabase(argument));
    EXPECT_FALSE(settings::commandLineNamesDatabase(u"%1"_s));
    EXPECT_FALSE(settings::commandLineNamesDatabase(QString()));
}

TEST_F(SettingsFileTest, ShortAndMissingFilesKeepTheStartValues)
{
    // With no settings file, fileFound is false and every value set before the load stays as it
    // was.
    AppState state;
    state.SchemeNumber = u"keep"_s;
    EXPECT_FALSE(settings::SettingsFile().load(state, {}).fileFound);
    EXPECT_EQ(state.SchemeNumber, u"keep"_s);
    EXPECT_EQ(state.MaxResults, 10) << "a first run starts as every later one";

    QStringList lines = canonicalLines().mid(0, 8);
    lines[3] = u"1"_s;
    const AppState shortFile = read(lines);
    EXPECT_TRUE(result.fileFound);
    EXPECT_TRUE(shortFile.HighlightKeywords);
    EXPECT_FALSE(result.languageLetterFound);
    EXPECT_EQ(shortFile.MaxResults, 10) << "a missing line 20 gives what a stored 0 gives";
    EXPECT_TRUE(shortFile.AutoLoadKeywords);

    // A file of line breaks only, and binary junk, are read without harm.
    home.writeFile(u"home/Qiv.INI"_s, QByteArray(100000, '\n'));
    AppState empties;
    (void)settings::SettingsFile().load(empties, {});
    EXPECT_EQ(empties.MaxResults, 10);
    QByteArray junk;
    // Because 37 is odd, i * 37 % 256 runs through all 256 byte values in each block of 256; the
    // load must simply return.
    for (int i = 0; i < 5000; ++i)
        junk += char(i * 37 % 256);
    home.writeFile(u"home/Qiv.INI"_s, junk);
    AppState fromJunk;
    (void)settings::SettingsFile().load(fromJunk, {});
}

TEST_F(SettingsFileTest, AFileReadIsWrittenBackByteForByte)
{
    const QString db = home.writeFile(u"db/x.dta"_s, "x");
    // Each value is written in the form the writer itself produces, such as " 12 " and "-1 ", so
    // saving what was read reproduces the bytes exactly.
    const QStringList lines = { u"[Settings]"_s, db, u"20"_s, u"1"_s, u"0"_s, u"1"_s, u"3"_s, u"קיץ and summer"_s,
        u"e"_s, u"Tahoma"_s, u" 12 "_s, u"1"_s, u"0"_s, u"1"_s, u"0"_s, u"1"_s, u"1"_s, u"/dbs/"_s, u"/out/"_s,
        u"-1 "_s, u"Arial"_s, u" 14 "_s, u"0"_s, u"1"_s, u"0"_s, u"1"_s };
    const QByteArray original = fileBytes(lines);
    home.writeFile(u"home/Qiv.INI"_s, original);
    AppState state;
    const settings::SettingsFile file;
    ASSERT_TRUE(file.load(state, {}).languageLetterFound);

    // The window's values come from the state that was read, together with the language letter
    // "e".
    settings::WindowSettings window { state.SchemeNumber, state.LastSearchText, u"e"_s };
    ASSERT_TRUE(file.save(state, window));
    QFile written(file.path());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), original);
    EXPECT_EQ(settings::SettingsFile::lines(state, window).size(), settings::kLineCount);
}

TEST_F(SettingsFileTest, AFailedWriteKeepsTheOldFile)
{
    const QByteArray original = fileBytes(canonicalLines());
    home.writeFile(u"home/Qiv.INI"_s, original);
    AppState state;
    // 4000 characters take the file past the 1024-byte limit set below.
    state.LastSearchText = QString(4000, u'x');

    // A file-size limit makes the write fail even for a user who may write anywhere.
    struct rlimit saved { };
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the test
    // process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool savedOk = settings::SettingsFile().save(state, { u"1"_s, state.LastSearchText, u"e"_s });
    // The limit and the handler are put back before any assertion, so a failing check cannot leave
    // them set for later tests.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(savedOk);
    QFile file(home.home() + u"/Qiv.INI"_s);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), original);
    EXPECT_EQ(QDir(home.home()).entryList(QDir::Files), QStringList { u"Qiv.INI"_s }) << "no temporary file left";
}

} // namespace
