// Composing the report text and finding the spans of its larger type.
#include "research/report_composer.h"

#include "database/document_text.h"
#include "text_engine/string_helpers.h"

using namespace Qt::StringLiterals;

namespace qiv::research {
namespace {

// Only the first occurrence in the whole text is marked, and an absent string adds no span. The
// length is passed separately so a span can reach past the match, as "Finale" with 7.
void grow(ReportComposition &report, const QString &found, qsizetype length, int points)
{
    const qsizetype at = report.text.indexOf(found);
    if (at >= 0)
        report.spans.append({ at, length, points });
}

} // namespace

ReportComposition composeReport(
    const ReportInputs &inputs, const ReportTextReader &readText, const ReportSummariser &summarise)
{
    ReportComposition report;
    QString &text = report.text;
    text = u" Research Subject: "_s + inputs.subject + u'\n';
    text += u" Research Date: "_s + inputs.date + u"\n\n"_s;
    text += u" Table Of Contents "_s + inputs.date + u'\n';
    QStringList entries;
    // Entries are numbered by p + 1, the item's place in the full list, so unchecked items leave
    // gaps. For example, checking only items 1 and 3 gives "1. a" and "3. c".
    for (qsizetype p = 0; p < inputs.items.size(); ++p) {
        if (!inputs.items[p].checked)
            continue;
        entries.append(QString::number(p + 1) + u". "_s + mdlStrings::GetFileName(inputs.items[p].path));
        text += u' ' + entries.last() + u"\n\n"_s;
    }
    text += u" Introduction: \n"_s + inputs.intro + u"\n\n\n"_s;
    QString body = u" "_s;
    for (const ReportItem &item : inputs.items) {
        if (!item.checked)
            continue;
        const Result<QString> read = readText(item.path);
        if (!read) {
            // A read given up on a stop was not tried to its end.
            if (read.status().code() != Status::Code::Cancelled)
                report.unread.append(mainMdl::UnreadDocumentLine(item.path, read.status()));
            continue;
        }
        body += summarise(read.value(), inputs.ratio, inputs.subject) + u"\r\n\r\n"_s;
    }
    text += u' ' + body + u" \n\n\n"_s;
    text += u" Finale \n "_s + inputs.finale + u"\n\n"_s;

    // Index 1 skips the leading blank; its length of 17 covers "Research Subject:".
    report.spans.append({ 1, 17, 5 });
    grow(report, u"Research Date:"_s, 15, 5);
    grow(report, u"Finale"_s, 7, 5);
    grow(report, u"Introduction:"_s, 14, 5);
    grow(report, u"Table Of Contents"_s, 18, 5);
    // Each entry span is one character longer than the entry, e.g. "3. c.txt" (8) gives 9. It
    // marks wherever the entry first appears.
    for (const QString &entry : std::as_const(entries))
        grow(report, entry, entry.size() + 1, 2);
    return report;
}

} // namespace qiv::research
