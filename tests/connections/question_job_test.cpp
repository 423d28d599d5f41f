// Questions put to a small database of text files.
#include "connections/question_job.h"
#include "platform/services.h"
#include "platform/word_converter.h"
#include "support/temp_home.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

using namespace qiv;
using namespace Qt::StringLiterals;

// Lets gtest print QString values in failed checks as quoted UTF-8 text instead of raw bytes.
static void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// Stands in for the word converter. Whatever path it is given, it returns the same HTML paragraph
// and counts the call, so a test can tell how many documents were sent for conversion and
// recognise an answer that came from one.
struct HtmlConverter : WordConverter {
    Result<QByteArray> convertToHtml(const QString &, const KeepWaiting &) override
    {
        ++calls;
        return QByteArray("<html><body><p>Valentine is a saint of February. </p></body></html>");
    }
    int calls = 0;
};

// Writes a database in its own temporary home, with each given path as a document whose only
// keyword is valentine. home is declared before state, so it exists when the constructor body
// writes into it.
struct QuestionDatabase {
    explicit QuestionDatabase(const QStringList &paths)
    {
        test::TestDatabase description;
        for (const QString &p : paths)
            description.documents.append({ .path = p, .keywords = { { u"valentine"_s } } });
        state.LoadedDatabasePath = test::writeDatabase(home.path(), u"Q"_s, description);
    }
    test::TempHome home;
    AppState state;
};

} // namespace

TEST(QuestionJob, FirstDocumentWithAnAnswer)
{
    test::TempHome files;
    const QString a = files.writeFile(u"a.txt"_s, "Valentine sent roses.\r\nValentine is kind.\r\n");
    const QString b = files.writeFile(u"b.txt"_s, "Roses bloom. Valentine lived in Rome. He wrote letters.\n");
    QuestionDatabase db({ a, b });

    // Only the second document has a where-sentence: the answer comes from it.
    QuestionJob where(u"  VALENTINE "_s, QuestionKind::Where, db.state);
    // The keyword is trimmed and lower-cased before use, so "  VALENTINE " becomes "valentine".
    EXPECT_EQ(where.keyword(), u"valentine"_s);
    EXPECT_EQ(where.documentCount(), 2);
    // step reads one document and returns true while the job goes on. Here a has no
    // where-sentence, so the first step returns true; b answers on the second step, which returns
    // false.
    EXPECT_TRUE(where.step());
    EXPECT_FALSE(where.step());
    EXPECT_TRUE(where.answered());
    EXPECT_EQ(where.answerPath(), b);
    // Sentences are counted from 1: "Roses bloom." is 1 and "Valentine lived in Rome." is 2.
    EXPECT_EQ(where.answerSentence(), 2);
    EXPECT_EQ(where.answer(), u"From: "_s + b + u"Valentine lived in Rome. He wrote letters. "_s);

    // A what-question ends at the first document.
    QuestionJob what(u"Valentine"_s, QuestionKind::What, db.state);
    EXPECT_FALSE(what.step());
    // The CRLF line breaks of a are gone from the passage: each sentence ends with its full stop
    // and one blank.
    EXPECT_EQ(what.answer(), u"From: "_s + a + u"Valentine sent roses. Valentine is kind. "_s);

    // No answer anywhere, an empty keyword, no database.
    QuestionJob who(u"valentine"_s, QuestionKind::Who, db.state);
    while (who.step()) { }
    EXPECT_FALSE(who.answered());
    EXPECT_EQ(who.answer(), QString());
    // A blank keyword leads to no documents, just as a state with no loaded database does.
    EXPECT_EQ(QuestionJob(u"  "_s, QuestionKind::What, db.state).documentCount(), 0);
    EXPECT_EQ(QuestionJob(u"valentine"_s, QuestionKind::What, AppState {}).documentCount(), 0);
}

TEST(QuestionJob, DocumentsReadByTheirKind)
{
    test::TempHome files;
    auto converter = std::make_shared<HtmlConverter>();
    services::Scoped<WordConverter> installed(converter);
    // 2048 zero bytes with a sentence written in at offset 100: a .jpg is passed over by its kind
    // even though it holds readable text.
    QByteArray picture(2048, '\0');
    picture.replace(100, 30, "Valentine is a photo of Rome. ");
    const QStringList paths = {
        u"http://127.0.0.1:9/valentine.txt"_s, // a web address is not fetched
        files.writeFile(u"photo.jpg"_s, picture), // a picture holds no sentences
        files.path() + u"/missing.txt"_s,
        files.writeFile(u"letter.doc"_s, "binary"),
    };
    QuestionDatabase db(paths);
    QuestionJob who(u"valentine"_s, QuestionKind::Who, db.state);
    while (who.step()) { }
    // The web address, the picture and the missing file give nothing. Only the .doc reaches the
    // converter, once, and its fixed paragraph is the who-answer.
    EXPECT_EQ(who.answerPath(), paths[3]);
    EXPECT_EQ(converter->calls, 1);
    EXPECT_TRUE(who.answer().startsWith(u"From: "_s + paths[3]));
    EXPECT_TRUE(who.answer().contains(u"Valentine is a saint of February. "_s)) << who.answer().toStdString();

    // Stopped before the first document: nothing is read.
    QuestionJob stopped(u"valentine"_s, QuestionKind::Who, db.state);
    // A job stopped before its first step reads nothing and answers nothing.
    stopped.stop();
    EXPECT_FALSE(stopped.step());
    EXPECT_FALSE(stopped.answered());
}
