#include "text_engine/taken_text.h"
#include "text_engine/summary_pieces.h"

#include <QRandomGenerator>
#include <QStringList>

#include <gtest/gtest.h>

using namespace qiv;
using namespace Qt::StringLiterals;

// The index must answer exactly as a plain substring search: pieces of a
// small alphabet make many near-misses, windows across the ". " between
// pieces, and pieces of every length around the window lengths.
TEST(TakenText, AnswersAsASubstringSearch)
{
    QRandomGenerator random(11);
    const QString alphabet = u"ab. x"_s;
    QStringList pool;
    for (int i = 0; i < 400; ++i) {
        QString piece;
        const int length = int(random.bounded(30));
        for (int j = 0; j < length; ++j)
            piece += alphabet[random.bounded(int(alphabet.size()))];
        if (!piece.contains(u". "_s))
            pool.append(piece);
    }
    for (int round = 0; round < 20; ++round) {
        Summarize::TakenText taken(256);
        EXPECT_FALSE(taken.contains(QString()));
        for (int step = 0; step < 60; ++step) {
            for (int q = 0; q < 20; ++q) {
                const QString &question = pool[random.bounded(int(pool.size()))];
                ASSERT_EQ(taken.contains(question), Summarize::inStr(taken.text(), question))
                    << taken.text().toStdString() << " / " << question.toStdString();
            }
            taken.append(pool[random.bounded(int(pool.size()))]);
        }
    }
}
