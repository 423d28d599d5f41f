#include "text_engine/citations.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace qiv;
using namespace Qt::StringLiterals;
using Summarize::ExtractCitations;
using Summarize::LineNumberAt;

static void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }

namespace {

QString block(int line, const QString &body)
{
    return u"START OF CITATION, LINE NUMBER: %1\n\n\"%2\"\n\nEND OF CITATION\n\n\n"_s.arg(line).arg(body);
}

} // namespace

TEST(Citations, Blocks)
{
    const QString text = u"The court met. The judge spoke. Then rain."_s;
    const struct {
        int following;
        QString keyword, expected;
    } cases[] = {
        {1, u"judge"_s, block(1, u"The judge spoke. Then rain."_s)},
        {0, u"judge"_s, block(1, u"The judge spoke. "_s)},
        {5, u"judge"_s, block(1, u"The judge spoke. Then rain."_s)}, // stops after the last sentence
        {0, u"COURT"_s, block(1, u"The court met. "_s)},
        {0, u"zebra"_s, QString()},
        // Two matches in a row: the second is the first one's following sentence.
        {1, u"the"_s, block(1, u"The court met. The judge spoke"_s) + block(1, u"Then rain.. "_s)},
        // Several words: any of them, case ignored, and no ". " after the sentence.
        {0, u" rain  JUDGE "_s, block(1, u"The judge spoke"_s) + block(1, u"Then rain."_s)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ExtractCitations(text, c.following, c.keyword), c.expected) << c.keyword.toStdString();
}

TEST(Citations, CleaningAndLineNumbers)
{
    // The matching sentence loses tabs and line breaks (words join); a
    // following one has its line feeds turned into blanks. The line number
    // is looked up with the cleaned sentence's first 15 characters.
    const QString text = u"Intro. First\tline of the case\r\nhere.  Second\nsentence follows. last"_s;
    EXPECT_EQ(ExtractCitations(text, 1, u"case"_s),
              block(0, u"Firstline of the casehere. Second sentence follows"_s));
    EXPECT_EQ(ExtractCitations(text, 0, u"follows"_s), block(0, u"Secondsentence follows. "_s));
    EXPECT_EQ(ExtractCitations(u"a\nb. The key is here. x"_s, 0, u"key"_s), block(2, u"The key is here. "_s));
}

TEST(Citations, LinesGivenApartNumberTheBlocks)
{
    // The text with its lines joined by blanks, and the same text with its
    // line feeds kept: sentences come from the first, line numbers from the
    // second, a sentence whose start runs over a line end included.
    const QString lines = u"Intro one.\nThe court met.\nA judge\nspoke. Then rain.\n"_s;
    QString text = lines;
    text.replace(u'\n', u' ');
    EXPECT_EQ(ExtractCitations(text, 0, u"court"_s, lines), block(2, u"The court met. "_s));
    EXPECT_EQ(ExtractCitations(text, 0, u"judge"_s, lines), block(3, u"A judge spoke. "_s));
    EXPECT_EQ(ExtractCitations(text, 1, u"rain"_s, lines), block(4, u"Then rain. "_s));
    EXPECT_EQ(ExtractCitations(text, 0, u"judge"_s), block(1, u"A judge spoke. "_s)) << "without lines: one line";
    EXPECT_EQ(ExtractCitations(text, 0, u"judge"_s, u"short"_s), block(1, u"A judge spoke. "_s))
        << "lines of another text are not used";
}

TEST(Citations, LineNumberAt)
{
    const QString text = u"a\nb c\nd"_s;
    EXPECT_EQ(LineNumberAt(text, u"c"_s), 2);
    EXPECT_EQ(LineNumberAt(text, u"x"_s), 0);
    EXPECT_EQ(LineNumberAt(text, u"C"_s), 0);
    EXPECT_EQ(LineNumberAt(text, u"b c\nd"_s), 0);
    EXPECT_EQ(LineNumberAt(QString(), u"a"_s), 0);
}

TEST(Citations, ManyCitationsKeepTheirLines)
{
    // Enough matches that the line lookup indexes the text; repeated
    // sentences still show the first line that holds them.
    QString text;
    QString expected;
    for (int i = 0; i < 300; ++i) {
        const QString sentence = i % 7 == 3 ? u"Repeated words of the court"_s : u"Line %1 of the court"_s.arg(i);
        text += sentence + u". \n"_s;
        const int line = i % 7 == 3 ? 4 : i + 1;
        expected += block(line, sentence + u". "_s);
    }
    EXPECT_EQ(ExtractCitations(text, 0, u"court"_s), expected);
}

TEST(Citations, IndexedLineNumbersAgreeWithLineNumberAt)
{
    // Many short sentences of few letters: passages of every length up to 15
    // repeat often, so the first line that holds each one matters.
    QRandomGenerator random(3);
    const QString alphabet = u"ab  \n"_s;
    QString text;
    for (int i = 0; i < 3000; ++i) {
        const int length = 1 + int(random.bounded(20));
        for (int j = 0; j < length; ++j)
            text += alphabet[random.bounded(int(alphabet.size()))];
        text += u". "_s;
    }
    const QString blocks = ExtractCitations(text, 0, u"a"_s);
    const QString head = u"START OF CITATION, LINE NUMBER: "_s;
    int checked = 0;
    for (qsizetype at = blocks.indexOf(head); at >= 0; at = blocks.indexOf(head, at + 1)) {
        const qsizetype numberEnd = blocks.indexOf(u'\n', at);
        const int line = blocks.sliced(at + head.size(), numberEnd - at - head.size()).toInt();
        const qsizetype bodyStart = numberEnd + 3;
        const qsizetype bodyEnd = blocks.indexOf(u". \"\n\nEND"_s, bodyStart);
        const QString sentence = blocks.sliced(bodyStart, bodyEnd - bodyStart);
        ASSERT_EQ(line, LineNumberAt(text, sentence.left(15))) << sentence.toStdString();
        ++checked;
    }
    EXPECT_GT(checked, 1000);
}
