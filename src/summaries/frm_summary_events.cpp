// The summary window's text events: the undo history, Cut and Copy, the pop-up menu, the pointer translation and the
// layout.
#include "summaries/frm_summary.h"

#include "controls/block_progress_bar.h"
#include "controls/colour_scheme_block.h"
#include "controls/placed_control.h"
#include "controls/style_button.h"
#include "controls/twips.h"
#include "database/app_state.h"
#include "database/word_at_point.h"
#include "shell/window_registry.h"
#include "summaries/frm_translate.h"
#include "summaries/main_window_links.h"
#include "text_engine/rtf_document.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QToolBar>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>

namespace qiv {

using namespace Qt::StringLiterals;

// Makes the text as it stands the history's current state without adding a step. It also clears
// the pending flag, so a snapshot already queued for the same build keeps nothing more.
void frmSummary::keepCurrentState()
{
    m_snapshotPending = false;
    m_undo.setCurrent(rtf::writeDocument(*txtAbstract->document()));
}

void frmSummary::setUndoEnabled(bool undo, bool redo)
{
    itmUndo->setEnabled(undo);
    itmRedo->setEnabled(redo);
    toolbarButton(u"undo"_s)->setEnabled(undo);
    toolbarButton(u"redo"_s)->setEnabled(redo);
}

void frmSummary::setCutCopyEnabled(bool enabled)
{
    itmCut->setEnabled(enabled);
    itmCopy->setEnabled(enabled);
    toolbarButton(u"cut"_s)->setEnabled(enabled);
    toolbarButton(u"copy"_s)->setEnabled(enabled);
}

// Called on each change of the text. While a summary is being built (SummaryBuilding), changes are
// the program's writes, not edits: they queue at most one snapshot and record no undo step.
// Otherwise the change is an edit: it marks the summary unsaved and records the text as RTF in the
// history, unless the change comes from Undo or Redo loading an entry.
void frmSummary::txtAbstract_Change()
{
    AppState &state = appState();
    if (state.SummaryBuilding) {
        // A text that is not an edit becomes the state Undo returns to, once
        // its writer has finished with it.
        if (!m_snapshotPending) {
            m_snapshotPending = true;
            // The check runs after the current event has been handled. The state is kept only if
            // the flag is still set and the build has ended by then.
            QTimer::singleShot(0, this, [this] {
                if (m_snapshotPending && !appState().SummaryBuilding)
                    keepCurrentState();
            });
        }
        return;
    }
    // Any edit enables both Undo and Redo, on the menu and on the toolbar.
    setUndoEnabled(true, true);
    state.SummarySaved = false;
    // readDocument in Undo and Redo fires this handler again. The flag stops the loaded text from
    // being recorded as a new step.
    if (m_undoRestoring)
        return;
    m_undo.record(rtf::writeDocument(*txtAbstract->document()));
}

// Steps the history back and loads that RTF entry into the box. With no earlier entry nothing is
// loaded and the Undo item and button are disabled.
void frmSummary::itmUndo_Click()
{
    const auto entry = m_undo.undo();
    if (!entry) {
        itmUndo->setEnabled(false);
        itmRedo->setEnabled(true);
        toolbarButton(u"undo"_s)->setEnabled(false);
        toolbarButton(u"redo"_s)->setEnabled(false);
        return;
    }
    // Set around the load so that the change signals it raises reach txtAbstract_Change as a
    // restoration, not an edit.
    m_undoRestoring = true;
    rtf::readDocument(*entry, *txtAbstract->document());
    m_undoRestoring = false;
}

void frmSummary::itmRedo_Click()
{
    // At the end of the history nothing is loaded and the menu and toolbar states stay as they
    // are.
    const auto entry = m_undo.redo();
    if (!entry)
        return;
    m_undoRestoring = true;
    rtf::readDocument(*entry, *txtAbstract->document());
    m_undoRestoring = false;
}

// Called from eventFilter for each key press that produces text. The character itself is ignored:
// only whether a selection exists after the key matters, since keys can make or remove one.
void frmSummary::txtAbstract_KeyPress(int keyAscii)
{
    Q_UNUSED(keyAscii)
    setCutCopyEnabled(txtAbstract->textCursor().hasSelection());
}

void frmSummary::txtAbstract_MouseUp()
{
    // After a click or a drag the selection may have changed, so Cut and Copy follow it.
    setCutCopyEnabled(txtAbstract->textCursor().hasSelection());
}

void frmSummary::txtAbstract_MouseDown(Qt::MouseButton button, const QPoint &pos)
{
    // pos arrives in viewport coordinates, so it is mapped through the viewport, not the text
    // edit, to open the menu under the pointer.
    if (button == Qt::RightButton)
        itmPopup->popup(txtAbstract->viewport()->mapToGlobal(pos));
}

QString frmSummary::wordAt(const QPoint &pos) const
{
    // The word lookup works in twips, so both pixel coordinates are converted first.
    return mainMdl::GetWordAtPoint(txtAbstract, pixelsToTwips(pos.x()), pixelsToTwips(pos.y()));
}

// Runs on pointer moves over the text. Whenever the translation has been dismissed, the menu
// offers Show and not Hide. The word under the pointer is sent on if the translation window is
// already open. It is also sent if automatic showing is on, not dismissed, and there is a word
// under the pointer. Otherwise the hint is marked not shown, so the next qualifying word is
// translated afresh.
void frmSummary::txtAbstract_MouseMove(const QPoint &pos)
{
    const AppState &state = appState();
    if (state.TranslationDismissed) {
        itmHideTranslation->setEnabled(false);
        itmShowTranslation->setEnabled(true);
    }
    const QString word = wordAt(pos);
    frmTranslate *translation = windows::find<frmTranslate>();
    const bool open = translation && translation->isVisible();
    if (!open && !(state.AutoShowTranslation && !state.TranslationDismissed && !word.isEmpty())) {
        m_hintShown = false;
        return;
    }
    // The pointer moving or resting within one word translates it once.
    if (open && m_hintShown && word == m_hintWord)
        return;
    translationHint(word);
}

// Loads or reuses the translation window and shows it, then remembers the word as the current
// hint. With a dictionary file present, it sets the captions in the ticked interface language,
// runs the translation and puts the word into the history.
void frmSummary::translationHint(const QString &word)
{
    frmTranslate *translation = windows::load<frmTranslate>();
    if (!translation)
        return;
    if (!translation->isVisible())
        translation->show(); // without taking the focus from the text
    // The hint is recorded before the dictionary check. Without a dictionary, the same word is
    // then not sent again on each move.
    m_hintWord = word;
    m_hintShown = true;
    const QString &path = appState().DictionaryPath;
    // Without an existing dictionary file, the window is shown but its captions and translation
    // are left as they were.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    if (summaries::englishTicked()) {
        translation->Label1->setText(u"Translation: "_s);
        translation->lblWord->setText(u"Word: "_s);
    }
    // Hebrew is checked after English, so with both ticked the Hebrew captions win. They also turn
    // the translation caption right to left and right-aligned.
    if (summaries::hebrewTicked()) {
        translation->lblWord->setText(u"מילה: "_s);
        translation->Label1->setText(u"תירגום: "_s);
        translation->Label1->setLayoutDirection(Qt::RightToLeft);
        translation->Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    translation->txtWord->setEditText(word);
    translation->cmdTranslate_Click();
    translation->addToHistory(translation->txtWord->currentText());
}

// Lays the window out in twips. The text box is the window less 45 pixels of width and 140 of
// height, centred and then shifted 100 twips left, with its top 600 twips below the scroll bar's
// top. With kTwipsPerPixel at 15 and an outer width of 9000, boxWidth is 9000 − 675 = 8325 and
// left is 4500 − 4162 − 100 = 238.
void frmSummary::Form_Resize()
{
    const QSize outer = schemeOuterSizeTwips(this);
    const int scrollTop = pixelsToTwips(FlatScrollBar1->y());
    // A minimized window, or one too small for a positive box size, leaves the box at its last
    // geometry.
    if (!isMinimized()) {
        const int boxWidth = outer.width() - 45 * kTwipsPerPixel;
        const int boxHeight = outer.height() - 140 * kTwipsPerPixel;
        if (boxWidth > 0 && boxHeight > 0) {
            const int left = outer.width() / 2 - boxWidth / 2 - 100;
            txtAbstract->setGeometry(twipsToPixelsRect(left, scrollTop + 600, boxWidth, boxHeight));
        }
    }
    // The progress bar stretches from its own left edge to 400 twips short of the window's right
    // edge.
    const int progressWidth = outer.width() - 400 - pixelsToTwips(BlockProgressBar1->x());
    if (progressWidth > 0)
        BlockProgressBar1->resize(twipsToPixels(progressWidth), BlockProgressBar1->height());
    // The border frame follows the box's geometry even when the box was not moved.
    txtBorder2->setGeometry(frameRectAround(txtAbstract->geometry()));
    // The colour bands are measured from the window's size, so they are repainted at every resize.
    paintScheme(false);
}

void frmSummary::paintScheme(bool atLoad)
{
    // The bands are measured in the client area, which on this window lies
    // below the menu bar and holds the toolbar at its top.
    ColourSchemeParams params = colourSchemeParamsFor(objectName(), atLoad ? SchemeMoment::Load : SchemeMoment::Resize);
    // Each fixed margin is reduced by a bar's height in twips, so the bands keep their place
    // whatever height the toolbar and menu bar take.
    params.topOffset = 700 - pixelsToTwips(Toolbar1->height());
    params.bottomMargin = 740 - pixelsToTwips(menuBar()->sizeHint().height());
    ApplyColourScheme(centralWidget(), params, CheckedSchemeItem(), appState().SchemeNumber);
}

// Returns the window's own action for a key, or null for any other key. A key matches when it is
// the platform's standard binding for the action or equals the action's own shortcut. The actions
// are tried in the order Undo, Redo, Cut, Copy.
QAction *frmSummary::editCommandFor(const QKeyEvent *key) const
{
    // The box's own undo, redo and cut would bypass the window's history
    // and take the text away; its copy would leave Paste unoffered.
    const QKeySequence pressed(key->keyCombination());
    const struct {
        QKeySequence::StandardKey standard;
        QAction *command;
    } commands[] = { { QKeySequence::Undo, itmUndo }, { QKeySequence::Redo, itmRedo }, { QKeySequence::Cut, itmCut },
        { QKeySequence::Copy, itmCopy } };
    for (const auto &c : commands)
        if (key->matches(c.standard) || pressed == c.command->shortcut())
            return c.command;
    return nullptr;
}

// Watches the text box and its viewport. A key for Undo, Redo, Cut or Copy is taken from the box
// entirely. Other keys and mouse events go to the handlers above and then to the base filter, so
// the box still handles them.
bool frmSummary::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtAbstract && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (QAction *command = editCommandFor(key)) {
            // Claimed here so that the key comes back as a key press, once.
            if (event->type() == QEvent::ShortcutOverride) {
                key->accept();
                return true;
            }
            // Copy runs only while something is selected; a Copy key with no selection does
            // nothing.
            if (command != itmCopy)
                command->trigger();
            else if (txtAbstract->textCursor().hasSelection())
                itmCopy_Click(); // also for a selection made with the keys, which leaves the item as it was
            return true;
        }
    }
    if (watched == txtAbstract && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Only keys that produce text are reported, and only by their first character.
        if (!key->text().isEmpty())
            txtAbstract_KeyPress(key->text().at(0).unicode());
    } else if (watched == txtAbstract->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            txtAbstract_MouseDown(mouse->button(), mouse->position().toPoint());
        } else if (event->type() == QEvent::MouseButtonRelease) {
            txtAbstract_MouseUp();
        } else if (event->type() == QEvent::MouseMove) {
            txtAbstract_MouseMove(static_cast<QMouseEvent *>(event)->position().toPoint());
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace qiv
