// The main window's menu and toolbar commands: the windows they bring up, the help pages and the web site.
#include "controls/style_button.h"
#include "database/app_state.h"
#include "shell/frm_pereferences.h"
#include "shell/help_pages.h"
#include "shell/main_window.h"
#include "shell/window_registry.h"
#include "summaries/frm_translate.h"
#include "support/fake_desktop_opener.h"
#include "support/main_window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;
using namespace qiv;
using qiv::test::MainWindowFixture;

namespace {

class MenuCommands : public MainWindowFixture {
protected:
    // The fake opener is declared before the scoped service so that, by C++ member order, it
    // already exists when the scoped member is built from it; tests then read the fake's opened
    // list for every URL a command handed to the browser.
    std::shared_ptr<test::FakeDesktopOpener> opener = std::make_shared<test::FakeDesktopOpener>();
    services::Scoped<DesktopOpener> scopedOpener { opener };
};

// Searches the registry's loaded windows in order and returns the first whose object name matches
// exactly, or nullptr when none does. Callers use the nullptr to tell that a command loaded
// nothing.
QWidget *loadedWindow(const QString &name)
{
    for (QWidget *w : windows::loadedWindows())
        if (w->objectName() == name)
            return w;
    return nullptr;
}

// Each case runs one command and expects the named window to be loaded, visible and modeless, with
// the main window still visible. The preferences window is reached by two commands and the
// disclaimer by three.
TEST_F(MenuCommands, EachCommandShowsItsWindow)
{
    frmMain *w = start();
    ASSERT_NE(w, nullptr);
    struct Case {
        std::function<void()> command;
        QString window;
    };
    const Case cases[] = {
        { [w] { w->itmSummary->trigger(); }, u"frmBlankSummary"_s },
        { [w] { w->itmTranslation->trigger(); }, u"frmTranslate"_s },
        { [w] { w->itmPre->trigger(); }, u"frmPereferences"_s },
        { [w] { Q_EMIT w->cmdPre->Click(); }, u"frmPereferences"_s },
        { [w] { w->mnuAbout->trigger(); }, u"frmAbout"_s },
        { [w] { w->itmRes->trigger(); }, u"frmResultsToShow"_s },
        { [w] { w->itmTopicTree_Click(); }, u"frmDISCLAIMER"_s },
        { [w] {
             // The research button starts disabled, as the inert-menu test asserts, so it is
             // enabled first; otherwise its click would bring up nothing.
             w->cmdWork->setEnabled(true);
             Q_EMIT w->cmdWork->Click();
         },
            u"frmDISCLAIMER"_s },
        { [w] { w->itmResearch->trigger(); }, u"frmDISCLAIMER"_s },
        { [w] { w->itmTree_Click(); }, u"frmTree"_s },
        { [w] { w->itmReport->trigger(); }, u"frmWizard1"_s },
    };
    // An ASSERT inside the loop ends the whole test at the first window that fails to load, so
    // later cases are not reported.
    for (const Case &c : cases) {
        c.command();
        QWidget *shown = loadedWindow(c.window);
        ASSERT_NE(shown, nullptr) << c.window.toStdString();
        EXPECT_TRUE(shown->isVisible()) << c.window.toStdString();
        // The main window stays usable: every one of them is modeless.
        EXPECT_FALSE(shown->isModal()) << c.window.toStdString();
        EXPECT_TRUE(w->isVisible());
        // Unloading after every case makes a repeated window name test a fresh load rather than
        // the raising of a window left open by the case before.
        windows::unload(shown);
    }
}

// The second preferences command must hand back the same object. The check box is unchecked by
// hand against a true ShowToolTips, so the later expectation catches a form that was built again.
TEST_F(MenuCommands, AnOpenWindowIsRaisedNotLoadedAgain)
{
    frmMain *w = start();
    ASSERT_NE(w, nullptr);
    appState().ShowToolTips = true;
    w->itmPre_Click();
    auto *preferences = windows::find<frmPereferences>();
    ASSERT_NE(preferences, nullptr);
    preferences->chkToolTips->setChecked(false);
    w->itmPre_Click();
    EXPECT_EQ(windows::find<frmPereferences>(), preferences);
    EXPECT_FALSE(preferences->chkToolTips->isChecked());
}

// The research wizard must outlive focus arriving at the main window and at its search box.
TEST_F(MenuCommands, TheResearchWizardStaysWhenTheMainWindowTakesTheFocus)
{
    frmMain *w = start();
    ASSERT_NE(w, nullptr);
    w->itmTree_Click();
    ASSERT_NE(loadedWindow(u"frmTree"_s), nullptr);
    // Clicking back into the main window must not throw away the wizard's answers.
    QFocusEvent toWindow(QEvent::FocusIn);
    // sendEvent delivers the FocusIn synchronously to the window's own handler, so no real focus
    // change or shown desktop is needed. The same event object is then sent to the combo box.
    QCoreApplication::sendEvent(w, &toWindow);
    QCoreApplication::sendEvent(w->cmbSearch, &toWindow);
    EXPECT_NE(loadedWindow(u"frmTree"_s), nullptr);
}

TEST_F(MenuCommands, TranslationLabelsFollowTheInterfaceLanguage)
{
    frmMain *w = start();
    ASSERT_NE(w, nullptr);
    struct Case {
        QAction *language;
        QString translation;
        QString word;
        bool rightAligned;
    };
    // Other languages keep what the window's own load put there.
    const QString loadedTranslation = appState().InterfaceText.value(266);
    const QString loadedWord = appState().InterfaceText.value(265);
    const Case cases[] = {
        { w->itmEnglish, u"Translation: "_s, u"Word: "_s, false },
        { w->itmHebrew, u"תירגום: "_s, u"מילה: "_s, true },
        { w->itmFrench, loadedTranslation, loadedWord, false },
    };
    for (const Case &c : cases) {
        // Exactly one language item is checked per case, set directly with setChecked rather than
        // through the language commands.
        for (QAction *item : { w->itmEnglish, w->itmHebrew, w->itmFrench })
            item->setChecked(item == c.language);
        w->itmTranslation_Click();
        auto *translate = windows::find<frmTranslate>();
        ASSERT_NE(translate, nullptr);
        EXPECT_EQ(translate->Label1->text(), c.translation);
        EXPECT_EQ(translate->lblWord->text(), c.word);
        EXPECT_EQ(bool(translate->Label1->alignment() & Qt::AlignRight), c.rightAligned);
        // The form is unloaded after each case, so the next command loads it afresh and reads the
        // checked language again.
        windows::unload(translate);
    }
}

TEST_F(MenuCommands, ResearchMenuIsInertWhileItsButtonIsDisabled)
{
    frmMain *w = start();
    ASSERT_NE(w, nullptr);
    ASSERT_FALSE(w->cmdWork->isEnabled());
    // Comparing only the count of loaded windows catches any window at all that the disabled
    // research command might load.
    const int before = windows::loadedWindows().size();
    w->itmResearch_Click();
    EXPECT_EQ(windows::loadedWindows().size(), before);
}

TEST_F(MenuCommands, HelpOpensOurOwnPagesInTheBrowser)
{
    frmMain *w = start();
    ASSERT_NE(w, nullptr);
    w->itmHelpEnglish->trigger();
    w->itmHelpHebrew->trigger();
    // ASSERT rather than EXPECT, because the loop below indexes both entries.
    ASSERT_EQ(opener->opened.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const QUrl &page = opener->opened[i];
        EXPECT_TRUE(page.isLocalFile());
        EXPECT_TRUE(QFileInfo(page.toLocalFile()).isFile());
        EXPECT_TRUE(
            page.toLocalFile().endsWith(i == 0 ? u"/help/Help - English.html"_s : u"/help/Help - Hebrew.html"_s));
    }
    // A page the user keeps in the program's folder is the one opened.
    const QString own = home.writeFile(u"home/help/Help - Hebrew.html"_s, "<html>mine</html>");
    w->itmHelpHebrew_Click();
    EXPECT_EQ(opener->opened.last(), QUrl::fromLocalFile(own));
}

TEST_F(MenuCommands, MissingHelpSaysSoAndOpensNothing)
{
    frmMain *w = start();
    ASSERT_NE(w, nullptr);
    // Pointing QIV_RESOURCES at an empty temporary folder leaves the help pages unfound. The
    // earlier value is saved and put back right after the command returns.
    QTemporaryDir noResources;
    const QByteArray saved = qgetenv("QIV_RESOURCES");
    qputenv("QIV_RESOURCES", noResources.path().toUtf8());

    struct Seen {
        int count = 0;
        QString text;
        QMessageBox::Icon icon = QMessageBox::Information;
        QMessageBox::StandardButtons buttons;
    } seen;
    // The message box runs modally inside itmHelpHebrew_Click, so a 1 ms timer polls for it from
    // within the box's own event loop. Ticks with no visible modal box return early, and every box
    // found is recorded and answered No.
    QTimer answerer;
    answerer.setInterval(1);
    QObject::connect(&answerer, &QTimer::timeout, &answerer, [&seen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        ++seen.count;
        seen.text = box->text();
        seen.icon = box->icon();
        seen.buttons = box->standardButtons();
        box->button(QMessageBox::No)->click();
    });
    answerer.start();
    w->itmHelpHebrew_Click();
    answerer.stop();
    qputenv("QIV_RESOURCES", saved);

    // Exactly one box is expected, which also shows that answering No did not bring up a second
    // one.
    EXPECT_EQ(seen.count, 1);
    // Both languages say it in English.
    EXPECT_EQ(seen.text, u"Help is not found, please re-install Qiv and try again."_s);
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_TRUE(opener->opened.isEmpty());
}

TEST_F(MenuCommands, VisitOpensTheAboutPageInTheBrowser)
{
    frmMain *w = start();
    ASSERT_NE(w, nullptr);
    w->itmVisitUs->trigger();
    ASSERT_EQ(opener->opened.size(), 1);
    // The site address is compared whole and must be a local file URL, not a remote link.
    EXPECT_EQ(opener->opened.first(), help::webSiteAddress());
    EXPECT_TRUE(opener->opened.first().isLocalFile());
}

} // namespace
