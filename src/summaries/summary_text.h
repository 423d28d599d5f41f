// What the summary window shows: a document's text by kind, its summary, the chain of summaries, its citations and the
// titles.
#pragma once

#include "platform/keep_waiting.h"
#include "platform/status.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace qiv {
struct AppState;
class RandomSource;
} // namespace qiv

namespace qiv::summaries {

// The line that heads each document of a chain summary.
inline const QString kChainRule = QStringLiteral("---------------------");
// What the window shows when a document holds no citation of the keyword.
inline const QString kKeywordNotFound = QStringLiteral("Keyword Not Found!");

// A document's text as the summary window reads it, by the exact extension
// (mdlStrings::GetExtension, case kept): "txt" read as lines joined by
// blanks, "doc" the word-processor text (cached), "htm" and "html" the
// page's text as a build reads it (mainMdl::ReadMarkupDocument); "" for any
// other kind. Text files are read up to mainMdl::DocumentByteCap. Or why the
// document cannot be read: a file that cannot be, a conversion that failed
// (Cancelled when keepWaiting stopped it).
Result<QString> DocumentTextByKind(const QString &path, const KeepWaiting &keepWaiting = {});
// Whether DocumentTextByKind reads the path's kind at all ("txt", "doc",
// "htm", "html" exactly); a document of another kind has no text that Qiv
// can read.
bool ReadsKind(const QString &path);
// The whole file read as lines joined by blanks, whatever its kind; but a
// word-processor document ("doc") gives its converted text, as its bytes are
// no text. Or why it cannot be read, as DocumentTextByKind.
Result<QString> DocumentTextAsIs(const QString &path, const KeepWaiting &keepWaiting = {});

// The level of a scroll bar at value out of maximum: Int(value / max x 100),
// kept within 0 to 100 (0 for a maximum that is not positive).
int SummaryLevel(int value, int maximum);
// "<levelText>: <level>%".
QString LevelLine(const QString &levelText, int level);

// "Summary - [Keyword: "k"] - [Source: n]", k the trimmed keyword and n the
// file name of the path. The citation forms by language; hebrew picks the
// Hebrew one.
QString SummaryTitle(const QString &keyword, const QString &sourcePath);
QString CitationTitle(const QString &keyword, const QString &sourcePath, bool hebrew);
// The quick summary's title: the English or Hebrew prefix, then as above.
QString QuickSummaryTitle(const QString &keyword, const QString &sourcePath, bool hebrew);

// The summary of one document: its text by kind summarised at level around
// the keyword, one paragraph per sentence. When that comes out blank the
// same document read as it is is summarised without keyword (as a document
// of a kind the window cannot read still shows something). Why, when the
// document cannot be read: never a summary of nothing or of its bytes.
Result<QString> SingleSummary(const QString &sourcePath, const QString &keyword, int level, const AppState &state,
    RandomSource &random, const KeepWaiting &keepWaiting = {});

// A row of the chain view as the summary reads it.
struct ChainRow {
    QString Path;
    bool Checked = false;
};

// The chain summary's title: as SummaryTitle, naming the file of every
// ticked row whose file exists (the documents the text is made of), in row
// order, separated by ", ".
QString ChainSummaryTitle(const QString &keyword, const QList<ChainRow> &rows);

// Called before each row (numbered from 1), for each ticked row whose file
// is missing, and for each ticked row whose file is there but whose text
// cannot be read (with why; never for a read that stopped was asked to give
// up); any may be empty. stopped, asked after each of them and after each
// read, ends the walk early with what it has (the window that asked was
// closed meanwhile).
struct ChainCallbacks {
    std::function<void(int row)> progress;
    std::function<void(const QString &path)> missing;
    std::function<bool()> stopped;
    std::function<void(const QString &path, const Status &why)> unread;
};

// One text for the ticked rows whose file exists and reads: a blank, then for each LF,
// the path, LF, kChainRule, LF, the document's summary (without keyword when
// it has none with it) and CR LF CR LF.
QString ChainSummary(const QList<ChainRow> &rows, const QString &keyword, int level, const AppState &state,
    RandomSource &random, const ChainCallbacks &callbacks = {}, const KeepWaiting &keepWaiting = {});
// The same layout with each document's whole text in place of its summary.
QString ChainOriginal(
    const QList<ChainRow> &rows, const ChainCallbacks &callbacks = {}, const KeepWaiting &keepWaiting = {});

// The citations of the keyword in a "txt" or "doc" document at level,
// prepared as sentences; nothing for the other kinds (the window keeps its
// text). "" when the document holds none. Why, when it cannot be read.
Result<std::optional<QString>> Citations(
    const QString &sourcePath, const QString &keyword, int level, const KeepWaiting &keepWaiting = {});

} // namespace qiv::summaries
