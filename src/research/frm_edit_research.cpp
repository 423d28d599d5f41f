// The research editor's commands: saving over the chosen file, the research font, and the windows it opens.
#include "research/frm_edit_research.h"

#include "controls/colour_scheme_block.h"
#include "controls/style_button.h"
#include "controls/text_boxes.h"
#include "controls/twips.h"
#include "database/app_state.h"
#include "research/frm_exclude.h"
#include "research/frm_rreport.h"
#include "research/frm_rstructure.h"
#include "research/frm_tree.h"
#include "research/main_window_link.h"
#include "research/research_dialogs.h"
#include "research/research_rich_text.h"
#include "research/research_state.h"
#include "research/research_statistics.h"
#include "research/window_parts.h"
#include "shell/dialog_wait.h"
#include "shell/form_load.h"
#include "shell/message.h"
#include "shell/window_registry.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QTextEdit>

using namespace Qt::StringLiterals;

namespace qiv {

using formLoad::text;

namespace {

// Shows a loaded window modally and waits until it has gone.
void showModal(QWidget *window)
{
    // A window that failed to load arrives as null, and the caller gets control back at once.
    if (!window)
        return;
    window->setWindowModality(Qt::ApplicationModal);
    windows::raise(window);
    // The condition never holds, so the end of the wait depends on the window passed in, not on
    // the lambda.
    windows::waitUntil([] { return false; }, window);
}

} // namespace

// Builds the resizable editor with six buttons along the top and the rich text box below. The
// English captions set here are replaced in Form_Load.
frmEditResearch::frmEditResearch(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
{
    setObjectName(u"frmEditResearch"_s);
    setWindowTitle(u"Research"_s);
    resize(twipsToPixelsSize(11325, 9135));
    // The buttons were laid out for this face; their longest caption needs it.
    setFont(QFont(u"MS Sans Serif"_s, 8));
    // Every button shares a top of 240 twips and a height of 375, and only the left edge and width
    // vary. For example, cmdSave at 360 with width 1695 ends at 2055, which leaves 105 twips
    // before cmdResearchFont at 2160.
    const auto button = [this](const QString &name, int left, int width) {
        return research::makeStyleButton(this, name, left, 240, width, 375);
    };
    cmdSave = button(u"cmdSave"_s, 360, 1695);
    cmdResearchFont = button(u"cmdResearchFont"_s, 2160, 1695);
    cmdStructure = button(u"cmdStructure"_s, 3960, 1695);
    cmdReport = button(u"cmdReport"_s, 5760, 1695);
    cmdExclude = button(u"cmdExclude"_s, 7560, 1695);
    cmdResearchAgain = button(u"cmdResearchAgain"_s, 9360, 1575);
    rctResearch = new RichTextBox(this);
    rctResearch->setObjectName(u"rctResearch"_s);
    rctResearch->setGeometry(twipsToPixelsRect(240, 720, 10815, 8175));
    rctResearch->setAcceptRichText(true);

    // The click discards the bool that cmdSave_Click returns; ResearchSaved in the research state
    // carries the outcome instead.
    connect(cmdSave, &StyleButton::Click, this, [this] { cmdSave_Click(); });
    connect(cmdResearchFont, &StyleButton::Click, this, &frmEditResearch::cmdResearchFont_Click);
    connect(cmdStructure, &StyleButton::Click, this, &frmEditResearch::cmdStructure_Click);
    connect(cmdReport, &StyleButton::Click, this, &frmEditResearch::cmdReport_Click);
    connect(cmdExclude, &StyleButton::Click, this, &frmEditResearch::cmdExclude_Click);
    connect(cmdResearchAgain, &StyleButton::Click, this, &frmEditResearch::cmdResearchAgain_Click);
}

// Must run after construction. It sets the translated captions and resets ResearchSaved. It sets
// m_loaded last, and Form_Resize reapplies the scheme only once that flag is set.
void frmEditResearch::Form_Load()
{
    research::enterTopmost(this);
    if (appState().LanguageRightToLeft)
        setLayoutDirection(Qt::RightToLeft);
    cmdSave->setCaption(u"     "_s + text(207));
    cmdResearchFont->setCaption(u"   "_s + text(225));
    cmdStructure->setCaption(text(208));
    cmdReport->setCaption(u"      "_s + text(210));
    cmdExclude->setCaption(text(315) + u"..."_s);
    cmdResearchAgain->setCaption(text(75));
    // A freshly loaded editor counts as unsaved, so cmdResearchAgain_Click asks before closing
    // until a save succeeds.
    researchState().ResearchSaved = false;
    ApplyColourScheme(this);
    m_loaded = true;
}

void frmEditResearch::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmEditResearch::Form_Resize()
{
    // The null check covers calls that arrive before the constructor has created the text box.
    if (isMinimized() || !rctResearch)
        return;
    // The text box keeps its 240, 720 origin and fills the outer size less 600 twips across and
    // 1380 down. For example, an outer 11325×9135 gives 10725×7755. Non-positive results keep the
    // previous geometry.
    const QSize outer = schemeOuterSizeTwips(this);
    const int width = outer.width() - 600;
    const int height = outer.height() - 1380;
    if (width > 0 && height > 0)
        rctResearch->setGeometry(twipsToPixelsRect(240, 720, width, height));
    // Before Form_Load the scheme is not applied here; Form_Load applies it in full itself.
    if (m_loaded)
        ApplyColourScheme(this, SchemeMoment::Resize);
}

// The wizard is activated first, if visible, and the editor last, so the editor is the window that
// ends up active.
void frmEditResearch::focusWizardThenEditor()
{
    if (frmTree *wizard = windows::find<frmTree>(); wizard && wizard->isVisible())
        wizard->activateWindow();
    research::enterTopmost(this);
    activateWindow();
}

// The editor leaves topmost while the dialog runs. It re-enters topmost on every path where it
// still exists, and on success it does so through focusWizardThenEditor.
bool frmEditResearch::cmdSave_Click()
{
    research::leaveTopmost(this);
    // The dialog and the message let events run: this window may be closed meanwhile.
    const QPointer<frmEditResearch> self(this);
    const QString name = research::dialogs().saveFileName(
        this, appState().GeneralOutputFolder, u"Rich Text Files (*.RTF)|*.RTF|Text Files (*.txt)|*.txt"_s);
    // If the editor was destroyed during the dialog, nothing is saved and nothing on this is
    // touched.
    if (!self)
        return false;
    // An empty name from the dialog is treated as cancelled: nothing is written and ResearchSaved
    // stays as it was.
    if (name.isEmpty()) {
        research::enterTopmost(this);
        return false;
    }
    if (!research::saveResearch(*rctResearch->document(), name)) {
        Message::ShowMessage(
            u"The research could not be saved to "_s + name + u'.', 4, 3, {}, 0, 0, text(206), text(207));
        // The message box also lets events run, so the pointer is checked again before this is
        // used.
        if (self)
            research::enterTopmost(this);
        return false;
    }
    focusWizardThenEditor();
    // This is set only after a successful write; cmdResearchAgain_Click then closes without
    // asking.
    researchState().ResearchSaved = true;
    return true;
}

void frmEditResearch::cmdResearchFont_Click()
{
    research::leaveTopmost(this);
    const QPointer<frmEditResearch> self(this);
    // The dialog starts from the stored research font. Both no result and a font with an empty
    // family count as cancelled.
    const std::optional<QFont> chosen = research::dialogs().chooseFont(this, research::researchFont(appState()));
    if (!self)
        return;
    if (!chosen || chosen->family().isEmpty()) {
        research::enterTopmost(this);
        return;
    }
    // The font is stored first and then read back from app state for applying, so the document
    // gets whatever storeResearchFont kept.
    research::storeResearchFont(*chosen, appState());
    research::applyResearchFont(*rctResearch->document(), research::researchFont(appState()));
    research::enterTopmost(this);
    // Citations are marked again only after the new font is in place, passing the current number
    // of cited documents.
    research::markCitations(*rctResearch->document(), researchState().ResearchDocuments.size(), 0);
    focusWizardThenEditor();
}

void frmEditResearch::cmdStructure_Click()
{
    research::leaveTopmost(this);
    const QPointer<frmEditResearch> self(this);
    // A null window from load makes showModal return at once. Topmost is restored only if the
    // editor outlived the modal wait.
    showModal(windows::load<frmRStructure>());
    if (self)
        research::enterTopmost(this);
}

void frmEditResearch::cmdReport_Click()
{
    // The inputs are gathered before the report loads. The subject prefers the open wizard's text
    // box over the stored subject, and a missing work file counts as 0 bytes.
    const ResearchState &state = researchState();
    const QFileInfo work(research::workFilePath());
    const frmTree *wizard = windows::find<frmTree>();
    research::StatisticsInputs inputs;
    inputs.plainText = rctResearch->toPlainText();
    inputs.subject = wizard ? wizard->txtSubject->text() : state.ResearchSubject;
    inputs.tocUpperBound = state.tocUpperBound();
    inputs.researchSize = state.ResearchSize;
    inputs.workFileBytes = work.exists() ? work.size() : 0;
    // Only the first QChar of the locale's decimal-point string is passed on.
    inputs.decimalPoint = QLocale().decimalPoint().at(0);

    frmRReport *report = windows::load<frmRReport>();
    // If the report cannot load, the method returns before leaving topmost, so the editor's state
    // is unchanged.
    if (!report)
        return;
    report->fill(research::researchStatistics(inputs));
    research::leaveTopmost(this);
    const QPointer<frmEditResearch> self(this);
    showModal(report);
    if (!self)
        return;
    research::enterTopmost(this);
    activateWindow();
}

// The exclusion dialog is shown without waiting. The editor gets topmost back from
// frmExclude::closeEvent, not here.
void frmEditResearch::cmdExclude_Click()
{
    research::leaveTopmost(this);
    windows::show<frmExclude>();
}

// If the research is saved, the editor closes directly. Otherwise the answer decides: 0 keeps the
// editor open, 3 tries to save and then closes whether or not the save succeeded, and any other
// value closes without saving.
void frmEditResearch::cmdResearchAgain_Click()
{
    if (researchState().ResearchSaved) {
        windows::unload(this);
        return;
    }
    const QPointer<frmEditResearch> self(this);
    const int answer = Message::ShowMessage(text(326), 7, 4, {}, 0, 0, text(206), text(207));
    if (!self || answer == 0)
        return;
    if (answer == 3)
        cmdSave_Click();
    // cmdSave_Click runs a dialog and may show a message, either of which can destroy the window,
    // so the pointer is checked before unloading.
    if (self)
        windows::unload(this);
}

} // namespace qiv
