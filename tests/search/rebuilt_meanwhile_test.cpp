// The main window's long readers of a database that another program rebuilds meanwhile: the deep search and the
// keyword panel.
#include "search_window_fixture.h"
#include "support/fake_word_converter.h"
#include "support/user_input.h"

#include <QListWidget>

#include <gtest/gtest.h>

using namespace qiv;
using namespace Qt::StringLiterals;

namespace {

class RebuiltMeanwhile : public test::SearchWindowTest {
protected:
    QStringList keywordPanel() const
    {
        QStringList words;
        for (int i = 0; i < w->lstKey->count(); ++i)
            words.append(w->lstKey->item(i)->text());
        return words;
    }

    const QString changed = u"The database has changed since these documents were listed. Please search again."_s;
};

// The rebuild lands while the deep search converts a document (the search
// holds no lock while it reads one): the search says the database changed
// and lists nothing, never the old paths with the sources, categories and
// dates the new database has at their numbers.
TEST_F(RebuiltMeanwhile, ADeepSearchSaysTheDatabaseChangedAndListsNothing)
{
    appState().UseMorphology = false;
    auto converter = std::make_shared<test::FakeWordConverter>("<html><body><p>the nebula glows</p></body></html>");
    services::Scoped<WordConverter> installed(converter);
    test::TestDatabase contents;
    contents.categories = { u"Skies"_s };
    contents.documents = {
        { .path = document(u"first.doc"_s, "x"), .keywords = { { u"a"_s } }, .categoryId = 1 },
        { .path = document(u"second.txt"_s, "a nebula here "), .keywords = { { u"b"_s } }, .categoryId = 1 },
        { .path = document(u"third.txt"_s, "the nebula glows "), .keywords = { { u"c"_s } }, .categoryId = 1 },
    };
    const QString db = load(contents, u"Skies"_s);
    int rebuilt = -2;
    converter->duringNextConversion = [&] { rebuilt = rebuild(db); };

    const int shown = test::messagesShown();
    test::answerNextMessage(u"OK"_s);
    w->cmbSearch->setEditText(u"nebula"_s);
    ASSERT_TRUE(test::clickWidget(w->cmdDeep));
    EXPECT_EQ(rebuilt, 0) << "the deep search held the database while it read a document";
    EXPECT_EQ(test::messagesShown(), shown + 1);
    EXPECT_EQ(test::lastMessage().Text, changed);
    EXPECT_TRUE(paths().isEmpty()) << paths().join(u' ').toStdString();
    EXPECT_FALSE(appState().SearchRunning);
    EXPECT_TRUE(w->cmdDeep->isEnabled());
}

// A keyword fill stopped ("Categorized") and resumed ("All") after another
// program rebuilt the database lists the new word file alone, read from its
// first record: never the old file's first records before the new one's
// tail, whose words find no document.
TEST_F(RebuiltMeanwhile, AKeywordFillResumedAfterARebuildListsTheNewWordsAlone)
{
    test::TestDocument many { .path = document(u"many.txt"_s, "x") };
    // More words than the fill reads between two looks at the events.
    for (int k = 0; k < 300; ++k)
        many.keywords.append({ u"old%1"_s.arg(k, 3, 10, QChar(u'0')) });
    test::TestDatabase contents;
    contents.documents = { many };
    const QString db = load(contents, u"Words"_s);

    bool stopped = false;
    test::whenReady(
        w, [&] { return w->lstKey->count() > 0; }, [&] { stopped = test::chooseComboEntry(w->cmbShow, 2); }, 0);
    ASSERT_TRUE(test::chooseComboEntry(w->cmbShow, 0));
    ASSERT_TRUE(stopped);
    ASSERT_GT(w->lstKey->count(), 0);
    ASSERT_LT(w->lstKey->count(), 300) << "the fill was not stopped";

    ASSERT_EQ(rebuild(db), 0);
    ASSERT_TRUE(test::chooseComboEntry(w->cmbShow, 0));

    const QStringList fresh = panelKeywordsOf(db);
    ASSERT_TRUE(fresh.contains(u"nebula"_s));
    EXPECT_EQ(keywordPanel(), fresh);
}

} // namespace
