// Every window the registry opens: wholly inside the screen's available area, at its designed size.
#include "building/frm_choose.h"
#include "building/frm_computer.h"
#include "building/frm_create.h"
#include "building/frm_patterns.h"
#include "building/frm_recover.h"
#include "building/frm_results.h"
#include "building/frm_submit.h"
#include "connections/frm_connect.h"
#include "connections/frm_doc_con.h"
#include "connections/frm_query.h"
#include "database/app_state.h"
#include "maintenance/frm_add_source.h"
#include "maintenance/frm_category.h"
#include "maintenance/frm_change_keyword.h"
#include "maintenance/frm_edit_info.h"
#include "maintenance/frm_edit_keywords.h"
#include "maintenance/frm_edit_paths.h"
#include "maintenance/frm_info.h"
#include "maintenance/frm_new_path.h"
#include "maintenance/frm_view_info.h"
#include "research/frm_disclaimer.h"
#include "research/frm_edit_research.h"
#include "research/frm_exclude.h"
#include "research/frm_hierar_int.h"
#include "research/frm_rreport.h"
#include "research/frm_rstructure.h"
#include "research/frm_tree.h"
#include "research/report_wizard_pages.h"
#include "search/frm_results_to_show.h"
#include "search/frm_similar_keys.h"
#include "shell/frm_about.h"
#include "shell/frm_open.h"
#include "shell/frm_pereferences.h"
#include "shell/main_window.h"
#include "shell/window_placement.h"
#include "simple_mode/frm_integrator_database.h"
#include "simple_mode/frm_integrator_exist.h"
#include "simple_mode/frm_main2.h"
#include "simple_mode/frm_use_mode.h"
#include "summaries/frm_blank_summary.h"
#include "summaries/frm_chain.h"
#include "summaries/frm_keyword.h"
#include "summaries/frm_summary.h"
#include "summaries/frm_translate.h"
#include "support/main_window_fixture.h"
#include "support/message_answers.h"
#include "support/test_database.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace qiv;

namespace {

TEST(PlacedInside, MovesAsLittleAsItCanAndNeverShrinks)
{
    const QRect area(0, 0, 1024, 738); // a panel below
    const struct {
        QRect frame;
        QPoint corner;
    } cases[] = {
        { { 100, 50, 400, 300 }, { 100, 50 } }, // inside already
        { { 200, 430, 640, 617 }, { 200, 121 } }, // its bottom edge and status line below the screen
        { { 900, -40, 400, 300 }, { 624, 0 } }, // past the right edge and above the top
        { { -30, 10, 400, 300 }, { 0, 10 } },
        { { 300, 200, 1200, 800 }, { 0, 0 } }, // larger both ways: its title bar and left side stay in reach
    };
    for (const auto &c : cases)
        EXPECT_EQ(windows::placedInside(c.frame, area), c.corner) << c.frame.x() << "," << c.frame.y();
}

class WindowPlacement : public test::MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        test::TestDatabase contents;
        contents.categories = { u"Law"_s };
        contents.sources = { u"Press"_s };
        contents.documents = { { home.writeFile(u"docs/a.txt"_s, "The harbour dues rose. end "),
            { { u"harbour"_s, 2 }, { u"dues"_s, 1 } }, 1, 1 } };
        appState().LoadedDatabasePath = test::writeDatabase(home.path() + u"/Databases"_s, u"Law"_s, contents);
        appState().UseMode = u"A"_s;
        // Loaded, not shown: the windows that read the main window find it.
        main = windows::load<frmMain>();
        ASSERT_TRUE(main);
    }

    static QRect area() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    // The screen the binary was started with (a test binary for each size).
    static void expectTestScreen()
    {
        const QSize size = QGuiApplication::primaryScreen()->size();
        EXPECT_TRUE(size == QSize(1024, 768) || size == QSize(800, 600) || size == QSize(1280, 1024))
            << size.width() << "x" << size.height();
    }

    // Where a window opened: wholly inside the area, or, when it is larger,
    // from the area's left or top edge; centred when it fits; its size the
    // one its load gave it.
    static void expectInside(QWidget *window, QSize designed, bool centred, const char *name)
    {
        const QRect frame = window->frameGeometry();
        const QRect inside = area();
        if (window->isMaximized()) { // the simple mode's search page: the window system fits it
            EXPECT_EQ(frame, inside) << name;
            return;
        }
        EXPECT_EQ(window->size(), designed) << name << ": never made smaller";
        if (frame.width() <= inside.width()) {
            EXPECT_GE(frame.left(), inside.left()) << name;
            EXPECT_LE(frame.right(), inside.right()) << name;
            if (centred)
                EXPECT_LE(std::abs(frame.center().x() - inside.center().x()), 1) << name;
        } else {
            EXPECT_EQ(frame.left(), inside.left()) << name;
        }
        if (frame.height() <= inside.height()) {
            EXPECT_GE(frame.top(), inside.top()) << name;
            EXPECT_LE(frame.bottom(), inside.bottom()) << name;
            if (centred)
                EXPECT_LE(std::abs(frame.center().y() - inside.center().y()), 1) << name;
        } else {
            EXPECT_EQ(frame.top(), inside.top()) << name;
        }
    }

    // Opens the window as the program does; a window whose earlier place
    // (its own code's, or where it was last) is given opens as near to it as
    // the area allows.
    template <class W> void expectOpensInside(const char *name, std::optional<QPoint> earlier = {})
    {
        QPointer<W> window = windows::load<W>();
        if (!window) {
            ADD_FAILURE() << name << " did not load";
            return;
        }
        if (earlier)
            window->move(*earlier);
        const QSize designed = window->size();
        windows::raise(window);
        QCoreApplication::processEvents();
        if (!window || !window->isVisible()) {
            ADD_FAILURE() << name << " did not stay open";
            return;
        }
        expectInside(window, designed, !earlier, name);
        windows::unload(window);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    frmMain *main = nullptr;
};

#define OPENS_INSIDE(W) expectOpensInside<W>(#W)

TEST_F(WindowPlacement, EveryWindowOpensInsideTheScreenAtItsDesignedSize)
{
    expectTestScreen();
    OPENS_INSIDE(frmAbout);
    OPENS_INSIDE(frmAddSource);
    OPENS_INSIDE(frmBlankSummary);
    OPENS_INSIDE(frmCategory);
    OPENS_INSIDE(frmChain);
    OPENS_INSIDE(frmChangeKeyword);
    OPENS_INSIDE(frmChoose);
    OPENS_INSIDE(frmComputer);
    OPENS_INSIDE(frmConnect);
    OPENS_INSIDE(frmCreate);
    OPENS_INSIDE(frmDISCLAIMER);
    OPENS_INSIDE(frmDocCon);
    OPENS_INSIDE(frmEditInfo);
    OPENS_INSIDE(frmEditKeywords);
    OPENS_INSIDE(frmEditPaths);
    OPENS_INSIDE(frmEditResearch);
    OPENS_INSIDE(frmExclude);
    OPENS_INSIDE(frmHierarInt);
    OPENS_INSIDE(frmInfo);
    OPENS_INSIDE(frmIntegratorDatabase);
    OPENS_INSIDE(frmIntegratorExist);
    OPENS_INSIDE(frmKeyword);
    OPENS_INSIDE(frmMain2);
    OPENS_INSIDE(frmNewPath);
    OPENS_INSIDE(frmOpen);
    OPENS_INSIDE(frmPatterns);
    OPENS_INSIDE(frmPereferences);
    OPENS_INSIDE(frmQuery);
    OPENS_INSIDE(frmRReport);
    OPENS_INSIDE(frmRStructure);
    OPENS_INSIDE(frmRecover);
    OPENS_INSIDE(frmResults);
    OPENS_INSIDE(frmResultsToShow);
    OPENS_INSIDE(frmSimilarKeys);
    OPENS_INSIDE(frmSubmit);
    OPENS_INSIDE(frmSummary);
    OPENS_INSIDE(frmTranslate);
    OPENS_INSIDE(frmTree);
    OPENS_INSIDE(frmUseMode);
    OPENS_INSIDE(frmViewInfo);
    OPENS_INSIDE(frmWizard1);
    OPENS_INSIDE(frmWizard2);
    OPENS_INSIDE(frmWizard3);
    OPENS_INSIDE(frmWizard4);
    OPENS_INSIDE(frmWizard5);
    OPENS_INSIDE(frmWizard6);
}

// The research editor and the summary window, left where the window system
// once put them (their bottom edge and status line below the screen), open
// whole again; so does the main window.
TEST_F(WindowPlacement, AWindowPutLowOrAsideIsMovedWhollyOnTheScreen)
{
    expectOpensInside<frmEditResearch>("frmEditResearch", QPoint(0, 430));
    expectOpensInside<frmSummary>("frmSummary", QPoint(200, 519));
    expectOpensInside<frmTranslate>("frmTranslate", QPoint(area().right() - 20, -40));
    const QSize designed = main->size();
    test::answerNextMessage(u"OK"_s); // the small screen's resolution message
    windows::raise(main);
    QCoreApplication::processEvents();
    expectInside(main, designed, true, "frmMain");
}

} // namespace
