// The main window: building it, and turning Qt's events into the window's handlers.
#include "shell/main_window.h"

#include "controls/style_button.h"
#include "controls/twips.h"
#include "search/result_items.h"
#include "search/result_list_view.h"
#include "shell/instance_lock.h"
#include "shell/program_end.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace qiv {

namespace {

int mouseButtons(const QMouseEvent *mouse)
{
    int buttons = 0;
    if (mouse->buttons() & Qt::LeftButton)
        buttons |= 1;
    if (mouse->buttons() & Qt::RightButton)
        buttons |= 2;
    if (mouse->buttons() & Qt::MiddleButton)
        buttons |= 4;
    return buttons;
}

int shiftState(const QInputEvent *event)
{
    int shift = 0;
    if (event->modifiers() & Qt::ShiftModifier)
        shift |= 1;
    if (event->modifiers() & Qt::ControlModifier)
        shift |= 2;
    if (event->modifiers() & Qt::AltModifier)
        shift |= 4;
    return shift;
}

} // namespace

frmMain::frmMain(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(u"frmMain"_s);
    setWindowTitle(u"Qiv V3"_s);
    setFont(QFont(u"MS Sans Serif"_s, 8));
    createControls();
    createMenus();
    wireControls();
    // Centred on the screen, frame and all, when it opens (windows::placeOnScreen).
    setFixedSize(sizeHint());
}

frmMain::~frmMain() = default;

void frmMain::wireControls()
{
    const std::pair<StyleButton *, void (frmMain::*)()> clicks[] = {
        { cmdNew, &frmMain::cmdNew_Click },
        { cmdOpenDat, &frmMain::cmdOpenDat_Click },
        { cmdSubmit, &frmMain::cmdSubmit_Click },
        { cmdPre, &frmMain::cmdPre_Click },
        { cmdWork, &frmMain::cmdWork_Click },
        { cmdInfo, &frmMain::cmdInfo_Click },
        { cmdSearch, &frmMain::cmdSearch_Click },
        { cmdDeep, &frmMain::cmdDeep_Click },
        { cmdOpen, &frmMain::cmdOpen_Click },
        { cmdSumm, &frmMain::cmdSumm_Click },
        { cmdCitation, &frmMain::cmdCitation_Click },
        { cmdChain, &frmMain::cmdChain_Click },
        { cmdResultsDatabase, &frmMain::cmdResultsDatabase_Click },
        { cmdViewConnection, &frmMain::cmdViewConnection_Click },
        { cmdBackCon, &frmMain::cmdBackCon_Click },
        { cmdNextCon, &frmMain::cmdNextCon_Click },
        { cmdCloseKeyword, &frmMain::cmdCloseKeyword_Click },
    };
    for (const auto &[button, handler] : clicks)
        connect(button, &StyleButton::Click, this, handler);
    for (int i = 0; i < int(cmdSeeAlso.size()); ++i) {
        connect(cmdSeeAlso[i], &StyleButton::Click, this, [this, i] { cmdSeeAlso_Click(i); });
        cmdSeeAlso[i]->installEventFilter(this);
    }
    for (int i = 0; i < int(cmdCommonWord.size()); ++i)
        connect(cmdCommonWord[i], &StyleButton::Click, this, [this, i] { cmdCommonWord_Click(i); });
    // Frames only draw; they must never take a click.
    for (StyleButton *frame :
        { SkinButton1, SkinButton2, SkinButton3, SkinButton4, SkinButton5, txtBorder, txtBorder3 })
        frame->setEnabled(false);

    connect(cmbSearch, &QComboBox::editTextChanged, this, &frmMain::cmbSearch_Change);
    // A pick from the drop-down list (or with the arrow keys) leaves the
    // focus in the box. Leaving the box with the text of a history entry in
    // it makes the box report that entry as picked too, and that must not
    // search: the focus is already elsewhere then.
    connect(cmbSearch, &QComboBox::activated, this, [this] {
        if (cmbSearch->hasFocus())
            cmbSearch_Click();
    });
    connect(cmbSort, &QComboBox::activated, this, &frmMain::cmbSort_Click);
    connect(cmbShow, &QComboBox::activated, this, &frmMain::cmbShow_Click);
    // Enter in an editable box: its line edit says so once. (Keys reach the
    // box, which hands them to the line edit itself, so a filter on the line
    // edit never sees them, and one on the box sees Enter twice.)
    connect(cmbSearch->lineEdit(), &QLineEdit::returnPressed, this, [this] { cmbSearch_KeyPress(13); });
    connect(txtFirstWord->lineEdit(), &QLineEdit::returnPressed, this, [this] { txtFirstWord_KeyPress(13); });
    connect(txtSecondWord->lineEdit(), &QLineEdit::returnPressed, this, [this] { txtSecondWord_KeyPress(13); });

    // A row's preview and its opening may wait on a conversion, during which
    // the window can go: they run once the list's own mouse or key handler
    // has returned.
    connect(ListView1, &QTreeWidget::itemClicked, this, &frmMain::ListView1_ItemClick, Qt::QueuedConnection);
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, &frmMain::ListView1_DblClick, Qt::QueuedConnection);
    if (auto *keyed = dynamic_cast<search::ResultListView *>(ListView1))
        keyed->rowKeyed = [this] { QMetaObject::invokeMethod(this, &frmMain::ListView1_ItemClick, Qt::QueuedConnection); };
    // A header click picks the order the sort box offers; the list never sorts itself.
    ListView1->header()->setSectionsClickable(true);
    connect(ListView1->header(), &QHeaderView::sectionClicked, this,
        [this](int section) { ListView1_ColumnClick(section + 1); });
    ListView1->viewport()->installEventFilter(this);
    connect(lstKey, &QListWidget::itemClicked, this, &frmMain::lstKey_Click);
    connect(lstNames, &QListWidget::itemClicked, this, &frmMain::lstNames_Click);
    connect(lstPrivate, &QTreeWidget::itemClicked, this, &frmMain::lstPrivate_NodeClick);
    connect(TreeView2, &QTreeWidget::itemDoubleClicked, this, &frmMain::TreeView2_DblClick);
    connect(TVArticle, &QTreeWidget::itemDoubleClicked, this, &frmMain::TVArticle_DblClick);

    // Hover hints: the pointer moving over the bare window, the frame, and a few labels and lists.
    for (QWidget *hover : { centralWidget(), static_cast<QWidget *>(Frame1), static_cast<QWidget *>(Label1),
             static_cast<QWidget *>(Label4), static_cast<QWidget *>(lbl2), static_cast<QWidget *>(lblFirstWord),
             static_cast<QWidget *>(lblSecond), lstKey->viewport() }) {
        hover->setMouseTracking(true);
        hover->installEventFilter(this);
    }

    connect(tmrFade, &QTimer::timeout, this, &frmMain::tmrFade_Timer);
    connect(Timer1, &QTimer::timeout, this, &frmMain::Timer1_Timer);
    connect(Timer2, &QTimer::timeout, this, &frmMain::Timer2_Timer);
}

bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Close:
        // The exit question answers every close while it waits.
        if (m_askingExit && watched == windowHandle()) {
            event->ignore();
            return true;
        }
        break;
    case QEvent::FocusIn:
        for (int i = 0; i < int(cmdSeeAlso.size()); ++i)
            if (watched == cmdSeeAlso[i])
                cmdSeeAlso_GotFocus(i);
        break;
    case QEvent::MouseButtonPress:
        if (watched == ListView1->viewport()) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            const int button = mouse->button() == Qt::RightButton ? 2 : mouse->button() == Qt::MiddleButton ? 4 : 1;
            // The view selects the row only after this filter: the pop-up
            // menu must be set up for the row under the pointer, not the
            // one selected before.
            if (button == 2)
                if (QTreeWidgetItem *under = ListView1->itemAt(mouse->position().toPoint())) {
                    ListView1->clearSelection();
                    search::SelectResult(ListView1, ListView1->indexOfTopLevelItem(under));
                }
            ListView1_MouseDown(
                button, shiftState(mouse), pixelsToTwips(mouse->position().x()), pixelsToTwips(mouse->position().y()));
        }
        break;
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const int buttons = mouseButtons(mouse);
        const int shift = shiftState(mouse);
        const float x = pixelsToTwips(mouse->position().x());
        const float y = pixelsToTwips(mouse->position().y());
        if (watched == centralWidget())
            Form_MouseMove(buttons, shift, x, y);
        else if (watched == Frame1)
            Frame1_MouseMove(buttons, shift, x, y);
        else if (watched == Label1)
            Label1_MouseMove(buttons, shift, x, y);
        else if (watched == Label4)
            Label4_MouseMove(buttons, shift, x, y);
        else if (watched == lbl2)
            lbl2_MouseMove(buttons, shift, x, y);
        else if (watched == lblFirstWord)
            lblFirstWord_MouseMove(buttons, shift, x, y);
        else if (watched == lblSecond)
            lblSecond_MouseMove(buttons, shift, x, y);
        else if (watched == lstKey->viewport())
            lstKey_MouseMove(buttons, shift, x, y);
        // A label or the frame has its own handler: the move ends there and
        // does not go on to the control around it, whose handler would undo
        // what this one started (the frame and the window cancel the hint).
        if (watched == Frame1 || qobject_cast<QLabel *>(watched))
            return true;
        break;
    }
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // The window system may report an activation it was asked for only once
    // the window has been hidden again (by the mode chooser it brought): no
    // one chose the hidden window, so it counts for nothing.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible())
        Form_Activate();
}

void frmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!event->spontaneous())
        m_activationFromShow = true;
}

void frmMain::closeEvent(QCloseEvent *event)
{
    // An ended program closes nothing: no question, no saving.
    if (program::ending()) {
        event->accept();
        return;
    }
    bool cancel = false;
    Form_QueryUnload(cancel);
    if (cancel) {
        event->ignore();
        return;
    }
    event->accept();
    Form_Unload();
}

} // namespace qiv
