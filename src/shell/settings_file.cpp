// The settings file: its schema, its reader and its writer.
#include "shell/settings_file.h"

#include "database/app_state.h"
#include "platform/program_folders.h"
#include "platform/text_file.h"
#include "platform/vb.h"

#include <QFileInfo>

#include <array>
#include <limits>

using namespace Qt::StringLiterals;

namespace qiv::settings {

namespace {

// A settings file is 26 short lines; anything beyond this is not read.
constexpr qint64 kMaxSettingsBytes = 1024 * 1024;

const std::array<Line, kLineCount> kSchema = { {
    { 1, Rule::Fixed, {}, "[Settings]" },
    { 2, Rule::DatabasePath, &AppState::LoadedDatabasePath },
    { 3, Rule::Fixed, {}, "20" },
    { 4, Rule::FlagContains1, &AppState::HighlightKeywords },
    { 5, Rule::FlagContains1, &AppState::ShowToolTips },
    { 6, Rule::FlagContains1, &AppState::PromptSaveSummary },
    { 7, Rule::SchemeNumber, &AppState::SchemeNumber },
    { 8, Rule::SearchText, &AppState::LastSearchText },
    { 9, Rule::LanguageLetter, {} },
    { 10, Rule::Text, &AppState::SummaryFontName },
    { 11, Rule::WholeNumber, &AppState::SummaryFontSize },
    { 12, Rule::FlagExactly1, &AppState::SummaryFontBold },
    { 13, Rule::FlagExactly1, &AppState::SummaryFontItalic },
    { 14, Rule::FlagExactly1, &AppState::SummaryFontUnderline },
    { 15, Rule::FlagExactly1, &AppState::SummaryFontStrikethrough },
    { 16, Rule::FlagContains1, &AppState::AutoLoadKeywords },
    { 17, Rule::FlagTrimmed1, &AppState::AutoShowTranslation },
    { 18, Rule::Text, &AppState::DatabasesFolder },
    { 19, Rule::Text, &AppState::GeneralOutputFolder },
    { 20, Rule::MaxResults, &AppState::MaxResults },
    { 21, Rule::Text, &AppState::ResearchFontName },
    { 22, Rule::WholeNumber, &AppState::ResearchFontSize },
    { 23, Rule::FlagExactly1, &AppState::ResearchFontBold },
    { 24, Rule::FlagExactly1, &AppState::ResearchFontItalic },
    { 25, Rule::FlagExactly1, &AppState::ResearchFontUnderline },
    { 26, Rule::FlagExactly1, &AppState::ResearchFontStrikethrough },
} };

// std::get throws std::bad_variant_access when the field does not hold a pointer to a member of
// type T, so each rule must be paired with a field of the type it reads or writes.
template <typename T> T &member(AppState &state, const Field &field)
{
    return state.*std::get<T AppState::*>(field);
}

template <typename T> const T &member(const AppState &state, const Field &field)
{
    return state.*std::get<T AppState::*>(field);
}

// The match is exact and case-sensitive: "E" or " e" is not a language letter.
bool isLanguageLetter(const QString &text)
{
    static const QStringList letters { u"h"_s, u"e"_s, u"i"_s, u"f"_s, u"s"_s };
    return letters.contains(text);
}

// Each case writes at most one member of the state. FlagContains1 is the only case that writes
// false.
void readLine(
    const Line &line, const QString &text, AppState &state, const QString &commandLineArgument, LoadResult &result)
{
    switch (line.rule) {
    case Rule::Fixed:
        break;
    case Rule::DatabasePath: {
        QString path = text;
        // Only the exact text "Sample" is replaced. A command-line argument naming an existing
        // file then overrides whatever the line held.
        if (path == u"Sample")
            path = folders::programFolder() + u"/Sample.dta"_s;
        if (commandLineNamesDatabase(commandLineArgument))
            path = commandLineArgument;
        member<QString>(state, line.field) = path;
        break;
    }
    case Rule::FlagContains1:
        // Any "1" counts: "10" and "01" both read as true. A line without one overwrites the
        // member with false.
        member<bool>(state, line.field) = text.contains(u'1');
        break;
    case Rule::FlagExactly1:
        // Anything but exactly "1", including " 1", leaves the member's earlier value.
        if (text == u"1")
            member<bool>(state, line.field) = true;
        break;
    case Rule::FlagTrimmed1:
        if (vb::Trim(text) == u"1")
            member<bool>(state, line.field) = true;
        break;
    case Rule::SchemeNumber: {
        const QString scheme = vb::Trim(text);
        // The ninth scheme is not offered in the menu, so it starts as the first.
        member<QString>(state, line.field) = scheme == u"9" ? u"1"_s : scheme;
        break;
    }
    case Rule::SearchText:
    case Rule::Text:
        member<QString>(state, line.field) = text;
        break;
    case Rule::LanguageLetter:
        result.languageLetterFound = isLanguageLetter(text);
        break;
    case Rule::WholeNumber: {
        // A size that does not fit the old 16-bit field failed to read and was skipped.
        const double value = vb::RoundHalfEven(vb::Val(text));
        // For example, "12.5" rounds half to even to 12 and "13.5" to 14, while "40000" is outside
        // the 16-bit range and leaves the size unchanged.
        if (value >= std::numeric_limits<qint16>::min() && value <= std::numeric_limits<qint16>::max())
            member<int>(state, line.field) = static_cast<int>(value);
        break;
    }
    case Rule::MaxResults:
        // An empty line leaves the earlier count. load() then turns a count of 0 into
        // kStartMaxResults.
        if (!text.isEmpty())
            member<double>(state, line.field) = vb::Val(vb::Trim(text));
        break;
    }
}

QString flagText(bool value)
{
    return value ? u"1"_s : u"0"_s;
}

// Every rule returns from the switch; the empty string after it is reached only for a value
// outside the enum.
QString writtenLine(const Line &line, const AppState &state, const WindowSettings &window)
{
    switch (line.rule) {
    case Rule::Fixed:
        return QString::fromLatin1(line.fixedText);
    case Rule::FlagContains1:
    case Rule::FlagExactly1:
    case Rule::FlagTrimmed1:
        return flagText(member<bool>(state, line.field));
    case Rule::SchemeNumber:
        return window.schemeNumber;
    case Rule::SearchText:
        return window.searchText;
    case Rule::LanguageLetter:
        return window.languageLetter;
    case Rule::DatabasePath:
    case Rule::Text:
        return member<QString>(state, line.field);
    case Rule::WholeNumber:
        return vb::PrintNumber(member<int>(state, line.field));
    case Rule::MaxResults:
        return vb::PrintNumber(member<double>(state, line.field));
    }
    return {};
}

} // namespace

std::span<const Line> schema()
{
    return kSchema;
}

bool commandLineNamesDatabase(const QString &argument)
{
    // An empty argument or the unexpanded "%1" is refused before the file system is asked. A
    // folder is refused too, since it must be a file.
    if (argument.isEmpty() || argument == u"%1")
        return false;
    const QFileInfo info(argument);
    return info.exists() && info.isFile();
}

SettingsFile::SettingsFile()
    : m_path(folders::programFolder() + u"/Qiv.INI"_s)
{
}

SettingsFile::SettingsFile(QString path)
    : m_path(std::move(path))
{
}

bool SettingsFile::exists() const
{
    return QFileInfo(m_path).isFile();
}

LoadResult SettingsFile::load(AppState &state, const QString &commandLineArgument) const
{
    const LoadResult result = readLines(state, commandLineArgument);
    // This runs after every read, even when the file is missing or unreadable.
    if (state.MaxResults == 0)
        state.MaxResults = kStartMaxResults;
    return result;
}

LoadResult SettingsFile::readLines(AppState &state, const QString &commandLineArgument) const
{
    LoadResult result;
    if (!exists())
        return result;
    result.fileFound = true;
    // When the lines cannot be read, the result still reports fileFound, but no state was changed.
    const std::optional<QStringList> lines = textfile::readSystemLines(m_path, kMaxSettingsBytes);
    if (!lines)
        return result;
    for (const Line &line : kSchema) {
        // A short file stops the loop here, so the lines after it keep their earlier values.
        // line.number - 1 turns the 1-based line into the list's index.
        if (line.number > lines->size())
            break;
        readLine(line, lines->at(line.number - 1), state, commandLineArgument, result);
    }
    // The command line is looked at after the database line whether or not
    // that line could be read.
    if (lines->size() < 2 && commandLineNamesDatabase(commandLineArgument))
        state.LoadedDatabasePath = commandLineArgument;
    return result;
}

QStringList SettingsFile::lines(const AppState &state, const WindowSettings &window)
{
    QStringList out;
    out.reserve(kLineCount);
    for (const Line &line : kSchema)
        out.append(writtenLine(line, state, window));
    return out;
}

bool SettingsFile::save(const AppState &state, const WindowSettings &window) const
{
    // The 26 lines are built in full before anything is written.
    return textfile::writeSystemLines(m_path, lines(state, window));
}

} // namespace qiv::settings
