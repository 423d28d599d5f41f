// Finding the word under a point of a rich-text box.
#include "database/word_at_point.h"

#include "controls/twips.h"
#include "platform/vb.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

#include <cmath>

namespace qiv::mainMdl {
namespace {

int toPixels(double twips)
{
    // Whole twips first, then cut towards zero, as the screen's rate is whole.
    return static_cast<int>(std::trunc(vb::RoundHalfEven(twips) / kTwipsPerPixel));
}

// The character the point is on, not the gap nearest to it: the cursor
// position alone would name the next character for a point on the right
// half of a letter.
int characterAt(const QTextEdit *box, const QPoint &viewportPoint)
{
    const QTextCursor cursor = box->cursorForPosition(viewportPoint);
    const QTextBlock block = cursor.block();
    const QTextLayout *layout = block.layout();
    if (!layout || layout->lineCount() == 0)
        return cursor.position();
    const QPointF documentPoint
        = QPointF(viewportPoint) + QPointF(box->horizontalScrollBar()->value(), box->verticalScrollBar()->value());
    const QPointF local = documentPoint - layout->position();
    QTextLine line = layout->lineAt(0);
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine candidate = layout->lineAt(i);
        if (local.y() >= candidate.y())
            line = candidate;
    }
    const int index = line.xToCursor(local.x(), QTextLine::CursorOnCharacter);
    return block.position() + index;
}

bool isWordCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_';
}

} // namespace

QString GetWordAtPoint(const QTextEdit *box, double x, double y)
{
    if (!box)
        return {};
    const int p = characterAt(box, QPoint(toPixels(x), toPixels(y)));
    const QString text = box->toPlainText();
    if (p < 0 || p >= text.size() || !isWordCharacter(text[p]))
        return {};
    int start = p;
    while (start > 0 && isWordCharacter(text[start - 1]))
        --start;
    int end = p;
    while (end + 1 < text.size() && isWordCharacter(text[end + 1]))
        ++end;
    return text.mid(start, end - start + 1);
}

} // namespace qiv::mainMdl
