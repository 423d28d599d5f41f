// The hierarchical interrelations window: its two word fields, a run, stopping and closing during a run.
#include "research_fixture.h"

#include "controls/block_progress_bar.h"
#include "controls/style_button.h"
#include "database/app_state.h"
#include "research/frm_hierar_int.h"
#include "support/user_input.h"
#include "shell/window_registry.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace qiv::test {
namespace {

// Adds nothing to the research window fixture; it only names the group.
class HierarIntTest : public ResearchWindowTest { };

TEST_F(HierarIntTest, WordFieldsComeFromTheSearchBox)
{
    StandInMainWindow main;
    const struct {
        QString search;
        QString first;
        QString second;
    } cases[] = {
        { u"gold price index"_s, u"gold"_s, u"price"_s },
        { u"  gold  "_s, u"gold"_s, u""_s },
        { u"gold  price"_s, u"gold"_s, u""_s },
        { u""_s, u""_s, u""_s },
    };
    for (const auto &c : cases) {
        main.cmbSearch->setEditText(c.search);
        frmHierarInt *window = windows::show<frmHierarInt>();
        ASSERT_TRUE(window);
        EXPECT_EQ(window->cmbWord[0]->currentText(), c.first) << c.search.toStdString();
        EXPECT_EQ(window->cmbWord[1]->currentText(), c.second) << c.search.toStdString();
        // With no run going, Stop starts out disabled.
        EXPECT_FALSE(window->cmdStop->isEnabled());
        EXPECT_EQ(window->windowTitle(), u"Hierarchical Interrelations"_s);
        unloadAll();
    }
}

TEST_F(HierarIntTest, StartBuildsTheTreeOfThePhraseAndTellsItsSize)
{
    loadSolarDatabase();
    StandInMainWindow main;
    main.cmbSearch->setEditText(u"solar panel"_s);
    frmHierarInt *window = windows::show<frmHierarInt>();
    ASSERT_TRUE(window);
    bool barsShownDuringRun = false;
    // The zero timer fires while the run handles events. It catches the busy state: the progress
    // bar is visible, Start is off and Stop is on.
    QTimer::singleShot(0, window, [&] {
        barsShownDuringRun = window->PB1->isVisible() && !window->cmdStart->isEnabled() && window->cmdStop->isEnabled();
    });
    QTest::mouseClick(window->cmdStart, Qt::LeftButton);
    EXPECT_TRUE(barsShownDuringRun);
    EXPECT_EQ(window->txtTreeKeyword->text(), u"solar panel"_s);
    QTreeWidget *tree = window->TreeView1;
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem *root = tree->topLevelItem(0);
    EXPECT_EQ(root->text(0), u"Solar panel"_s);
    ASSERT_GT(root->childCount(), 0);
    EXPECT_TRUE(root->child(0)->font(0).bold());
    int nodes = 0;
    // The iterator visits every node at every depth, root included, and the title must report that
    // same count.
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        ++nodes;
    EXPECT_EQ(window->windowTitle(), u"Hierarchical Interrelations. %1 Items found."_s.arg(nodes));
    EXPECT_FALSE(window->PB1->isVisible());
    EXPECT_TRUE(window->cmdStart->isEnabled());
    EXPECT_FALSE(window->cmdStop->isEnabled());
    window->resize(window->width() + 60, window->height() + 30);
    // The tree takes the outer width less 1845 twips (the frame counts 120).
    EXPECT_EQ(window->TreeView1->width(), window->width() - 115);
    screenshot(window, u"frmHierarInt"_s);

    // Empty fields retrieve nothing and leave the tree as it was.
    window->cmbWord[0]->setEditText({});
    window->cmbWord[1]->setEditText({});
    QTest::mouseClick(window->cmdStart, Qt::LeftButton);
    EXPECT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(window->windowTitle(), u"Hierarchical Interrelations. %1 Items found."_s.arg(nodes));
}

TEST_F(HierarIntTest, StopEndsTheRunAndClosingDuringARunClosesAfterIt)
{
    loadSolarDatabase();
    frmHierarInt *window = windows::show<frmHierarInt>();
    ASSERT_TRUE(window);
    window->cmbWord[0]->setEditText(u"solar"_s);
    // Stop is clicked once the run handles events. The run ends with only the root, whose text is
    // the field's word with a space after it.
    QTimer::singleShot(0, window, [&] { QTest::mouseClick(window->cmdStop, Qt::LeftButton); });
    QTest::mouseClick(window->cmdStart, Qt::LeftButton);
    // The stop flag is cleared again once the run has ended.
    EXPECT_FALSE(window->HierarchyStop);
    EXPECT_EQ(window->windowTitle(), u"Hierarchical Interrelations. 1 Items found."_s);
    EXPECT_EQ(window->TreeView1->topLevelItem(0)->text(0), u"Solar "_s);

    QPointer<frmHierarInt> watched(window);
    // Close is clicked during a second run. The window is removed only after the run unwinds, so
    // the test waits on the guarded pointer.
    QTimer::singleShot(0, window, [&] { QTest::mouseClick(window->cmdClose, Qt::LeftButton); });
    QTest::mouseClick(window->cmdStart, Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return watched.isNull(); }));
    EXPECT_FALSE(windows::find<frmHierarInt>());
}

TEST_F(HierarIntTest, ShownModallyItReturnsWhenClosed)
{
    // The timer is queued before the modal call, so it runs inside that call's event loop. It
    // checks the modality and then closes the window.
    QTimer::singleShot(0, [] {
        frmHierarInt *window = windows::find<frmHierarInt>();
        ASSERT_TRUE(window);
        EXPECT_EQ(window->windowModality(), Qt::ApplicationModal);
        QTest::mouseClick(window->cmdClose, Qt::LeftButton);
    });
    frmHierarInt::showModal();
    // showModal returns only after the window has gone.
    EXPECT_FALSE(windows::find<frmHierarInt>());
}

} // namespace
} // namespace qiv::test
