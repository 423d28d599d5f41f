// The creation wizard's steps: loading, moving between steps, the name and path, and the document list.
#include "building/choose_folder.h"
#include "building/frm_create.h"
#include "building/frm_patterns.h"
#include "building/window_parts.h"
#include "controls/colour_scheme_block.h"
#include "controls/fitted_font.h"
#include "controls/mod_balloon.h"
#include "controls/style_button.h"
#include "database/app_state.h"
#include "shell/form_load.h"
#include "shell/message.h"
#include "shell/window_registry.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QPointer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QTreeWidget>

namespace qiv {

using namespace Qt::StringLiterals;

namespace {

using formLoad::text;

// Compared with Message::ShowMessage's return in cmdBrowsePath_Click; any answer other than these
// two ends the browse loop with the path unchanged.
constexpr int kAnswerYes = 3;
constexpr int kAnswerNo = 4;

// The description and the patterns are separated by "|" and the patterns by ";", and the whole
// string goes to the open-file dialog in cmdAddFile_Click.
const QString kAddFileFilter = u"All Supported Types (*.txt,*.doc,*.htm,*.html,*.jpg,*.bmp,*.gif,*.mp3,*.wav,*.mpg)|"
                               u"*.txt;*.doc;*.htm;*.html;*.jpg;*.bmp;*.gif;*.mp3;*.wav;*.mpg"_s;

// Removes the control's current balloon before showing the new one, so calling this again on the
// same control replaces its tip; each step change does this for picHelp.
void setBalloon(QWidget *control, const QString &hint, const QString &title)
{
    modBalloon::RemoveBalloonTip(modBalloon::BalloonTipOf(control));
    modBalloon::ShowBalloonTip(control, hint, modBalloon::kBalloonStyle, false, title, 1);
}

} // namespace

void frmCreate::Form_Load()
{
    AppState &state = appState();
    if (state.LanguageRightToLeft)
        setLayoutDirection(Qt::RightToLeft);
    lblShutdown->setText(text(311));
    lblOpenAfter->setText(text(312));
    // Both boxes lose any tip first, so with ShowToolTips off they end up with none, while picHelp
    // below always gets its tip.
    for (QWidget *c : { static_cast<QWidget *>(txtName), static_cast<QWidget *>(txtDataPath) })
        modBalloon::RemoveBalloonTip(modBalloon::BalloonTipOf(c));
    setBalloon(
        picHelp, u"In this area, you should enter properties of the database, such as name and path."_s, text(244));
    if (state.ShowToolTips) {
        setBalloon(txtName, u"Enter here the name of the database."_s, text(249));
        setBalloon(txtDataPath, u"Here you can adjust the path of the documents."_s, text(276));
    }
    for (QLabel *l : { Label4, Label8 })
        l->setText(text(244));
    Label1->setText(text(249) + u':');
    Label2->setText(text(276) + u':');
    lblHelp->setText(text(329));
    for (QLabel *l : { Label5, Label6 })
        l->setText(text(273));
    for (QLabel *l : { Label9, Label10 })
        l->setText(text(274));
    for (QLabel *l : { Label12, Label13 })
        l->setText(text(275));
    for (QLabel *l : { Label3, Label7 })
        l->setText(text(272));
    // Texts for the eight lblRep labels in order. Only the first two get a colon, so lblRep[0]
    // reads text(249) + ":" and lblRep[2] reads text(277) alone.
    const int reportTexts[8] = { 249, 276, 277, 278, 279, 280, 281, 282 };
    for (int i = 0; i < 8; ++i)
        lblRep[i]->setText(text(reportTexts[i]) + (i < 2 ? u":"_s : QString()));
    setWindowTitle(text(213));
    cmdBack->setCaption(text(238));
    cmdNext->setCaption(text(237));
    cmdClose->setCaption(text(75));
    cmdAddFile->setCaption(text(240));
    cmdAddFolder->setCaption(u"   "_s + text(241));
    cmdRemove->setCaption(text(242));
    cmdPatterns->setCaption(text(243));
    cmdDocuments->setCaption(text(246));
    cmdStop->setCaption(text(77));
    cmdStop2->setCaption(text(77));
    const QString step = text(283);
    lblStep[0]->setText(step + u" 1:    "_s + text(244));
    lblStep[1]->setText(step + u" 2:    "_s + text(246));
    lblStep[2]->setText(step + u" 3:    "_s + text(245) + u"..."_s);
    lblStep[3]->setText(step + u" 4:    "_s + text(247));
    lblStep[4]->setText(step + u" 5:    "_s + text(248));
    lblStep[5]->setText(step + u" 6:    "_s + text(271) + u'.');
    for (QLabel *l : lblStep)
        fitLabelText(l);

    // Reset here because ApplyColourScheme is handed this value below.
    state.SchemeNumber = u"0"_s;
    if (state.LanguageRightToLeft) {
        for (QLabel *l : findChildren<QLabel *>())
            l->setLayoutDirection(Qt::RightToLeft);
        for (QLabel *l : lblStep)
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    ColourSchemeParams scheme = colourSchemeParamsFor(objectName());
    // Marks lstDocs, picHelp and every widget named picStepControls as containers for the colour
    // scheme.
    scheme.containers
        = [this](const QWidget *w) { return w == lstDocs || w == picHelp || w->objectName() == u"picStepControls"; };
    ApplyColourScheme(this, scheme, CheckedSchemeItem(), state.SchemeNumber);

    cmdBrowsePath->setCaption(QString());
    cmdBrowsePath->setIconAlign(0);
    lstDocs->header()->setStretchLastSection(true);
    chkOpenNow->setChecked(true);
    chkShutdown->setChecked(false);
    cmdRemove->setEnabled(false);
    // StepCount bounds the panels that SetStep hides. SetStep(1) then disables Back and sets Next
    // from the still-empty name and path, which leaves Next off.
    CurrentStep = 1;
    StepCount = 5;
    SetStep(1);
    cmdNext->setCaptionAlign(1);
    cmdBack->setCaptionAlign(2);
    // Both flags are cleared so that a stop or skip left over from an earlier run does not carry
    // into this one.
    state.SkipAllInfo = false;
    state.CreateStop = false;
}

void frmCreate::Form_Activate()
{
    // Only the first step has a text box to focus; on later steps focus stays where it is.
    if (CurrentStep == 1)
        txtName->setFocus();
}

void frmCreate::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Runs after the base handling, so focus is set each time the window is shown.
    Form_Activate();
}

void frmCreate::SetStep(int n)
{
    // A number outside 1 to 6 changes nothing, not even CurrentStep.
    if (n < 1 || n > 6)
        return;
    QLabel *current = lblStep[n - 1];
    // The marker image moves to 90 twips above the current step's label and keeps its x position.
    imgSelected->move(imgSelected->x(), current->y() - twipsToPixels(90));
    lblSelectedItem->setText(current->text());
    fitLabelText(lblSelectedItem);
    CurrentStep = n;
    // Steps 3 to 5 disable both buttons. Step 6 turns Next into the bold text(239) caption, which
    // cmdNext_Click treats as closing. Step 2 allows Next only when at least one document is
    // listed, and step 1 goes by updateNext.
    if (n >= 3 && n <= 5) {
        cmdBack->setEnabled(false);
        cmdNext->setEnabled(false);
    } else if (n == 6) {
        setNextCaption(text(239), true);
        cmdBack->setEnabled(false);
        cmdNext->setEnabled(true);
    } else if (n == 2) {
        cmdNext->setEnabled(lstDocs->topLevelItemCount() > 0);
        cmdBack->setEnabled(true);
    } else {
        cmdBack->setEnabled(false);
        updateNext();
    }
    // Hides panels 0 to StepCount-1, then shows the panel for step n.
    for (int i = 0; i < StepCount; ++i)
        picStepControls[i]->hide();
    picStepControls[n - 1]->show();
    setWindowTitle(text(213) + u" - ["_s + current->text() + u']');
    // Entering step 3 starts CreateDatabase from inside this call, after the panel and title are
    // set; cmdNext_Click checks afterwards that the window still exists.
    if (CurrentStep == 3)
        CreateDatabase();
}

void frmCreate::setNextCaption(const QString &caption, bool bold)
{
    cmdNext->setCaption(caption);
    // The font is copied, changed and set back because the button returns its font by value;
    // update repaints the new caption.
    QFont font = cmdNext->font();
    font.setBold(bold);
    cmdNext->setFont(font);
    cmdNext->update();
}

void frmCreate::showStepBalloon(int k)
{
    // Title texts for steps 1 to 5. The hint text is 335 + k, so step 2 shows text(337) under
    // title text(246); step 6 and any other value show nothing.
    static const int titles[5] = { 244, 246, 273, 274, 275 };
    if (k >= 1 && k <= 5)
        setBalloon(picHelp, text(335 + k), text(titles[k - 1]));
}

void frmCreate::cmdNext_Click()
{
    // Only SetStep(6) sets this caption, so here Next acts as the finishing Close.
    if (cmdNext->caption() == text(239)) {
        cmdClose_Click();
        return;
    }
    ++CurrentStep;
    // SetStep(3) runs the build, and the window may be destroyed or no longer registered when it
    // returns; in that case nothing else here may touch it.
    QPointer<frmCreate> alive(this);
    SetStep(CurrentStep);
    if (!alive || !windows::find<frmCreate>())
        return;
    // Step 2 gets the bold text(92) caption. Step 6 keeps the caption SetStep gave it, and every
    // other step goes back to the plain text(237) caption.
    if (CurrentStep == 2)
        setNextCaption(text(92), true);
    else if (CurrentStep != 6)
        setNextCaption(text(237), false);
    showStepBalloon(CurrentStep);
}

void frmCreate::cmdBack_Click()
{
    // SetStep enables Back only on step 2, so this normally lands on step 1 with the plain Next
    // caption.
    --CurrentStep;
    SetStep(CurrentStep);
    if (CurrentStep == 2)
        setNextCaption(text(92), true);
    else
        setNextCaption(text(237), false);
    showStepBalloon(CurrentStep);
}

void frmCreate::cmdClose_Click()
{
    // The flag is raised before the building check, so it is set even when the close is deferred.
    // While building, the window only records m_closeAsked and stays open.
    appState().CreateStop = true;
    if (m_building) {
        m_closeAsked = true;
        return;
    }
    windows::unload(this);
}

void frmCreate::cmdStop_Click()
{
    // Only raises the shared stop flag; nothing here waits for the build to react.
    appState().CreateStop = true;
}

void frmCreate::cmdStop2_Click()
{
    appState().CreateStop = true;
}

void frmCreate::closeEvent(QCloseEvent *event)
{
    // Raised on every close, whether or not a build is running.
    appState().CreateStop = true;
    if (m_building) {
        // The running build still writes into this window's controls: it
        // stops at its next document and the window goes after it.
        m_closeAsked = true;
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
    // Runs only once the close has been accepted, after the base handling.
    Form_Unload();
}

void frmCreate::Form_Unload()
{
    // Brings back the window named frmIntegratorDatabase.
    building::showReturnWindow(u"frmIntegratorDatabase"_s);
}

void frmCreate::updateNext()
{
    // Next needs both a name and a path; if either is empty, Next is disabled.
    cmdNext->setEnabled(!txtName->text().isEmpty() && !txtDataPath->text().isEmpty());
}

void frmCreate::txtName_Change()
{
    updateNext();
    const QString name = txtName->text();
    // Each name rewrites the path as the placeholder folder plus the name, so "Docs" gives
    // "[Default Database Folder]/Docs", and an empty name clears the path. The updateNext call
    // above sees the path from before this rewrite.
    txtDataPath->setText(name.isEmpty() ? QString() : u"[Default Database Folder]/"_s + name);
}

void frmCreate::txtDataPath_Change()
{
    updateNext();
}

void frmCreate::cmdBrowsePath_Click()
{
    const QString filter = u"Qiv Databases (*.dta)|*.dta"_s;
    QPointer<frmCreate> self(this);
    // Repeats the save dialog until the choice settles. Cancel or a destroyed window ends it; a
    // new file, or Yes for an existing one, is taken; No reopens the dialog; any other answer ends
    // it with the path unchanged.
    for (;;) {
        const std::optional<QString> chosen
            = building::platformDialogs().saveFile(this, text(276), appState().DatabasesFolder, filter);
        // self is checked after each dialog because the window can be destroyed while the dialog
        // is open.
        if (!chosen || !self)
            return;
        if (!QFileInfo::exists(*chosen)) {
            txtDataPath->setText(*chosen);
            return;
        }
        const int answer = Message::ShowMessage(
            u"The file already exists, do you wish to replace to existing file?"_s, 7, 2, QString(), 0, 0, text(276));
        if (!self)
            return;
        if (answer == kAnswerYes) {
            txtDataPath->setText(*chosen);
            return;
        }
        if (answer != kAnswerNo)
            return;
    }
}

void frmCreate::addDocumentEntry(const QString &entry)
{
    // The item is owned by lstDocs. Duplicates are not checked, so the same path can be listed
    // twice.
    new QTreeWidgetItem(lstDocs, { entry });
    cmdRemove->setEnabled(true);
    cmdNext->setEnabled(true);
}

void frmCreate::cmdAddFile_Click()
{
    QPointer<frmCreate> self(this);
    const std::optional<QString> chosen
        = building::platformDialogs().openFile(this, text(240), QString(), kAddFileFilter);
    if (chosen && self)
        addDocumentEntry(*chosen);
}

void frmCreate::cmdAddFolder_Click()
{
    QPointer<frmCreate> self(this);
    const QString folder = mdlChooseFolder::ChooseFolder();
    // "*.*" is appended directly to the folder string. An empty result, meaning nothing was
    // chosen, adds nothing.
    if (!folder.isEmpty() && self)
        addDocumentEntry(folder + u"*.*"_s);
}

void frmCreate::cmdRemove_Click()
{
    QTreeWidgetItem *selected = lstDocs->currentItem();
    // The current item must also be selected; a current but unselected row is left alone.
    if (!selected || !selected->isSelected())
        return;
    delete selected;
    // Once the last row is gone, Next and Remove are both disabled, which matches SetStep's rule
    // for step 2.
    const bool empty = lstDocs->topLevelItemCount() == 0;
    cmdNext->setEnabled(!empty);
    cmdRemove->setEnabled(!empty);
}

void frmCreate::cmdPatterns_Click()
{
    // Opens the patterns dialog modally and returns when it closes.
    frmPatterns::choose(true);
}

void frmCreate::lblOpenAfter_Click()
{
    chkOpenNow->setChecked(!chkOpenNow->isChecked());
}

void frmCreate::lblShutdown_Click()
{
    chkShutdown->setChecked(!chkShutdown->isChecked());
}

bool frmCreate::eventFilter(QObject *watched, QEvent *event)
{
    // A left-button release on either label toggles its checkbox, so the label text acts as part
    // of the box.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == lblOpenAfter)
            lblOpenAfter_Click();
        else if (watched == lblShutdown)
            lblShutdown_Click();
    }
    // The event is passed on in every case, so the labels still receive it.
    return QWidget::eventFilter(watched, event);
}

QStringList frmCreate::documentEntries() const
{
    QStringList out;
    // Entries come back in list order, one per top-level row, taken from column 0.
    for (int i = 0; i < lstDocs->topLevelItemCount(); ++i)
        out.append(lstDocs->topLevelItem(i)->text(0));
    return out;
}

} // namespace qiv
