// The settings file "Qiv.INI": 26 lines whose place gives their meaning, read at start-up and rewritten at exit.
#pragma once

#include <QString>
#include <QStringList>

#include <span>
#include <variant>

namespace qiv {

struct AppState;

namespace settings {

inline constexpr int kLineCount = 26;

// How a line is read back. See docs/formats/settings_file.md.
enum class Rule {
    Fixed, // written as the table's text, read and ignored
    DatabasePath, // "Sample" names the sample database; then the command-line rule
    FlagContains1, // true when the line holds "1" anywhere, else false
    FlagExactly1, // true when the line is exactly "1", else unchanged
    FlagTrimmed1, // true when the line trimmed of blanks is "1", else unchanged
    SchemeNumber, // trimmed; "9" becomes "1"
    SearchText, // unchanged; written from the search box
    LanguageLetter, // "h", "e", "i", "f" or "s" asks for the language command
    Text, // unchanged
    WholeNumber, // the number value taken to the nearest integer (half to even)
    MaxResults, // when not empty the number value of the trimmed line; then the start rule below
};

// The results count of a run that was given none: a stored 0, a file without
// line 20 and a first run without a file all start with it, so every run
// lists the same number of hits. -1 (all) and every other count stay.
inline constexpr double kStartMaxResults = 10;

using Field = std::variant<std::monostate, QString AppState::*, bool AppState::*, int AppState::*, double AppState::*>;

struct Line {
    int number;
    Rule rule;
    Field field;
    const char *fixedText = nullptr;
};

// The one schema of the file, in line order.
std::span<const Line> schema();

// What the main window itself holds of the settings at exit: the ticked
// colour scheme ("0" to "9"), the search box's text and the language letter.
struct WindowSettings {
    QString schemeNumber = QStringLiteral("0");
    QString searchText;
    QString languageLetter = QStringLiteral("e");
};

struct LoadResult {
    bool fileFound = false;
    // Line 9 held a language letter: the start-up runs the language command.
    bool languageLetterFound = false;
};

// Whether the program's command-line argument names a database to open: not
// empty, not the unexpanded "%1" of a file association, an existing file.
bool commandLineNamesDatabase(const QString &argument);

// The one reader and writer of the settings file.
class SettingsFile {
public:
    // The file in the program's folder.
    SettingsFile();
    explicit SettingsFile(QString path);

    const QString &path() const { return m_path; }
    bool exists() const;

    // Reads the lines present into the state, each by its rule; a line the
    // file does not have leaves its variable as it was, except that a results
    // count of 0 becomes kStartMaxResults after every load, with or without a
    // file. Nothing else happens when the file is missing or unreadable.
    LoadResult load(AppState &state, const QString &commandLineArgument) const;

    // The 26 lines as they are written.
    static QStringList lines(const AppState &state, const WindowSettings &window);

    // Replaces the file in one step; on failure the old file stays as it was.
    bool save(const AppState &state, const WindowSettings &window) const;

private:
    LoadResult readLines(AppState &state, const QString &commandLineArgument) const;

    QString m_path;
};

} // namespace settings
} // namespace qiv
