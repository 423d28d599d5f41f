// The report of the report wizard: its text from the pages' inputs and the spans whose type is made larger.
#pragma once

#include "platform/status.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace qiv::research {

struct ReportItem {
    QString path;
    bool checked = false;
};

struct ReportInputs {
    QString subject;
    // The research date in the short date form.
    QString date;
    // The summary ratio, per cent.
    int ratio = 50;
    QString intro;
    QList<ReportItem> items;
    QString finale;
};

// A run of characters of the composed text whose type grows by `points`.
struct SizeSpan {
    qsizetype start = 0;
    qsizetype length = 0;
    int points = 0;
    bool operator==(const SizeSpan &) const = default;
};

struct ReportComposition {
    // Lines end with LF; the summaries of the body with CR LF.
    QString text;
    // In the order they are applied; each raises the size its characters have.
    QList<SizeSpan> spans;
    // The checked items whose text could not be read, "path: why" each
    // (mainMdl::UnreadDocumentLine): the body has no summary of them.
    QStringList unread;
};

// A document's plain text (or why it cannot be read), and the summary of a
// text for the subject at the ratio.
using ReportTextReader = std::function<Result<QString>(const QString &path)>;
using ReportSummariser = std::function<QString(const QString &text, int ratio, const QString &keyword)>;

// The subject line, the date line, the contents heading with the date, one
// entry per checked item numbered by its place in the list (" 3. name"),
// the introduction, the body (the summary of each checked item that reads,
// each ended by two CR LF, between a leading and a closing blank), and the
// finale. The
// headings grow by 5 points and the contents entries by 2, each found at its
// first occurrence in the whole text.
ReportComposition composeReport(
    const ReportInputs &inputs, const ReportTextReader &readText, const ReportSummariser &summarise);

} // namespace qiv::research
