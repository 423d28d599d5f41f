// The summary window's controls, menus and toolbar, and the platform dialogs it uses.
#include "summaries/frm_summary.h"

#include "controls/block_progress_bar.h"
#include "controls/slider_change.h"
#include "controls/style_button.h"
#include "controls/text_boxes.h"
#include "controls/twips.h"
#include "shell/dialog_wait.h"
#include "summaries/toolbar_icons.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFontDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QTextEdit>
#include <QToolBar>

namespace qiv {

namespace {

// The starting size is in pixels here, while the controls themselves are still placed in twips
// through place.
constexpr int kWidthPixels = 640;
constexpr int kHeightPixels = 520;

// Converts a twip rectangle to pixel geometry for the widget.
void place(QWidget *w, int left, int top, int width, int height)
{
    w->setGeometry(twipsToPixelsRect(left, top, width, height));
}

// "txt" of "Text Files (*.txt)".
QString extensionOfType(const QString &type)
{
    // For "Text Files (*.txt)" the pattern starts at 12 and the bracket is at 17, so mid(14, 3)
    // gives "txt"; a type with no "*." or no closing bracket after it gives "".
    const qsizetype from = type.indexOf(QStringLiteral("*."));
    const qsizetype to = type.indexOf(u')', from);
    return from < 0 || to < 0 ? QString() : type.mid(from + 2, to - from - 2);
}

} // namespace

// All controls are children of the central widget, below the menu bar.
frmSummary::frmSummary(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmSummary"));
    setWindowTitle(QStringLiteral("Summary"));
    resize(kWidthPixels, kHeightPixels);
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);

    // The frames first, so that what they frame is drawn over them.
    txtBorder = new StyleButton(QString(), client);
    txtBorder->setObjectName(QStringLiteral("txtBorder"));
    txtBorder2 = new StyleButton(QString(), client);
    txtBorder2->setObjectName(QStringLiteral("txtBorder2"));

    Toolbar1 = new QToolBar(client);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setIconSize(QSize(20, 20));
    Label1 = new QLabel(QStringLiteral("Summary Ratio: 16%"), client);
    Label1->setObjectName(QStringLiteral("Label1"));
    FlatScrollBar1 = new QScrollBar(Qt::Horizontal, client);
    FlatScrollBar1->setObjectName(QStringLiteral("FlatScrollBar1"));
    // The level runs from 5 to 300 and starts at 5; arrows move it by 1, page clicks by 10.
    FlatScrollBar1->setRange(5, 300);
    FlatScrollBar1->setSingleStep(1);
    FlatScrollBar1->setPageStep(10);
    FlatScrollBar1->setValue(5);
    BlockProgressBar1 = new BlockProgressBar(client);
    BlockProgressBar1->setObjectName(QStringLiteral("BlockProgressBar1"));
    // The progress bar and Stop button start hidden.
    BlockProgressBar1->hide();
    cmdStop = new StyleButton(QStringLiteral("Stop"), client);
    cmdStop->setObjectName(QStringLiteral("cmdStop"));
    cmdStop->setCaptionAlign(0);
    cmdStop->hide();
    txtAbstract = new RichTextBox(client);
    txtAbstract->setObjectName(QStringLiteral("txtAbstract"));
    // Pasted or dropped text arrives as plain text, and the box's own context menu is turned off.
    txtAbstract->setAcceptRichText(false);
    txtAbstract->setContextMenuPolicy(Qt::NoContextMenu);
    // Mouse tracking on the viewport lets mouse moves reach the event filter without a button
    // held.
    txtAbstract->viewport()->setMouseTracking(true);

    place(Label1, 240, 600, 2400, 255);
    place(FlatScrollBar1, 2760, 570, 4000, 255);
    place(BlockProgressBar1, 7000, 570, 2000, 255);
    place(cmdStop, 7000, 510, 1000, 375);
    place(txtAbstract, 240, 1170, 9000, 5000);

    buildMenus();
    buildToolbar();

    connectValueChange(FlatScrollBar1, this, [this] { FlatScrollBar1_Change(); });
    connect(cmdStop, &StyleButton::Click, this, [this] { cmdStop_Click(); });
    connect(txtAbstract, &QTextEdit::textChanged, this, [this] { txtAbstract_Change(); });
    txtAbstract->installEventFilter(this);
    // Mouse events arrive at the viewport and key events at the box, so both carry the filter.
    txtAbstract->viewport()->installEventFilter(this);
}

void frmSummary::buildMenus()
{
    // Each call creates the action, stores it into the member passed by reference, records the
    // InterfaceText index in InterfaceTextEntry, and connects triggered to the member handler.
    const auto item = [this](QMenu *menu, QAction *&action, const char *name, const QString &caption, int entry,
                          const QKeySequence &key, void (frmSummary::*handler)(), bool checkable = false) {
        action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setProperty("InterfaceTextEntry", entry);
        action->setShortcut(key);
        action->setCheckable(checkable);
        connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    };
    // Menus record their InterfaceText index too; the pop-up menu records -1.
    const auto menu = [this](QMenu *&m, const char *name, const QString &caption, int entry) {
        m = new QMenu(caption, this);
        m->setObjectName(QString::fromLatin1(name));
        m->setProperty("InterfaceTextEntry", entry);
    };
    using S = frmSummary;
    menu(mnuFile, "mnuFile", tr("&File"), 194);
    item(mnuFile, itmSave, "itmSave", tr("Save Summary As..."), 146, QKeySequence(tr("Ctrl+S")), &S::itmSave_Click);
    mnuFile->addSeparator();
    item(mnuFile, itmOriginal, "itmOriginal", tr("View Original"), 147, {}, &S::itmOriginal_Click);
    item(mnuFile, itmCopyClip, "itmCopyClip", tr("Copy All To Clipboard"), 149, {}, &S::itmCopyClip_Click);
    mnuFile->addSeparator();
    item(mnuFile, itmPrint, "itmPrint", tr("Print"), 150, QKeySequence(tr("Ctrl+P")), &S::itmPrint_Click);
    item(mnuFile, itmSetup, "itmSetup", tr("Page Setup"), 151, {}, &S::itmSetup_Click);
    item(mnuFile, itmClose, "itmClose", tr("Close"), 75, {}, &S::itmClose_Click);

    menu(mnuEdit, "mnuEdit", tr("&Edit"), 93);
    item(mnuEdit, itmFixSpaces, "itmFixSpaces", tr("Fix Extra Spaces"), 152, {}, &S::itmFixSpaces_Click, true);
    item(mnuEdit, itmRearrange, "itmRearrange", tr("Optimize Text By Topics"), 154, {}, &S::itmRearrange_Click);
    mnuEdit->addSeparator();
    item(mnuEdit, itmHyperlinks, "itmHyperlinks", tr("Highlight Topics"), 155, {}, &S::itmHyperlinks_Click);
    item(mnuEdit, itmExpand, "itmExpand", tr("Expand Selected"), 156, QKeySequence(tr("Ctrl+E")), &S::itmExpand_Click);
    mnuEdit->addSeparator();
    item(mnuEdit, itmUndo, "itmUndo", tr("Undo"), 157, QKeySequence(tr("Ctrl+Z")), &S::itmUndo_Click);
    item(mnuEdit, itmRedo, "itmRedo", tr("Redo"), 158, QKeySequence(tr("Ctrl+Y")), &S::itmRedo_Click);
    mnuEdit->addSeparator();
    item(mnuEdit, itmCut, "itmCut", tr("Cut"), 161, QKeySequence(tr("Ctrl+X")), &S::itmCut_Click);
    item(mnuEdit, itmCopy, "itmCopy", tr("Copy"), 159, QKeySequence(tr("Ctrl+C")), &S::itmCopy_Click);
    item(mnuEdit, itmPaste, "itmPaste", tr("Paste"), 160, QKeySequence(tr("Ctrl+V")), &S::itmPaste_Click);
    item(mnuEdit, itmSelectAll, "itmSelectAll", tr("Select All"), 162, QKeySequence(tr("Ctrl+A")),
        &S::itmSelectAll_Click);

    menu(itmView, "itmView", tr("&View"), 87);
    item(itmView, itmFont, "itmFont", tr("&Font..."), 163, QKeySequence(tr("Ctrl+F")), &S::itmFont_Click);
    itmView->addSeparator();
    item(itmView, itmHighlight, "itmHighlight", tr("&Highlight Keyword"), 116, {}, &S::itmHighlight_Click, true);
    item(itmView, itmWords, "itmWords", tr("Words Statistics"), 164, {}, &S::itmWords_Click);
    item(itmView, itmRightToLeft, "itmRightToLeft", tr("Right To &Left"), 165, {}, &S::itmRightToLeft_Click, true);

    // The pop-up menu is the window's, but not on its menu bar.
    menu(itmPopup, "itmPopup", tr("PopupMenu"), -1);
    item(itmPopup, itmHighlightSel, "itmHighlightSel", tr("&Highlight Selected"), 191, {}, &S::itmHighlightSel_Click);
    item(itmPopup, itmSearch, "itmSearch", tr("&Search Selected"), 192, {}, &S::itmSearch_Click);
    item(itmPopup, itmSummPop, "itmSummPop", tr("&Summarize By..."), 193, {}, &S::itmSummPop_Click);
    itmPopup->addSeparator();
    item(itmPopup, itmPopExpand, "itmPopExpand", tr("&Expand"), 156, {}, &S::itmPopExpand_Click);

    menu(mnuAdvance, "mnuAdvance", tr("&Advance"), 235);
    item(mnuAdvance, itmShowTranslation, "itmShowTranslation", tr("&Show Translation Window"), 233,
        QKeySequence(tr("Ctrl+T")), &S::itmShowTranslation_Click);
    item(mnuAdvance, itmHideTranslation, "itmHideTranslation", tr("&Hide Translation Window"), 234, {},
        &S::itmHideTranslation_Click);

    // This action is hidden, belongs to no menu and has no handler connected here.
    itmOptimizeByDate = new QAction(tr("Optimize Text By Date"), this);
    itmOptimizeByDate->setObjectName(QStringLiteral("itmOptimizeByDate"));
    itmOptimizeByDate->setVisible(false);

    // The menu bar order is File, Edit, View, Advance.
    for (QMenu *m : { mnuFile, mnuEdit, itmView, mnuAdvance })
        menuBar()->addMenu(m);
    // The editing and undo items start disabled.
    for (QAction *a : { itmUndo, itmRedo, itmCut, itmCopy, itmPaste })
        a->setEnabled(false);
}

void frmSummary::buildToolbar()
{
    // One row per toolbar button: its key, tooltip, icon theme name and fallback letter.
    const struct {
        const char *key;
        const char *tip;
        const char *theme;
        QChar letter;
    } buttons[] = {
        { "save", "Save Summary As...", "document-save", u'S' },
        { "original", "View Original Document", "document-open", u'O' },
        { "send", "Send summary via email", "mail-send", u'@' },
        { "print", "Print summary", "document-print", u'P' },
        { "cut", "Cut", "edit-cut", u'X' },
        { "copy", "Copy", "edit-copy", u'C' },
        { "paste", "Paste", "edit-paste", u'V' },
        { "undo", "Undo last action", "edit-undo", u'U' },
        { "redo", "Redo last action", "edit-redo", u'R' },
        { "font", "Change text font", "preferences-desktop-font", u'F' },
        { "pie", "Word Count...", "accessories-calculator", u'#' },
        { "encoding", "Show/Hide Translation window", "preferences-desktop-locale", u'T' },
    };
    for (const auto &b : buttons) {
        const QString key = QString::fromLatin1(b.key);
        QAction *action = Toolbar1->addAction(summaries::toolbarIcon(QString::fromLatin1(b.theme), b.letter), key);
        action->setObjectName(key);
        action->setToolTip(QString::fromLatin1(b.tip));
        // The key becomes both the action's text and its object name, and each click passes it to
        // Toolbar1_ButtonClick.
        connect(action, &QAction::triggered, this, [this, key] { Toolbar1_ButtonClick(key); });
    }
    toolbarButton(QStringLiteral("encoding"))->setCheckable(true);
    for (const char *key : { "cut", "copy", "paste", "undo", "redo" })
        toolbarButton(QString::fromLatin1(key))->setEnabled(false);
    Toolbar1->adjustSize();
    // The toolbar spans the top of the window; resizeEvent keeps it as wide as the central widget.
    Toolbar1->setGeometry(0, 0, width(), Toolbar1->sizeHint().height());
}

// A linear search by object name; an unknown key gives nullptr.
QAction *frmSummary::toolbarButton(const QString &key) const
{
    for (QAction *action : Toolbar1->actions())
        if (action->objectName() == key)
            return action;
    return nullptr;
}

// The chooser is a static function object returned by reference, so assigning to it replaces the
// dialog for every later call; it gives "" on cancel or when no file is selected.
std::function<QString(QWidget *, const QString &, const QString &)> &frmSummary::saveFileChooser()
{
    static std::function<QString(QWidget *, const QString &, const QString &)> chooser
        = [](QWidget *parent, const QString &folder, const QString &filter) {
              windows::OwnedDialog<QFileDialog> dialog(parent, QString(), folder, filter);
              dialog->setAcceptMode(QFileDialog::AcceptSave);
              // A name typed without extension takes the chosen type's before
              // the dialog asks about replacing a file, so the question names
              // the file that is written; our own dialog does this everywhere.
              dialog->setOption(QFileDialog::DontUseNativeDialog);
              QFileDialog *const shown = dialog.get();
              // The default suffix follows each filter change, and follow is also called once for
              // the filter selected at the start.
              const auto follow = [shown](const QString &type) { shown->setDefaultSuffix(extensionOfType(type)); };
              QObject::connect(shown, &QFileDialog::filterSelected, shown, follow);
              follow(shown->selectedNameFilter());
              if (!dialog.exec())
                  return QString();
              const QStringList files = dialog->selectedFiles();
              return files.isEmpty() ? QString() : files.constFirst();
          };
    return chooser;
}

// QFontDialog::getFont sets *ok to whether the user accepted, and returns the chosen font.
std::function<QFont(QWidget *, const QFont &, bool *)> &frmSummary::fontChooser()
{
    static std::function<QFont(QWidget *, const QFont &, bool *)> chooser
        = [](QWidget *parent, const QFont &initial, bool *ok) { return QFontDialog::getFont(ok, initial, parent); };
    return chooser;
}

// The page range choice is switched off, and exec's result is returned as accepted or not.
std::function<bool(QWidget *, QPrinter *)> &frmSummary::printChooser()
{
    static std::function<bool(QWidget *, QPrinter *)> chooser = [](QWidget *parent, QPrinter *printer) {
        windows::OwnedDialog<QPrintDialog> dialog(printer, parent);
        dialog->setOption(QAbstractPrintDialog::PrintPageRange, false);
        return dialog.exec();
    };
    return chooser;
}

void frmSummary::closeEvent(QCloseEvent *event)
{
    // Form_QueryUnload decides; when it returns false, the window stays open.
    if (Form_QueryUnload())
        event->accept();
    else
        event->ignore();
}

void frmSummary::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // The toolbar's width follows the central widget before the rest of the layout runs.
    Toolbar1->setGeometry(0, 0, centralWidget()->width(), Toolbar1->height());
    Form_Resize();
}

} // namespace qiv
