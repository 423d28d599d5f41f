// The common steps of a window's load: the database check, captions, Hebrew reading and the scheme.
#include "shell/form_load.h"

#include "controls/style_button.h"
#include "database/app_state.h"
#include "shell/scheme_commands.h"
#include "shell/window_registry.h"
#include "support/message_answers.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace qiv;

namespace qiv::test {

// A window that needs a loaded database, as later windows are built.
class frmNeedsDatabase : public QWidget {
    Q_OBJECT
public:
    // Exercises formLoad, the steps a window runs when it loads, through a small window
    // frmNeedsDatabase and a MainMenu main window carrying the language and colour scheme items.
    // Form_Load calls formLoad::run, which checks for a loaded database, sets captions from
    // AppState::InterfaceText and applies the checked scheme; readHebrew then supplies Hebrew
    // text. The fixture fills each interface text with "text N" so every caption shows which index
    // it came from, and it resets AppState and unloads the window after each test. The tests cover
    // the no-database message in both languages, the captions and button style, and the
    // right-to-left mirroring of positions.
    frmNeedsDatabase()
    {
        setObjectName(u"frmNeedsDatabase"_s);
        // The size and child positions are fixed so the Hebrew test can compute the mirrored
        // positions.
        resize(300, 200);
        cmdOK = new StyleButton(u"OK"_s, this);
        cmdOK->setObjectName(u"cmdOK"_s);
        cmdOK->setGeometry(10, 150, 80, 25);
        lblTitle = new QLabel(u"Title"_s, this);
        lblTitle->setObjectName(u"lblTitle"_s);
        lblTitle->setGeometry(10, 10, 100, 20);
    }
    void Form_Load()
    {
        // The entry with an empty name gives the window title from text 5, cmdOK takes text 7 with
        // a trailing space, and lblTitle takes text 9; true asks for a loaded database. When run
        // returns false, the window is not shown and nothing further is done.
        if (!formLoad::run(this, { true, { { {}, 5 }, { u"cmdOK"_s, 7, u" "_s }, { u"lblTitle"_s, 9 } } }))
            return;
        // Used only when English is unchecked: in the English test the label keeps text 9.
        formLoad::readHebrew(this, { { u"lblTitle"_s, u"כותרת"_s } });
    }

    StyleButton *cmdOK = nullptr;
    QLabel *lblTitle = nullptr;
};

} // namespace qiv::test

namespace {

using qiv::test::frmNeedsDatabase;

// The main window's language and scheme items.
struct MainMenu {
    MainMenu()
    {
        window.setObjectName(u"frmMain"_s);
        QMenu *menu = window.menuBar()->addMenu(u"Menu"_s);
        english = menu->addAction(u"English"_s);
        english->setObjectName(u"itmEnglish"_s);
        english->setCheckable(true);
        english->setChecked(true);
        // Nine checkable scheme items, itmScheme1 to itmScheme9, none checked at first.
        for (int n = 1; n <= 9; ++n) {
            QAction *item = menu->addAction(u"Color Scheme %1"_s.arg(n));
            item->setObjectName(u"itmScheme%1"_s.arg(n));
            item->setCheckable(true);
        }
        // Installs the scheme menu provider; the destructor clears it so it is not left set once
        // this menu is gone.
        schemes::installSchemeMenuProvider();
    }
    ~MainMenu() { setSchemeMenuProvider(nullptr); }
    QMainWindow window;
    QAction *english = nullptr;
};

struct FormLoadTest : ::testing::Test {
    void SetUp() override
    {
        // A fresh AppState in which every interface text is "text N", so each caption reveals its
        // index.
        appState() = AppState {};
        for (int k = 0; k < AppState::kInterfaceTextCount; ++k)
            appState().InterfaceText[k] = u"text %1"_s.arg(k);
    }
    void TearDown() override
    {
        windows::unload<frmNeedsDatabase>();
        // Unloading defers the window's deletion; sending the posted deferred deletes finishes it
        // before AppState is reset and the next test runs.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        appState() = AppState {};
    }
};

TEST_F(FormLoadTest, WithoutADatabaseTheWindowSaysSoAndUnloads)
{
    MainMenu main;
    for (bool english : { true, false }) {
        SCOPED_TRACE(english);
        main.english->setChecked(english);
        // The answer is queued before show because the message appears while the window loads.
        test::answerNextMessage(u"OK"_s);
        // With no database loaded, show returns null and no window stays registered.
        EXPECT_EQ(windows::show<frmNeedsDatabase>(), nullptr);
        EXPECT_EQ(windows::find<frmNeedsDatabase>(), nullptr);
        const test::ShownMessage m = test::lastMessage();
        EXPECT_EQ(m.Text, english ? u"Please load database. "_s : u"נא טען מסד נתונים. "_s);
        EXPECT_EQ(m.Heading, english ? u"Database"_s : u"מסד נתונים"_s);
        EXPECT_EQ(m.Subheading, english ? u"No Database Loaded"_s : u"טעינה"_s);
        // Icon 3 and a single OK button, in either language.
        EXPECT_EQ(m.Icon, 3);
        EXPECT_EQ(m.Buttons, QStringList { u"OK"_s });
    }
}

TEST_F(FormLoadTest, ALoadedWindowTakesItsCaptionsAndTheCheckedScheme)
{
    MainMenu main;
    main.window.findChild<QAction *>(u"itmScheme2"_s)->setChecked(true);
    appState().LoadedDatabasePath = u"/data/Sample/Sample.dta"_s;
    const int shownBefore = test::messagesShown();
    frmNeedsDatabase *w = windows::show<frmNeedsDatabase>();
    ASSERT_NE(w, nullptr);
    // With a loaded path set, no message is shown at all.
    EXPECT_EQ(test::messagesShown(), shownBefore);
    EXPECT_EQ(w->windowTitle(), u"text 5"_s);
    EXPECT_EQ(w->cmdOK->caption(), u"text 7 "_s);
    EXPECT_EQ(w->lblTitle->text(), u"text 9"_s);
    // With scheme item 2 checked, the button takes style 5.
    EXPECT_EQ(w->cmdOK->buttonStyle(), 5);
    EXPECT_EQ(w->layoutDirection(), Qt::LeftToRight);
}

TEST_F(FormLoadTest, TheHebrewInterfaceMirrorsAWindowLaidOutByNumbers)
{
    MainMenu main;
    main.english->setChecked(false);
    appState().LoadedDatabasePath = u"/data/Sample/Sample.dta"_s;
    frmNeedsDatabase *w = windows::show<frmNeedsDatabase>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->lblTitle->text(), u"כותרת"_s);
    EXPECT_EQ(w->layoutDirection(), Qt::RightToLeft);
    // The mirrored x is window width minus x minus control width: 300 - 10 - 80 = 210 for cmdOK
    // and 300 - 10 - 100 = 190 for lblTitle, while y and size stay.
    EXPECT_EQ(w->cmdOK->geometry(), QRect(300 - 10 - 80, 150, 80, 25));
    EXPECT_EQ(w->lblTitle->x(), 300 - 10 - 100);
}

} // namespace

#include "form_load_test.moc"
