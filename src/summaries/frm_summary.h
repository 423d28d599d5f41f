// The summary window: a document's summary or citations around a keyword, at a length the scroll bar sets.
#pragma once

#include "platform/keep_waiting.h"
#include "platform/status.h"
#include "summaries/undo_history.h"

#include <QMainWindow>

#include <functional>
#include <optional>

class QAction;
class QKeyEvent;
class QLabel;
class QMenu;
class QPrinter;
class QScrollBar;
class QTextEdit;
class QToolBar;

namespace qiv {

class BlockProgressBar;
class StyleButton;

// Callers put the document, keyword and mode into the application-wide
// state (SummarySourcePath, SearchKeyword, HighlightWord, CitationMode,
// ChainSummary) and then call FlatScrollBar1_Change() or write txtAbstract
// themselves while SummaryBuilding is set. Showing the window builds nothing.
class frmSummary : public QMainWindow {
    Q_OBJECT
public:
    explicit frmSummary(QWidget *parent = nullptr);

    // --- Controls ------------------------------------------------------------
    QTextEdit *txtAbstract = nullptr;
    QScrollBar *FlatScrollBar1 = nullptr;
    QLabel *Label1 = nullptr;
    BlockProgressBar *BlockProgressBar1 = nullptr;
    StyleButton *cmdStop = nullptr;
    StyleButton *txtBorder = nullptr;
    StyleButton *txtBorder2 = nullptr;
    QToolBar *Toolbar1 = nullptr;

    // --- Menus and their items (object names as the items' names) -----------
    QMenu *mnuFile = nullptr;
    QAction *itmSave = nullptr;
    QAction *itmOriginal = nullptr;
    QAction *itmCopyClip = nullptr;
    QAction *itmPrint = nullptr;
    QAction *itmSetup = nullptr;
    QAction *itmClose = nullptr;
    QMenu *mnuEdit = nullptr;
    QAction *itmFixSpaces = nullptr;
    QAction *itmRearrange = nullptr;
    QAction *itmHyperlinks = nullptr;
    QAction *itmExpand = nullptr;
    QAction *itmUndo = nullptr;
    QAction *itmRedo = nullptr;
    QAction *itmCut = nullptr;
    QAction *itmCopy = nullptr;
    QAction *itmPaste = nullptr;
    QAction *itmSelectAll = nullptr;
    QMenu *itmView = nullptr;
    QAction *itmFont = nullptr;
    QAction *itmHighlight = nullptr;
    QAction *itmWords = nullptr;
    QAction *itmRightToLeft = nullptr;
    QMenu *itmPopup = nullptr;
    QAction *itmHighlightSel = nullptr;
    QAction *itmSearch = nullptr;
    QAction *itmSummPop = nullptr;
    QAction *itmPopExpand = nullptr;
    // An item of the old window that no menu shows any more; the result's
    // Open command still disables it with the others.
    QAction *itmOptimizeByDate = nullptr;
    QMenu *mnuAdvance = nullptr;
    QAction *itmShowTranslation = nullptr;
    QAction *itmHideTranslation = nullptr;

    // The toolbar's button of a key ("save", "original", ..., "encoding").
    QAction *toolbarButton(const QString &key) const;

    // --- Load, rebuild and widening (frm_summary_build.cpp) -----------------
    void Form_Load();
    void FlatScrollBar1_Change();
    void Expand();
    // The level the scroll bar gives now (1 to 100).
    int level() const;
    // The box's text with CR LF between paragraphs, as the commands read it.
    QString plainText() const;
    // Replaces the box's text (paragraphs at CR LF, CR or LF), without formats.
    void setTextPlain(const QString &text);

    // --- Commands (frm_summary_commands.cpp) ---------------------------------
    void itmSave_Click();
    void itmOriginal_Click();
    void itmCopyClip_Click();
    void itmPrint_Click();
    void itmSetup_Click();
    void itmClose_Click();
    void itmFixSpaces_Click();
    void itmRearrange_Click();
    void itmHyperlinks_Click();
    void itmExpand_Click();
    void itmCut_Click();
    void itmCopy_Click();
    void itmPaste_Click();
    void itmSelectAll_Click();
    void itmFont_Click();
    void itmHighlight_Click();
    void itmWords_Click();
    void itmRightToLeft_Click();
    void itmHighlightSel_Click();
    void itmSearch_Click();
    void itmSummPop_Click();
    void itmPopExpand_Click();
    void itmShowTranslation_Click();
    void itmHideTranslation_Click();
    void Toolbar1_ButtonClick(const QString &key);
    void cmdStop_Click();
    void mailSummary();
    // Whether the window may close: the save question when the text is unsaved.
    bool Form_QueryUnload();
    // The "encoding" button as the translation window's state says.
    void setTranslationButtonPressed(bool pressed);

    // --- Text events (frm_summary_events.cpp) --------------------------------
    void txtAbstract_Change();
    void txtAbstract_KeyPress(int keyAscii);
    void txtAbstract_MouseUp();
    void txtAbstract_MouseDown(Qt::MouseButton button, const QPoint &pos);
    void txtAbstract_MouseMove(const QPoint &pos);
    void itmUndo_Click();
    void itmRedo_Click();
    void Form_Resize();
    // The box shows a text that is not an edit (a rebuild, a caller's text):
    // it becomes the current state of the undo history.
    void keepCurrentState();
    const summaries::UndoHistory &undoHistory() const { return m_undo; }
    // The word of the box's text at a point of its viewport.
    QString wordAt(const QPoint &pos) const;

    // --- Test seams: the platform dialogs, replaced in tests ----------------
    // The save dialog: (window, first folder, filter) -> chosen file or "".
    static std::function<QString(QWidget *, const QString &, const QString &)> &saveFileChooser();
    // The font dialog: (window, starting font, ok) -> chosen font.
    static std::function<QFont(QWidget *, const QFont &, bool *)> &fontChooser();
    // The print dialog: (window, with selection) -> whether to print; prints on the printer it set up.
    static std::function<bool(QWidget *, QPrinter *)> &printChooser();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    void paintScheme(bool atLoad);
    void buildToolbar();
    void applySummaryFont();
    void colourKeyword();
    void colourWordsRed(const QStringList &words);
    void alignAll(bool right);
    bool promptToSave();
    void setUndoEnabled(bool undo, bool redo);
    void setCutCopyEnabled(bool enabled);
    // The window's Edit command a key in the text runs instead of the box's own, or null.
    QAction *editCommandFor(const QKeyEvent *key) const;
    void translationHint(const QString &word);
    // The summarised document's text as read reads it, said in a box when it
    // cannot be had: nothing then, and nothing once the window went while
    // it was read (the caller returns at once, touching nothing of it).
    std::optional<QString> sourceText(
        Result<QString> (*read)(const QString &path, const KeepWaiting &keepWaiting));

    summaries::UndoHistory m_undo;
    bool m_undoRestoring = false;
    bool m_snapshotPending = false;
    double m_scrollValue = 0;
    // The word the pointer translated last, so resting on it translates once.
    QString m_hintWord;
    bool m_hintShown = false;
};

} // namespace qiv
