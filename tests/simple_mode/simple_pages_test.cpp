// The mode chooser on the first activation and the simple mode's pages: where each choice leads, and the exit.
#include "building/frm_create.h"
#include "building/frm_submit.h"
#include "controls/style_button.h"
#include "database/app_state.h"
#include "platform/text_file.h"
#include "research/frm_tree.h"
#include "search/frm_similar_keys.h"
#include "shell/database_list_view.h"
#include "shell/frm_open.h"
#include "shell/frm_pereferences.h"
#include "shell/main_window.h"
#include "shell/settings_file.h"
#include "shell/window_registry.h"
#include "simple_mode/frm_integrator_database.h"
#include "simple_mode/frm_integrator_exist.h"
#include "simple_mode/frm_main2.h"
#include "simple_mode/frm_use_mode.h"
#include "summaries/frm_blank_summary.h"
#include "support/main_window_fixture.h"
#include "support/message_answers.h"
#include "support/test_database.h"
#include "support/user_input.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QStandardItem>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace qiv {
namespace {

// A real left-button press and release, so the button's own click handling runs, not a direct call
// to its handler.
void click(StyleButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// Null-tolerant, so a lookup that found nothing counts as not visible.
bool visible(const QWidget *w)
{
    return w && w->isVisible();
}

// The windows of the program that are on screen.
QStringList shownWindows()
{
    QStringList names;
    for (QWidget *w : windows::loadedWindows())
        if (w->isVisible())
            names.append(w->objectName());
    // Sorted so comparisons with expected lists do not depend on the order the windows were
    // loaded.
    names.sort();
    return names;
}

class SimpleMode : public test::MainWindowFixture {
protected:
    // Started as the program starts: the mode chooser waits for a choice.
    frmUseMode *startAtChooser()
    {
        // Null when the main window did not start, so callers can assert instead of crashing.
        main = startAtModeChooser();
        return main ? windows::find<frmUseMode>() : nullptr;
    }

    // Started and taken to the simple mode's start page.
    frmIntegratorDatabase *startSimple()
    {
        frmUseMode *chooser = startAtChooser();
        if (!chooser)
            return nullptr;
        // Choosing simple mode should load the start page; a null result here means the click led
        // elsewhere.
        click(chooser->cmdSimple);
        return windows::find<frmIntegratorDatabase>();
    }

    // Use Existing Database, answered in the chooser by `answer`.
    void useExisting(frmIntegratorDatabase *page, const std::function<void(frmOpen *)> &answer)
    {
        // Queued before the click, the answer runs at the next turn of the event loop. That turn
        // must come while the chooser is open for the answer to reach it. When no `frmOpen` is
        // loaded by then, the callback does nothing.
        QTimer::singleShot(0, page, [answer] {
            if (frmOpen *chooser = windows::find<frmOpen>())
                answer(chooser);
        });
        click(page->cmdUseExist);
    }

    QString loadDatabase(frmIntegratorDatabase *page)
    {
        test::TestDatabase db;
        // One document holding the keyword solar, with the tree line `<Energy>`. It is written to
        // the Databases folder under home as Energy, so the chooser can list it by that name.
        db.documents.append({ .path = u"/docs/one.txt"_s, .keywords = { { u"solar"_s, 1 } } });
        db.treeLines = { u"<Energy>"_s };
        const QString dta = test::writeDatabase(home.home() + u"/Databases"_s, u"Energy"_s, db);
        useExisting(page, [](frmOpen *chooser) {
            // Selects the row whose text is Energy. If none matches, OK runs with nothing
            // selected, and the cancel below closes the chooser.
            for (int r = 0; r < chooser->ListView1->rowCount(); ++r)
                if (chooser->ListView1->row(r)->text() == u"Energy")
                    chooser->ListView1->selectRow(r);
            chooser->cmdOK_Click();
            // Nothing chosen: the test fails rather than waits.
            if (windows::find<frmOpen>())
                chooser->cmdCancel_Click();
        });
        return dta;
    }

    frmMain *main = nullptr;
};

bool bold(const QLabel *label)
{
    return label->font().bold();
}

TEST_F(SimpleMode, FirstActivationShowsTheModeChooserAndExpertKeepsTheMainWindow)
{
    frmUseMode *chooser = startAtChooser();
    ASSERT_NE(chooser, nullptr);
    // On a first activation the mode has not been chosen, so the chooser is the only window on
    // screen.
    EXPECT_EQ(shownWindows(), QStringList { u"frmUseMode"_s });
    EXPECT_TRUE(appState().UseMode.isEmpty());
    EXPECT_EQ(chooser->windowTitle(), u"Use Mode"_s);
    for (const QLabel *label : { chooser->Label1, chooser->Label2, chooser->lblText, chooser->lblTitle })
        EXPECT_FALSE(bold(label)) << label->objectName().toStdString();
    // Every button shows its caption at the bottom; the saved scheme (1) gives the skinned look.
    for (const StyleButton *b : { chooser->cmdExpert, chooser->cmdSimple }) {
        EXPECT_EQ(b->captionAlign(), 4);
        EXPECT_EQ(b->buttonStyle(), 10);
    }
    saveArtifact(chooser, u"simple_mode/mode_chooser.png"_s);

    // No close box, and closing it as the title bar would does nothing.
    EXPECT_FALSE(chooser->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    // `close` returns false because the chooser refuses it; the window must stay both loaded and
    // visible.
    EXPECT_FALSE(chooser->close());
    QCoreApplication::processEvents();
    EXPECT_EQ(windows::find<frmUseMode>(), chooser);
    EXPECT_TRUE(chooser->isVisible());

    // Expert records mode A, shows the main window and unloads the chooser, and `ends` at 0 shows
    // the program did not end.
    click(chooser->cmdExpert);
    QCoreApplication::processEvents();
    EXPECT_EQ(appState().UseMode, u"A"_s);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(windows::find<frmUseMode>(), nullptr);
    EXPECT_EQ(ender->ends, 0);
}

// The last search comes back at a restart once the mode is chosen, so that
// the similar-keys chooser it may open never stands over the mode chooser.
TEST_F(SimpleMode, TheLastSearchWaitsForTheModeChosen)
{
    test::TestDatabase db;
    // walk, walking and walks give a search for walk several similar keys, which is what may bring
    // up the similar-keys chooser.
    db.documents = { { .path = u"/docs/walking.txt"_s, .keywords = { { u"walk"_s, 2 }, { u"walking"_s, 2 } } },
        { .path = u"/docs/walks.txt"_s, .keywords = { { u"walks"_s, 1 } } } };
    AppState stored;
    stored.LoadedDatabasePath = test::writeDatabase(home.home() + u"/Databases"_s, u"Walks"_s, db);
    // The settings file holds this database and a list that includes the search text walk, so the
    // restart brings the last search back.
    ASSERT_TRUE(settings::SettingsFile().save(stored, { u"1"_s, u"walk"_s, u"e"_s }));

    int similarKeysShown = 0;
    bool overTheModeChooser = false;
    // Every 5 ms the watch looks for a visible similar-keys window. It counts each sighting, notes
    // whether the mode chooser was visible at that moment, and cancels the window so the test
    // never blocks on it.
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        frmSimilarKeys *keys = windows::find<frmSimilarKeys>();
        if (!visible(keys))
            return;
        ++similarKeysShown;
        overTheModeChooser = overTheModeChooser || visible(windows::find<frmUseMode>());
        click(keys->cmdCancel);
    });
    watch.start();
    frmUseMode *chooser = startAtChooser();
    ASSERT_NE(chooser, nullptr);
    // The wait for `Timer2` to stop, then 50 ms more, gives a search that was about to run time to
    // show itself before the count is checked.
    EXPECT_TRUE(test::processUntil([this] { return !main->Timer2->isActive(); }));
    QTest::qWait(50);
    EXPECT_EQ(similarKeysShown, 0) << "no search while the mode is not chosen";
    // The search text is restored in the box, though no search has run yet.
    EXPECT_EQ(main->cmbSearch->currentText(), u"walk"_s);

    click(chooser->cmdExpert);
    // The chooser goes as the program's event loop deletes it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(test::processUntil([&] { return similarKeysShown > 0; }));
    EXPECT_FALSE(overTheModeChooser);
    EXPECT_TRUE(visible(main));
}

TEST_F(SimpleMode, SimpleOpensTheStartPageAndBackMarksTheModeChosen)
{
    frmIntegratorDatabase *page = startSimple();
    ASSERT_NE(page, nullptr);
    // Choosing simple mode records mode B at once, before anything is done on the start page.
    EXPECT_EQ(appState().UseMode, u"B"_s);
    EXPECT_EQ(shownWindows(), QStringList { u"frmIntegratorDatabase"_s });
    EXPECT_FALSE(main->isVisible());
    EXPECT_EQ(page->windowTitle(), u"What to do you wish to do?"_s);
    // cmdExitQiv shows its caption at the bottom; the back button keeps its own.
    for (const StyleButton *b : { page->cmdCreate, page->cmdUseExist, page->cmdSettings, page->cmdExitQiv })
        EXPECT_EQ(b->captionAlign(), 4) << b->objectName().toStdString();
    // Caption alignment 0 here is the back button keeping its own layout, unlike the four buttons
    // checked above.
    EXPECT_EQ(page->cmdExit->captionAlign(), 0);
    saveArtifact(page, u"simple_mode/start_page.png"_s);

    // Back unloads the start page and returns to the chooser, which now marks the mode chosen by
    // showing its title and text in bold.
    click(page->cmdExit);
    QCoreApplication::processEvents();
    frmUseMode *chooser = windows::find<frmUseMode>();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(windows::find<frmIntegratorDatabase>(), nullptr);
    EXPECT_EQ(shownWindows(), QStringList { u"frmUseMode"_s });
    EXPECT_TRUE(bold(chooser->lblTitle));
    EXPECT_TRUE(bold(chooser->lblText));
    EXPECT_FALSE(bold(chooser->Label1));
    EXPECT_FALSE(bold(chooser->Label2));

    // Closed from its title bar, the start page hands over to the chooser too.
    click(chooser->cmdSimple);
    page = windows::find<frmIntegratorDatabase>();
    ASSERT_NE(page, nullptr);
    // Unlike the chooser, the start page accepts a close from its title bar, and the chooser comes
    // back as with Back.
    EXPECT_TRUE(page->close());
    QCoreApplication::processEvents();
    EXPECT_EQ(shownWindows(), QStringList { u"frmUseMode"_s });
}

TEST_F(SimpleMode, CreateAndSettingsFromTheStartPage)
{
    frmIntegratorDatabase *page = startSimple();
    ASSERT_NE(page, nullptr);
    click(page->cmdSettings);
    EXPECT_EQ(shownWindows(), (QStringList { u"frmIntegratorDatabase"_s, u"frmPereferences"_s }));
    // Preferences opens beside the page and is unloaded here, so the next check starts from the
    // page alone.
    windows::unload<frmPereferences>();
    QCoreApplication::processEvents();

    // The creation wizard stands in for the page and brings it back when it closes.
    appState().UseMode = u"A"_s;
    click(page->cmdCreate);
    EXPECT_EQ(appState().UseMode, u"B"_s);
    QWidget *wizard = windows::find<frmCreate>();
    ASSERT_NE(wizard, nullptr);
    EXPECT_EQ(shownWindows(), QStringList { u"frmCreate"_s });
    EXPECT_TRUE(wizard->close());
    QCoreApplication::processEvents();
    EXPECT_EQ(shownWindows(), QStringList { u"frmIntegratorDatabase"_s });
    EXPECT_FALSE(main->isVisible());
}

TEST_F(SimpleMode, UseExistingDatabaseCancelledOrChosen)
{
    frmIntegratorDatabase *page = startSimple();
    ASSERT_NE(page, nullptr);
    // A cancelled chooser loads no database and leaves the start page on screen.
    useExisting(page, [](frmOpen *chooser) { chooser->cmdCancel_Click(); });
    EXPECT_TRUE(appState().LoadedDatabasePath.isEmpty());
    EXPECT_EQ(shownWindows(), QStringList { u"frmIntegratorDatabase"_s });

    const QString dta = loadDatabase(page);
    EXPECT_EQ(appState().LoadedDatabasePath, dta);
    frmIntegratorExist *tasks = windows::find<frmIntegratorExist>();
    ASSERT_NE(tasks, nullptr);
    EXPECT_EQ(shownWindows(), QStringList { u"frmIntegratorExist"_s });
    EXPECT_EQ(windows::find<frmIntegratorDatabase>(), page) << "the start page stays loaded";
    EXPECT_FALSE(main->isVisible());
    for (const StyleButton *b : { tasks->cmdSearch, tasks->cmdSubmit, tasks->cmdResearch, tasks->cmdSummary })
        EXPECT_EQ(b->captionAlign(), 4) << b->objectName().toStdString();
    EXPECT_EQ(tasks->cmdBack->captionAlign(), 0);
    saveArtifact(tasks, u"simple_mode/task_page.png"_s);

    click(tasks->cmdBack);
    QCoreApplication::processEvents();
    EXPECT_EQ(windows::find<frmIntegratorExist>(), nullptr);
    EXPECT_EQ(shownWindows(), QStringList { u"frmIntegratorDatabase"_s });

    // A database just built opens without the chooser: a chooser cancelled
    // earlier does not send the page back to itself.
    useExisting(page, [](frmOpen *chooser) { chooser->cmdCancel_Click(); });
    // The earlier cancel is remembered in `OpenDialogCancelled`.
    EXPECT_TRUE(appState().OpenDialogCancelled);
    appState().CreatePath = dta;
    appState().NewDatabaseReady = true;
    // With `CreatePath` set and `NewDatabaseReady` true, Use Existing opens that path directly. No
    // answer is queued for a chooser here, and the remembered cancel does not send the page back
    // to itself.
    click(page->cmdUseExist);
    EXPECT_EQ(appState().LoadedDatabasePath, dta);
    EXPECT_EQ(shownWindows(), QStringList { u"frmIntegratorExist"_s });
}

TEST_F(SimpleMode, UseExistingDatabaseOpensTheDatabaseClickedInEveryView)
{
    frmIntegratorDatabase *page = startSimple();
    ASSERT_NE(page, nullptr);
    test::TestDatabase db;
    db.documents.append({ .path = u"/docs/one.txt"_s, .keywords = { { u"solar"_s, 1 } } });
    db.treeLines = { u"<Energy>"_s };
    const QString dta = test::writeDatabase(home.home() + u"/Databases"_s, u"Energy"_s, db);
    test::writeDatabase(home.home() + u"/Databases"_s, u"Other"_s, db);

    enum class Way { Button, DoubleClick, Enter };
    // Each of the four views is tried with each of three ways of choosing. The trace number is the
    // view times 10 plus the way, so view 3 by Enter shows as 32. View 2 is left as the combo box
    // has it.
    for (int view = 0; view < 4; ++view) {
        for (const Way way : { Way::Button, Way::DoubleClick, Way::Enter }) {
            SCOPED_TRACE(view * 10 + int(way));
            appState().LoadedDatabasePath.clear();
            bool acted = false;
            useExisting(page, [&](frmOpen *chooser) {
                if (view != 2 && !test::chooseComboEntry(chooser->cmbView, view))
                    return chooser->cmdCancel_Click();
                // The list widget shown for the current view receives the click.
                auto *list = qobject_cast<QAbstractItemView *>(chooser->ListView1->currentWidget());
                int row = -1;
                for (int r = 0; r < chooser->ListView1->rowCount(); ++r)
                    if (chooser->ListView1->row(r)->text() == u"Energy")
                        row = r;
                const QModelIndex item = chooser->ListView1->model()->index(row, 0);
                // DoubleClick chooses by the double-click alone. Button clicks the row and then
                // OK. Enter clicks the row and then presses Return in the list.
                acted = way == Way::DoubleClick ? test::doubleClickItem(list, item) : test::clickItem(list, item);
                if (way == Way::Button)
                    acted = acted && test::clickWidget(chooser->cmdOK);
                else if (way == Way::Enter)
                    test::pressKey(list, Qt::Key_Return);
                // Nothing chosen: the test fails rather than waits.
                if (frmOpen *still = windows::find<frmOpen>(); still && still->isVisible())
                    still->cmdCancel_Click();
            });
            EXPECT_TRUE(acted);
            EXPECT_EQ(appState().LoadedDatabasePath, dta);
            frmIntegratorExist *tasks = windows::find<frmIntegratorExist>();
            ASSERT_NE(tasks, nullptr);
            EXPECT_EQ(shownWindows(), QStringList { u"frmIntegratorExist"_s });
            // Back to the start page after every case, so each case begins from the same page.
            click(tasks->cmdBack);
            QCoreApplication::processEvents();
            ASSERT_EQ(shownWindows(), QStringList { u"frmIntegratorDatabase"_s });
        }
    }
}

TEST_F(SimpleMode, TaskPageOpensItsWindowsAndTheyLeadBack)
{
    frmIntegratorDatabase *page = startSimple();
    ASSERT_NE(page, nullptr);
    loadDatabase(page);
    frmIntegratorExist *tasks = windows::find<frmIntegratorExist>();
    ASSERT_NE(tasks, nullptr);

    // The summary opens above the page, which stays.
    click(tasks->cmdSummary);
    // The summary opens as a second window and the task page stays on screen beneath it.
    EXPECT_EQ(shownWindows(), (QStringList { u"frmBlankSummary"_s, u"frmIntegratorExist"_s }));
    windows::unload<frmBlankSummary>();
    QCoreApplication::processEvents();

    // Submission stands in for the page and brings it back when it closes.
    click(tasks->cmdSubmit);
    QWidget *submit = windows::find<frmSubmit>();
    ASSERT_NE(submit, nullptr);
    EXPECT_EQ(shownWindows(), QStringList { u"frmSubmit"_s });
    EXPECT_TRUE(submit->close());
    QCoreApplication::processEvents();
    EXPECT_EQ(shownWindows(), QStringList { u"frmIntegratorExist"_s });

    // Translate does nothing.
    click(tasks->cmdTranslate);
    // Processing events shows that Translate opens nothing, even later.
    QCoreApplication::processEvents();
    EXPECT_EQ(shownWindows(), QStringList { u"frmIntegratorExist"_s });

    // The search window, closed, hides and brings the page back; it keeps its history.
    click(tasks->cmdSearch);
    frmMain2 *search = windows::find<frmMain2>();
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(shownWindows(), QStringList { u"frmMain2"_s });
    EXPECT_TRUE(search->isMaximized());
    // The added entry shows whether the search window keeps its history between openings.
    search->cmbSearch->addItem(u"solar"_s);
    // `close` returns false: the search window refuses the close and only hides, so the next
    // Search click finds the same instance.
    EXPECT_FALSE(search->close());
    QCoreApplication::processEvents();
    EXPECT_EQ(shownWindows(), QStringList { u"frmIntegratorExist"_s });
    click(tasks->cmdSearch);
    EXPECT_EQ(windows::find<frmMain2>(), search);
    EXPECT_EQ(search->cmbSearch->count(), 1);
    search->close();
    QCoreApplication::processEvents();

    // Research: a fresh wizard; closing it brings the page back.
    click(tasks->cmdResearch);
    frmTree *wizard = windows::find<frmTree>();
    ASSERT_NE(wizard, nullptr);
    EXPECT_EQ(shownWindows(), QStringList { u"frmTree"_s });
    click(wizard->cmdClose);
    QCoreApplication::processEvents();
    EXPECT_EQ(shownWindows(), QStringList { u"frmIntegratorExist"_s });

    // Closed from its title bar, the page hands over to the start page.
    EXPECT_TRUE(tasks->close());
    QCoreApplication::processEvents();
    EXPECT_EQ(shownWindows(), QStringList { u"frmIntegratorDatabase"_s });
}

TEST_F(SimpleMode, ExitQivAsksAndEndsOnlyOnYes)
{
    frmIntegratorDatabase *page = startSimple();
    ASSERT_NE(page, nullptr);

    // Answering No leaves the program running with the start page shown and the main window still
    // loaded, and leaves `ExitConfirmed` false.
    test::answerNextMessage(u"No"_s);
    click(page->cmdExitQiv);
    EXPECT_EQ(test::lastMessage().Text, u"Do you really want to exit?"_s);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ender->ends, 0);
    EXPECT_FALSE(appState().ExitConfirmed);
    EXPECT_EQ(shownWindows(), QStringList { u"frmIntegratorDatabase"_s });
    EXPECT_EQ(windows::find<frmMain>(), main) << "the main window stays loaded";

    // Answering Yes ends the program once and sets `ExitConfirmed`.
    test::answerNextMessage(u"Yes"_s);
    click(page->cmdExitQiv);
    EXPECT_EQ(ender->ends, 1);
    EXPECT_TRUE(appState().ExitConfirmed);
    // A missing log reads as an empty list, so the size check fails rather than the test crashing.
    const QStringList log = textfile::readSystemLines(home.home() + u"/Qiv.LOG"_s).value_or(QStringList {});
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].endsWith(u"Application Ended."_s));
    // Ending on Yes also leaves `Qiv.INI` written in home.
    EXPECT_TRUE(QFileInfo::exists(home.home() + u"/Qiv.INI"_s));
}

} // namespace
} // namespace qiv

