// The summary window's texts, built without the window.
#include "summaries/summary_text.h"

#include "database/app_state.h"
#include "database/document_text.h"
#include "database/word_document_text.h"
#include "platform/random_source.h"
#include "platform/vb.h"
#include "text_engine/citations.h"
#include "text_engine/sentences.h"
#include "text_engine/string_helpers.h"
#include "text_engine/summarize.h"

#include <QFileInfo>

#include <cmath>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace qiv::summaries {

namespace {

QString titleTailNaming(
    const QString &keyword, const QString &names, const QString &keywordLabel, const QString &sourceLabel)
{
    // The opening bracket comes from the caller's prefix. Keyword " cat " with names "a.txt"
    // gives: Keyword: "cat"] - [Source: a.txt].
    return keywordLabel + u'"' + vb::Trim(keyword) + u'"' + u"] - ["_s + sourceLabel + names + u']';
}

QString titleTail(
    const QString &keyword, const QString &sourcePath, const QString &keywordLabel, const QString &sourceLabel)
{
    return titleTailNaming(keyword, mdlStrings::GetFileName(sourcePath), keywordLabel, sourceLabel);
}

bool stopped(const ChainCallbacks &callbacks)
{
    // An unset stopped callback means the walk is never stopped.
    return callbacks.stopped && callbacks.stopped();
}

bool isFile(const QString &path)
{
    // An empty path is refused without asking the file system. A folder does not count as a file.
    return !path.isEmpty() && QFileInfo(path).isFile();
}

// A row whose text could not be read is said, unless the read was given up
// on a stop; either way it adds nothing.
std::optional<QString> rowText(const QString &path, const ChainCallbacks &callbacks, const KeepWaiting &keepWaiting)
{
    Result<QString> text = DocumentTextByKind(path, keepWaiting);
    if (text)
        return std::move(text).value();
    // A read given up on a stop is not reported, and in both cases the row adds nothing.
    if (callbacks.unread && text.status().code() != Status::Code::Cancelled)
        callbacks.unread(path, text.status());
    return std::nullopt;
}

QString chainSection(const QString &path, const QString &body)
{
    // Path /d/a.txt with body "x" gives a line feed, /d/a.txt, a line feed, the rule, a line feed,
    // x, then CR LF CR LF.
    return u'\n' + path + u'\n' + kChainRule + u'\n' + body + u"\r\n\r\n"_s;
}

} // namespace

Result<QString> DocumentTextByKind(const QString &path, const KeepWaiting &keepWaiting)
{
    // The extension is compared exactly, so "TXT" falls to the last line.
    const QString kind = mdlStrings::GetExtension(path);
    if (kind == u"txt"_s)
        return mainMdl::ReadTextDocument(path);
    if (kind == u"doc"_s)
        return mdlDocuments::ReadWordDocumentText(path, keepWaiting);
    if (kind == u"htm"_s || kind == u"html"_s)
        return mainMdl::ReadMarkupDocument(path);
    // An unknown kind is a success with empty text, not an error.
    return QString();
}

bool ReadsKind(const QString &path)
{
    const QString kind = mdlStrings::GetExtension(path);
    return kind == u"txt"_s || kind == u"doc"_s || kind == u"htm"_s || kind == u"html"_s;
}

// Any kind other than "doc", html included, is read as plain text.
Result<QString> DocumentTextAsIs(const QString &path, const KeepWaiting &keepWaiting)
{
    if (mdlStrings::GetExtension(path) == u"doc"_s)
        return mdlDocuments::ReadWordDocumentText(path, keepWaiting);
    return mainMdl::ReadTextDocument(path);
}

int SummaryLevel(int value, int maximum)
{
    // A maximum of zero or below would divide by zero or flip the sign, so it gives level 0.
    if (maximum <= 0)
        return 0;
    // Value 1 of 4 gives Int(25.0) = 25. Value 5 of 4 gives 125, clamped to 100, and a negative
    // value is clamped to 0.
    const double level = vb::Int(double(value) / double(maximum) * 100.0);
    return int(std::clamp(level, 0.0, 100.0));
}

QString LevelLine(const QString &levelText, int level)
{
    return levelText + u": "_s + QString::number(level) + u'%';
}

QString SummaryTitle(const QString &keyword, const QString &sourcePath)
{
    return u"Summary - ["_s + titleTail(keyword, sourcePath, u"Keyword: "_s, u"Source: "_s);
}

QString ChainSummaryTitle(const QString &keyword, const QList<ChainRow> &rows)
{
    QStringList names;
    for (const ChainRow &row : rows)
        if (row.Checked && isFile(row.Path))
            names.append(mdlStrings::GetFileName(row.Path));
    return u"Summary - ["_s + titleTailNaming(keyword, names.join(u", "_s), u"Keyword: "_s, u"Source: "_s);
}

QString CitationTitle(const QString &keyword, const QString &sourcePath, bool hebrew)
{
    if (hebrew)
        return u"ציטוט - ["_s + titleTail(keyword, sourcePath, u"מילת מפתח: "_s, u"מקור: "_s);
    return u"Citation - ["_s + titleTail(keyword, sourcePath, u"Keyword: "_s, u"Source: "_s);
}

QString QuickSummaryTitle(const QString &keyword, const QString &sourcePath, bool hebrew)
{
    if (hebrew)
        return u"סיכום - ["_s + titleTail(keyword, sourcePath, u"מילת מפתח: "_s, u"Source: "_s);
    return SummaryTitle(keyword, sourcePath);
}

Result<QString> SingleSummary(const QString &sourcePath, const QString &keyword, int level, const AppState &state,
    RandomSource &random, const KeepWaiting &keepWaiting)
{
    // An unreadable document returns its status, never a summary.
    const Result<QString> text = DocumentTextByKind(sourcePath, keepWaiting);
    if (!text)
        return text.status();
    const QString summary = Summarize::SummarizeText(text.value(), level, keyword, QString(), true, state, random);
    if (!vb::Trim(summary).isEmpty())
        return summary;
    // A blank keyword summary is retried on the text read as it is, without keyword. So a kind
    // that DocumentTextByKind reads as "" still gets a summary of its plain text.
    const Result<QString> asIs = DocumentTextAsIs(sourcePath, keepWaiting);
    if (!asIs)
        return asIs.status();
    return mdlStrings::NormalizePunctuation(
        Summarize::SummarizeText(asIs.value(), level, QString(), QString(), true, state, random));
}

QString ChainSummary(const QList<ChainRow> &rows, const QString &keyword, int level, const AppState &state,
    RandomSource &random, const ChainCallbacks &callbacks, const KeepWaiting &keepWaiting)
{
    // The result starts with one blank, so no usable rows still gives " ".
    QString text = QStringLiteral(" ");
    for (int i = 0; i < rows.size(); ++i) {
        // Progress is reported before the stop test, with rows numbered from 1.
        if (callbacks.progress)
            callbacks.progress(i + 1);
        if (stopped(callbacks))
            break;
        const ChainRow &row = rows[i];
        if (!row.Checked)
            continue;
        if (!isFile(row.Path)) {
            if (callbacks.missing)
                callbacks.missing(row.Path);
            // Stop is asked again after the missing-file callback, since that callback may close
            // the window.
            if (stopped(callbacks))
                break;
            continue;
        }
        const std::optional<QString> document = rowText(row.Path, callbacks, keepWaiting);
        // Stop is tested after the read and before the text is used, so a window closed during a
        // long read gets no further section.
        if (stopped(callbacks))
            break;
        if (!document)
            continue;
        QString summary = Summarize::SummarizeText(*document, level, keyword, QString(), true, state, random);
        // Only an empty keyword summary is retried without keyword. Whatever the retry gives is
        // added, even if empty.
        if (summary.isEmpty())
            summary = Summarize::SummarizeText(*document, level, QString(), QString(), true, state, random);
        text += chainSection(row.Path, summary);
    }
    return text;
}

QString ChainOriginal(const QList<ChainRow> &rows, const ChainCallbacks &callbacks, const KeepWaiting &keepWaiting)
{
    QString text = QStringLiteral(" ");
    for (int i = 0; i < rows.size(); ++i) {
        if (callbacks.progress)
            callbacks.progress(i + 1);
        if (stopped(callbacks))
            break;
        const ChainRow &row = rows[i];
        if (!row.Checked)
            continue;
        if (!isFile(row.Path)) {
            if (callbacks.missing)
                callbacks.missing(row.Path);
            if (stopped(callbacks))
                break;
            continue;
        }
        const std::optional<QString> document = rowText(row.Path, callbacks, keepWaiting);
        if (stopped(callbacks))
            break;
        // A row that cannot be read adds no section.
        if (document)
            text += chainSection(row.Path, *document);
    }
    return text;
}

Result<std::optional<QString>> Citations(
    const QString &sourcePath, const QString &keyword, int level, const KeepWaiting &keepWaiting)
{
    const QString kind = mdlStrings::GetExtension(sourcePath);
    QString text;
    QString lines;
    if (kind == u"txt"_s) {
        // The sentences come from the lines joined by blanks, as everywhere;
        // the blocks number the lines as an editor shows them.
        Result<QString> read = mainMdl::ReadTextDocument(sourcePath, u'\n');
        if (!read)
            return read.status();
        lines = std::move(read).value();
        text = lines;
        text.replace(u'\n', u' ');
    } else if (kind == u"doc"_s) {
        Result<QString> read = mdlDocuments::ReadWordDocumentText(sourcePath, keepWaiting);
        if (!read)
            return read.status();
        text = std::move(read).value();
    } else {
        // Other kinds give success with nothing, so the window keeps its text. Html is not handled
        // here.
        return std::optional<QString>();
    }
    return std::optional<QString>(
        mdlStrings::NormalizePunctuation(Summarize::ExtractCitations(text, level, keyword, lines)));
}

} // namespace qiv::summaries
