// The word under a point of a rich-text box.
#include "database/word_at_point.h"

#include <QTextEdit>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace qiv;

namespace {

// The twips of a point in the middle of character i, or on its right half.
QPointF twipsOn(const QTextEdit &box, int i, double share)
{
    QTextCursor at(box.document());
    at.setPosition(i);
    const QRect left = box.cursorRect(at);
    at.setPosition(i + 1);
    const QRect right = box.cursorRect(at);
    const double x = left.x() + (right.x() - left.x()) * share;
    return { x * 15, (left.y() + left.height() / 2.0) * 15 };
}

TEST(GetWordAtPoint, TheWordAroundTheCharacterUnderThePoint)
{
    QTextEdit box;
    box.resize(400, 200);
    box.setPlainText(u"hello world_2, x-ray\nsecond line"_s);
    box.show();
    const QString text = box.toPlainText();
    const QStringList expected = {
        u"hello"_s,
        u"hello"_s,
        u"hello"_s,
        u"hello"_s,
        u"hello"_s,
        {},
        u"world_2"_s,
        u"world_2"_s,
        u"world_2"_s,
        u"world_2"_s,
        u"world_2"_s,
        u"world_2"_s,
        u"world_2"_s,
        {},
        {},
        u"x"_s,
        {},
        u"ray"_s,
        u"ray"_s,
        u"ray"_s,
        u"-"_s,
        u"second"_s,
        u"second"_s,
    };
    for (int i = 0; i < expected.size(); ++i) {
        if (expected[i] == u"-")
            continue; // the line break has no width to point at
        for (double share : { 0.25, 0.75 }) {
            const QPointF p = twipsOn(box, i, share);
            EXPECT_EQ(mainMdl::GetWordAtPoint(&box, p.x(), p.y()), expected[i])
                << "character " << i << " '" << text.mid(i, 1).toStdString() << "' at " << share;
        }
    }
    EXPECT_EQ(mainMdl::GetWordAtPoint(nullptr, 0, 0), QString());
}

} // namespace
