// The research wizard: its load, the step switch, navigation, the font and the topic tree's commands.
#include "research/frm_tree.h"

#include "controls/colour_scheme_block.h"
#include "controls/fitted_font.h"
#include "controls/style_button.h"
#include "database/app_state.h"
#include "platform/vb.h"
#include "research/frm_edit_research.h"
#include "research/main_window_link.h"
#include "research/research_dialogs.h"
#include "research/research_rich_text.h"
#include "research/research_state.h"
#include "research/window_parts.h"
#include "shell/form_load.h"
#include "shell/window_registry.h"
#include "text_engine/rtf_document.h"
#include "text_engine/string_helpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace Qt::StringLiterals;

namespace qiv {

using formLoad::text;

// Fills every caption from the language text table by number. A shadowed heading goes through
// setShadowCaption, which sets a label and its shadow partner together. Each step label reads as
// the step word, its number and the step's title, and is then passed to fitLabelText.
void frmTree::setCaptions()
{
    Label1->setText(text(305) + u':');
    research::setShadowCaption(Label4, Label8, text(268));
    Label2->setText(text(225) + u':');
    Label3->setText(text(148) + u':');
    lblConnect->setText(text(304) + u'.');
    research::setShadowCaption(Label7, Label10, text(267));
    cmdUncheck->setCaption(text(97));
    research::setShadowCaption(Label9, Label12, text(284));
    research::setShadowCaption(Label6, Label11, text(288));
    lblrep1->setText(text(285));
    Label5->setText(text(286));
    Label13->setText(text(287) + u':');
    lblRep7->setText(text(281));
    lblRep8->setText(text(282));
    research::setShadowCaption(Label14, Label15, text(314));
    lblStep[0]->setText(text(283) + u" 1:    "_s + text(268));
    lblStep[1]->setText(text(283) + u" 2:    "_s + text(269));
    lblStep[2]->setText(text(283) + u" 3:    "_s + text(270));
    lblStep[3]->setText(text(283) + u" 4:    "_s + text(271) + u'.');
    for (QLabel *step : lblStep)
        fitLabelText(step);
    cmdBack->setCaption(text(238));
    cmdNext->setCaption(text(237));
}

// Right-to-left layout is set before the captions are filled, and the font defaults are stored
// before showFontText reads them. The excluded articles are cleared on every load, so exclusions
// from an earlier wizard do not reach this build.
void frmTree::Form_Load()
{
    research::enterTopmost(this);
    cmdBack->setEnabled(false);
    // A right-to-left language mirrors the whole window, and the tree heading and its shadow are
    // also aligned right explicitly.
    if (appState().LanguageRightToLeft) {
        setLayoutDirection(Qt::RightToLeft);
        for (QLabel *label : { Label7, Label10 }) {
            label->setLayoutDirection(Qt::RightToLeft);
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    setCaptions();
    ApplyColourScheme(this);

    AppState &state = appState();
    // An empty stored font name or a zero size falls back to Tahoma at 12 points, so the font line
    // never reads "0pt. ".
    if (state.ResearchFontName.isEmpty())
        state.ResearchFontName = u"Tahoma"_s;
    if (state.ResearchFontSize == 0)
        state.ResearchFontSize = 12;
    showFontText(false);

    researchState().ExcludedArticles.clear();
    ResearchStop = false;
    setWindowTitle(text(204));
    cmdCheckAll->setCaption(text(95));
    cmdStop->setCaption(u"   "_s + text(77));
    cmdClose->setCaption(text(75));

    // A non-empty search in the main window prefills the subject; otherwise the field stays as it
    // was.
    const QString search = research::mainSearchText();
    if (!search.isEmpty())
        txtSubject->setText(search);

    // SetStep clamps to m_stepCount, so the count must be set before the first switch.
    m_currentStep = 1;
    m_stepCount = 4;
    SetStep(1);
    cmdNext->setCaptionAlign(1);
    cmdBack->setCaptionAlign(2);
    cmdFont->setCaption(QString());
    cmdFont->setIconAlign(0);
}

// With no wizard loaded, or one that unloads at once, a new wizard is shown directly and the
// result says whether it loaded. When unload refuses because a job is still unwinding, a queued
// connection to the old window's destroyed signal shows the new one after it is deleted, and true
// is returned before that happens.
bool frmTree::showFresh()
{
    frmTree *old = windows::find<frmTree>();
    if (!old || windows::unload(old))
        return windows::show<frmTree>() != nullptr;
    connect(
        old, &QObject::destroyed, qApp, [] { windows::show<frmTree>(); }, Qt::QueuedConnection);
    return true;
}

// For size 12 and Tahoma this gives "12pt. Tahoma" on load and "12 pt. Tahoma" after the dialog.
// Bold, italic, underline and strikeout are copied to the field's font only after the dialog.
void frmTree::showFontText(bool afterDialog)
{
    const AppState &state = appState();
    txtFont->setText(
        vb::CStr(state.ResearchFontSize) + (afterDialog ? u" pt. "_s : u"pt. "_s) + state.ResearchFontName);
    if (!afterDialog)
        return;
    QFont font = txtFont->font();
    font.setBold(state.ResearchFontBold);
    font.setItalic(state.ResearchFontItalic);
    font.setUnderline(state.ResearchFontUnderline);
    font.setStrikeOut(state.ResearchFontStrikethrough);
    txtFont->setFont(font);
}

// The step is clamped first, so SetStep(7) becomes step 4 and SetStep(0) becomes step 1. While a
// job runs, only the request is kept; afterJob replays it once the job has returned.
void frmTree::SetStep(int step)
{
    step = std::clamp(step, 1, m_stepCount);
    if (m_running) {
        // One job at a time: this one ends at its next step, then the switch follows.
        ResearchStop = true;
        m_pendingStep = step;
        return;
    }
    QLabel *stepLabel = lblStep[step - 1];
    // The highlight sits 1 pixel left and 3 pixels above the step's label, and the repeated
    // caption sits 1 pixel inside the highlight.
    imgSelected->move(stepLabel->x() - 1, stepLabel->y() - 3);
    lblSelectedItem->move(imgSelected->x() + 1, imgSelected->y() + 1);
    lblSelectedItem->setText(stepLabel->text());
    fitLabelText(lblSelectedItem);
    imgSelected->raise();
    lblSelectedItem->raise();

    m_currentStep = step;
    cmdBack->setEnabled(step != 1);
    cmdNext->setEnabled(m_currentStep != m_stepCount);
    for (QLabel *panel : picStepControls)
        panel->hide();
    // The flag is raised before a panel is shown; RetrieveTopicTree and CreateResearch each clear
    // it when they begin their own job.
    ResearchStop = true;
    picStepControls[step - 1]->show();

    // A job or a message lets events run: the window may be gone after it.
    const QPointer<frmTree> self(this);
    if (m_currentStep == 2)
        RetrieveTopicTree();
    if (!self || m_closePending)
        return;
    if (m_currentStep == 3) {
        ResearchStop = true;
        CreateResearch();
    }
    if (!self || m_closePending)
        return;
    if (m_currentStep == 4) {
        ResearchStop = true;
        cmdNext->setEnabled(true);
        cmdNext->setCaption(text(239));
        QFont bold = cmdNext->font();
        bold.setBold(true);
        cmdNext->setFont(bold);
        cmdNext->update();
        cmdBack->setEnabled(false);
    }
    // A build that switched on to the finished step keeps its own caption.
    if (m_currentStep == step)
        setWindowTitle(text(328) + u" - ["_s + stepLabel->text() + u']');
    afterJob();
}

// The pending step is cleared before SetStep runs, because SetStep ends by calling afterJob again
// and would otherwise replay the same step.
void frmTree::afterJob()
{
    if (m_running || m_closePending || m_pendingStep == 0)
        return;
    const int pending = m_pendingStep;
    m_pendingStep = 0;
    SetStep(pending);
}

// On the finished step, Next carries the caption text(239) and opens the editor with a copy of the
// research, then hides the wizard. The step is worked out next: step 1 goes to 2, an idle step 3
// stays on 3 and builds again, and step 4 would become 5, which is held at 4 with Next disabled.
void frmTree::cmdNext_Click()
{
    if (cmdNext->caption() == text(239) && !m_running) {
        if (!research::expertMode())
            research::showSimpleTaskPage();
        if (frmEditResearch *editor = windows::show<frmEditResearch>()) {
            editor->setWindowTitle(text(206) + u" - ["_s + text(175) + u": "_s + txtSubject->text() + u']');
            // Writing the work document out as RTF and reading that into the editor's document
            // gives the editor its own copy of the text and formatting.
            rtf::readDocument(rtf::writeDocument(*rctWork->document()), *editor->rctResearch->document());
        }
        hide();
    }
    // On the creating step with no build running, the last build was stopped
    // (or had nothing to build): Next builds again.
    int next = m_currentStep == 3 && !m_running ? 3 : m_currentStep + 1;
    if (next > m_stepCount) {
        next = m_stepCount;
        cmdNext->setEnabled(false);
    }
    SetStep(next);
}

void frmTree::cmdBack_Click()
{
    SetStep(std::max(1, m_currentStep - 1));
}

// A job that may still be running is asked to stop before unloading; closeEvent then defers the
// close until the job has returned.
void frmTree::cmdClose_Click()
{
    if (!research::expertMode())
        research::showSimpleTaskPage();
    if (cmdStop->isEnabled())
        cmdStop_Click();
    windows::unload(this);
}

void frmTree::cmdStop_Click()
{
    ResearchStop = true;
}

// A stop is always requested. The simple task page is shown outside expert mode unless it is
// already visible. A running job makes the close wait: runJob unloads the window once the job has
// returned.
void frmTree::closeEvent(QCloseEvent *event)
{
    ResearchStop = true;
    if (!research::expertMode() && !research::simpleTaskPageVisible())
        research::showSimpleTaskPage();
    if (m_running) {
        // The window goes once the job has unwound.
        m_closePending = true;
        event->ignore();
        return;
    }
    event->accept();
}

// The wizard is hidden while the font dialog is open. A result with an empty family is treated as
// no choice, so the stored font and the font line stay unchanged.
void frmTree::cmdFont_Click()
{
    hide();
    // The dialog lets events run: the window may be closed meanwhile.
    const QPointer<frmTree> self(this);
    const std::optional<QFont> chosen = research::dialogs().chooseFont(this, research::researchFont(appState()));
    if (!self)
        return;
    show();
    if (chosen && !chosen->family().isEmpty()) {
        research::storeResearchFont(*chosen, appState());
        showFontText(true);
    }
    research::enterTopmost(this);
}

// QTreeWidgetItemIterator walks the tree depth first, each parent before its children; an empty
// tree gives an empty list.
QList<QTreeWidgetItem *> frmTree::treeNodes() const
{
    QList<QTreeWidgetItem *> nodes;
    for (QTreeWidgetItemIterator it(TreeView1); *it; ++it)
        nodes.append(*it);
    return nodes;
}

// Each setCheckState raises itemChanged; the callers set m_settingChecks around this loop so that
// the ancestor-ticking handler is skipped.
void frmTree::checkAll(bool ticked)
{
    for (QTreeWidgetItem *node : treeNodes())
        node->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
}

void frmTree::cmdCheckAll_Click()
{
    m_settingChecks = true;
    checkAll(true);
    m_settingChecks = false;
}

void frmTree::cmdUncheck_Click()
{
    m_settingChecks = true;
    checkAll(false);
    m_settingChecks = false;
}

// Any check change on a node other than the root, ticking or unticking, ticks every ancestor up to
// the root. The guard flag keeps each ancestor's own itemChanged from running this again.
void frmTree::TreeView1_NodeCheck(QTreeWidgetItem *node)
{
    if (!node || node == TreeView1->topLevelItem(0))
        return;
    m_settingChecks = true;
    for (QTreeWidgetItem *above = node->parent(); above; above = above->parent())
        above->setCheckState(0, Qt::Checked);
    m_settingChecks = false;
}

// The path always starts from the selected node's text. An ancestor is prepended only when its
// text starts with a Latin letter: for example, "Cars", then "Engines", then the selected
// "Pistons" gives "You Are Here: Cars -> Engines -> Pistons".
void frmTree::TreeView1_Click()
{
    QTreeWidgetItem *selected = TreeView1->currentItem();
    if (TreeView1->topLevelItemCount() == 0 || !selected)
        return;
    QString path = selected->text(0);
    for (QTreeWidgetItem *above = selected->parent(); above; above = above->parent())
        if (mdlStrings::StartsWithLatinLetter(above->text(0)))
            path = above->text(0) + u" -> "_s + path;
    setWindowTitle(u"You Are Here: "_s + vb::Trim(path));
}

// Clicking the label toggles the checkbox, so the label serves as the checkbox's text.
void frmTree::lblConnect_Click()
{
    chkConnect->setChecked(!chkConnect->isChecked());
}

// The tooltip shows the ratio as a percentage, for example 35 becomes "35%".
void frmTree::FlatScrollBar1_Change()
{
    FlatScrollBar1->setToolTip(QString::number(FlatScrollBar1->value()) + u'%');
}

// Next stays disabled while the subject is empty.
void frmTree::txtSubject_Change()
{
    cmdNext->setEnabled(!txtSubject->text().isEmpty());
}

// A left-button release on the connect label toggles the checkbox. The event is still passed on,
// so the label handles it as usual.
bool frmTree::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lblConnect && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        lblConnect_Click();
    return QWidget::eventFilter(watched, event);
}

} // namespace qiv
