// The results-database window: its name from the search box, a build from the listed results, and a stop.
#include "building_window_support.h"

#include "building/frm_results.h"
#include "controls/block_progress_bar.h"
#include "controls/style_button.h"
#include "database/database_check.h"
#include "platform/program_folders.h"
#include "support/test_database.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

using namespace qiv;
using namespace Qt::StringLiterals;

namespace {

class ResultsWindowTest : public test::BuildingWindowsTest {
protected:
    void SetUp() override
    {
        BuildingWindowsTest::SetUp();
        main.setObjectName(u"frmMain"_s);
        auto *search = new QComboBox(&main);
        search->setObjectName(u"cmbSearch"_s);
        search->setEditable(true);
        search->setEditText(u"markets"_s);
        test::TestDatabase spec;
        for (int i = 1; i <= 3; ++i)
            spec.documents.append({ home.writeFile(u"docs/d%1.txt"_s.arg(i), "Markets and prices.\r\n"),
                { { u"markets"_s, double(i) }, { u"prices"_s, 1 } } });
        appState().LoadedDatabasePath = test::writeDatabase(home.path() + u"/Databases"_s, u"Law"_s, spec);
    }

    frmResults *filled()
    {
        frmResults *w = windows::load<frmResults>();
        w->addDocument(home.path() + u"/docs/d3.txt"_s, 3);
        w->addDocument(home.path() + u"/docs/d1.txt"_s, 1);
        windows::raise(w);
        return w;
    }

    QWidget main;
};

TEST_F(ResultsWindowTest, BuildsTheListedResultsUnderTheSearchText)
{
    frmResults *w = filled();
    EXPECT_EQ(w->windowTitle(), u"Results Database"_s);
    EXPECT_EQ(w->txtPath2->text(), u"markets"_s);
    EXPECT_EQ(w->lblAna->text(), u"Click CREATE To Create Database From Search Results."_s);
    EXPECT_EQ(w->cmdCreate->caption(), u"    Create"_s);
    EXPECT_FALSE(w->cmdStop->isEnabled());
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    saveArtifact(w, u"results_window.png"_s);

    test::answerNextMessage(u"OK"_s);
    w->cmdCreate_Click();
    EXPECT_EQ(test::lastMessage().Text, u"Database created successfully!"_s);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(windows::find<frmResults>(), nullptr);
    const QString db = folders::programFolder() + u"/SearchedDatabases/markets/markets.dta"_s;
    const CheckReport check = checkDatabase(db);
    EXPECT_TRUE(check.isSound()) << formatCheckReport(check).join(u'\n').toStdString();
    EXPECT_EQ(check.documents, 2);
}

TEST_F(ResultsWindowTest, AStopLeavesTheWindowReadyForAnotherTry)
{
    frmResults *w = filled();
    QTimer::singleShot(0, w, [w] { w->cmdStop->Click(); });
    w->cmdCreate_Click();
    EXPECT_EQ(w->lblAna->text(), u"Results Database Creation Stopped."_s);
    EXPECT_TRUE(w->cmdCreate->isEnabled());
    EXPECT_FALSE(w->cmdStop->isEnabled());
    EXPECT_EQ(w->ProgressBar1->maximum(), 1);
    EXPECT_FALSE(QFileInfo::exists(folders::programFolder() + u"/SearchedDatabases/markets/markets.dta"_s));

    // A name that is no plain folder name is refused before anything is made.
    w->txtPath2->setText(u"../elsewhere"_s);
    test::answerNextMessage(u"OK"_s);
    w->cmdCreate_Click();
    EXPECT_EQ(test::lastMessage().Subheading, u"Database Name"_s);
    EXPECT_TRUE(w->cmdCreate->isEnabled());
}

} // namespace
