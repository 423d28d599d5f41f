// The main window's commands that open the summary windows, and the summary window's search through it.
#include "summaries/frm_blank_summary.h"
#include "summaries/frm_summary.h"
#include "summaries/frm_translate.h"
#include "support/main_window_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QTextEdit>

using namespace qiv;
using namespace Qt::StringLiterals;

namespace {

class SummaryMenuCommands : public test::MainWindowFixture { };

} // namespace

TEST_F(SummaryMenuCommands, BlankSummaryAndTranslationFromTheMenu)
{
    frmMain *w = start();
    ASSERT_TRUE(w);
    w->itmSummary->trigger();
    frmBlankSummary *blank = windows::find<frmBlankSummary>();
    ASSERT_TRUE(blank);
    EXPECT_TRUE(blank->isVisible());
    w->itmSummary->trigger();
    // Triggering the menu again brings back the same window instead of opening a second one.
    EXPECT_EQ(windows::find<frmBlankSummary>(), blank) << "one window, brought to the front";

    w->itmTranslation->trigger();
    frmTranslate *translation = windows::find<frmTranslate>();
    ASSERT_TRUE(translation);
    EXPECT_TRUE(translation->isVisible());
    EXPECT_EQ(translation->lblWord->text(), u"Word: "_s);
    EXPECT_EQ(translation->Label1->text(), u"Translation: "_s);
}

TEST_F(SummaryMenuCommands, SearchSelectedPutsTheWordIntoTheSearchBox)
{
    frmMain *w = start();
    ASSERT_TRUE(w);
    frmSummary *summary = windows::show<frmSummary>();
    summary->setTextPlain(u"The harbour was full."_s);
    QTextCursor word(summary->txtAbstract->document());
    word.setPosition(4);
    // Positions 4 to 12 of "The harbour was full." select "harbour" plus the space after it. The
    // search box gets "harbour", so the command trims the selection.
    word.setPosition(12, QTextCursor::KeepAnchor);
    summary->txtAbstract->setTextCursor(word);
    summary->itmSearch_Click();
    EXPECT_EQ(w->cmbSearch->currentText(), u"harbour"_s);
    // The summary window closes with deleteLater, so posted deletions run before checking that it
    // is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(windows::find<frmSummary>(), nullptr) << "the summary window closes";
}
