// Building the report's rich text and writing its file.
#include "research/report_file.h"

#include "platform/text_file.h"
#include "text_engine/rtf_document.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <vector>

using namespace Qt::StringLiterals;

namespace qiv::research {
namespace {

// Every character starts at this size before the spans raise it.
constexpr qreal kBaseSize = 8.5;

// Raises the size of each character in [from, to) by points. The runs are
// read first: changing a format while walking the fragments splits them.
void raise(QTextDocument &document, int from, int to, int points)
{
    // A run's target size is its fragment's current size plus points, computed before any format
    // is changed.
    struct Run {
        int start;
        int end;
        qreal size;
    };
    std::vector<Run> runs;
    // Walks from the block holding from until a block starts at or past to, clipping each fragment
    // to [from, to).
    for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() < to; block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int start = std::max(from, fragment.position());
            const int end = std::min(to, fragment.position() + fragment.length());
            if (start < end)
                runs.push_back({ start, end, fragment.charFormat().fontPointSize() + points });
        }
    }
    QTextCursor cursor(&document);
    for (const Run &run : runs) {
        QTextCharFormat format;
        format.setFontPointSize(run.size);
        cursor.setPosition(run.start);
        cursor.setPosition(run.end, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(format);
    }
}

} // namespace

void fillReportDocument(QTextDocument &document, const ReportComposition &report)
{
    // A CR LF pair is one paragraph end: positions after it move back by one.
    QString text;
    text.reserve(report.text.size());
    // shift[i] counts the CR LF pairs dropped before original index i. For "a\r\nb", shift is
    // 0,0,1,1,1, so 'b' at 3 maps to 2 in "a\nb".
    std::vector<int> shift(size_t(report.text.size()) + 1, 0);
    int removed = 0;
    for (qsizetype i = 0; i < report.text.size(); ++i) {
        shift[size_t(i)] = removed;
        const QChar c = report.text[i];
        if (c == u'\r' && i + 1 < report.text.size() && report.text[i + 1] == u'\n') {
            ++removed;
            continue;
        }
        // A lone CR becomes LF, so it also ends a paragraph.
        text += c == u'\r' ? QChar(u'\n') : c;
    }
    // The extra end entry lets a span that ends at the text's end be mapped too.
    shift[size_t(report.text.size())] = removed;

    document.clear();
    QFont base(u"MS Sans Serif"_s);
    base.setPointSizeF(kBaseSize);
    document.setDefaultFont(base);
    document.setPlainText(text);
    // Merging family and size over the whole document gives every fragment an explicit point size,
    // which raise() reads and adds to.
    QTextCharFormat format;
    format.setFontFamilies({ base.family() });
    format.setFontPointSize(kBaseSize);
    QTextCursor all(&document);
    all.select(QTextCursor::Document);
    all.mergeCharFormat(format);

    const qsizetype length = report.text.size();
    for (const SizeSpan &span : report.spans) {
        // Spans are clamped to the composed text's length, then mapped through shift. Applied in
        // order, overlapping spans add their points.
        const qsizetype from = std::clamp<qsizetype>(span.start, 0, length);
        const qsizetype to = std::clamp<qsizetype>(span.start + span.length, 0, length);
        raise(document, int(from - shift[size_t(from)]), int(to - shift[size_t(to)]), span.points);
    }
}

bool writeReportFile(const QTextDocument &document, const QString &path)
{
    // Checked first so an empty path writes nothing.
    if (path.isEmpty())
        return false;
    return textfile::writeAtomically(path, rtf::writeDocument(document) + "\r\n");
}

} // namespace qiv::research
