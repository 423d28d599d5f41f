// The line under the results list: its suggested keywords belong to the database they were found in.
#include "search_window_fixture.h"

#include "shell/database_list_view.h"
#include "shell/frm_open.h"
#include "support/user_input.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QListWidget>
#include <QStandardItem>

#include <gtest/gtest.h>

using namespace qiv;
using namespace Qt::StringLiterals;

namespace {

class ResultsLine : public test::SearchWindowTest {
protected:
    // The user types the text into the search box and clicks the button.
    void searchWith(StyleButton *button, const QString &text)
    {
        w->cmbSearch->lineEdit()->clear();
        test::typeText(w->cmbSearch->lineEdit(), text);
        ASSERT_TRUE(test::clickWidget(button));
    }

    QStringList suggestionsOffered() const
    {
        QStringList offered;
        for (int i = 1; i <= 5; ++i)
            if (w->itmSug[i]->isVisible() && !w->itmSug[i]->text().isEmpty())
                offered.append(w->itmSug[i]->text());
        return offered;
    }
};

// A keyword search in one database offers look-alike keywords of its list;
// after another database is opened, a deep search there names none of them,
// and the Suggestions menu offers none.
TEST_F(ResultsLine, ADeepSearchInAnotherDatabaseShowsNoSuggestionOfTheOneBefore)
{
    appState().UseMorphology = false;
    test::TestDatabase energy;
    energy.documents = {
        { document(u"walking.txt"_s, "We walk and keep walking. end "), { { u"walk"_s, 2 }, { u"walking"_s, 2 } } },
        { document(u"walks.txt"_s, "Long walks. end "), { { u"walks"_s, 1 } } },
    };
    load(energy);
    test::TestDatabase other;
    other.documents = { { document(u"deep.txt"_s, "Far away a quasar shines. end "), { { u"space"_s, 1 } } } };
    other.treeLines = { u"<Sky>"_s, u"space"_s };
    test::writeDatabase(home.home() + u"/Databases"_s, u"Space"_s, other);

    ASSERT_TRUE(test::chooseComboEntry(w->cmbShow, 0)); // Show: All
    ASSERT_GT(w->lstKey->count(), 0);
    searchWith(w->cmdSearch, u"walk"_s);
    ASSERT_EQ(names(), QStringList { u"walking.txt"_s });
    ASSERT_FALSE(suggestionsOffered().isEmpty());
    ASSERT_TRUE(w->lblDoc->toPlainText().startsWith(u"1 documents found. Suggested keywords: Walk"_s))
        << w->lblDoc->toPlainText().toStdString();

    openThroughTheChooser(u"Space"_s);
    const QString space = home.home() + u"/Databases/Space/Space.dta"_s;
    ASSERT_TRUE(test::waitUntil([&space] { return appState().LoadedDatabasePath == space; }));
    EXPECT_EQ(suggestionsOffered(), QStringList());
    searchWith(w->cmdDeep, u"quasar"_s);
    ASSERT_EQ(names(), QStringList { u"deep.txt"_s });
    EXPECT_EQ(w->lblDoc->toPlainText(), u"1 documents found. Suggested keywords."_s);
}

} // namespace
