// The hierarchical interrelations window: the two word fields, the retrieval run and the layout.
#include "research/frm_hierar_int.h"

#include "controls/block_progress_bar.h"
#include "controls/colour_scheme_block.h"
#include "controls/placed_control.h"
#include "controls/skin_button.h"
#include "controls/style_button.h"
#include "controls/twips.h"
#include "controls/typed_text_box.h"
#include "database/app_state.h"
#include "platform/vb.h"
#include "research/job_steps.h"
#include "research/main_window_link.h"
#include "research/related_tree.h"
#include "research/window_parts.h"
#include "shell/dialog_wait.h"
#include "shell/form_load.h"
#include "shell/message.h"
#include "shell/window_registry.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace qiv {

using formLoad::text;

namespace {

// A sunken frame used as a thin connector line; its geometry is set only by Form_Resize.
QFrame *line(QWidget *parent, const QString &name, QFrame::Shape shape)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameShape(shape);
    frame->setFrameShadow(QFrame::Sunken);
    return frame;
}

// An editable word combo in Arial with a fixed top of 240, width 1455 and height 315 twips;
// Form_Load clears the design text.
QComboBox *wordField(QWidget *parent, const QString &name, int left, const QString &designText)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    makeTypedTextBox(box);
    box->setFont(QFont(u"Arial"_s));
    box->setGeometry(twipsToPixelsRect(left, 240, 1455, 315));
    box->setEditText(designText);
    return box;
}

} // namespace

// An application-modal window. The progress bars stay hidden until a run. txtTreeKeyword is never
// shown and carries the phrase handed to the job.
frmHierarInt::frmHierarInt(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(u"frmHierarInt"_s);
    setWindowTitle(u"Hierarchical Interrelations"_s);
    setWindowModality(Qt::ApplicationModal);
    resize(twipsToPixelsSize(9480, 6795));

    cmbWord[0] = wordField(this, u"cmbWord_0"_s, 240, u"FirstWord"_s);
    cmbWord[1] = wordField(this, u"cmbWord_1"_s, 7560, u"SecondWord"_s);
    txtBorder = research::makeFrame(this, u"txtBorder"_s, cmbWord[0]);
    txtBorder2 = research::makeFrame(this, u"txtBorder2"_s, cmbWord[1]);
    txtTreeKeyword = new QLineEdit(this);
    txtTreeKeyword->setObjectName(u"txtTreeKeyword"_s);
    txtTreeKeyword->hide();
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(u"TreeView1"_s);
    TreeView1->setHeaderHidden(true);
    TreeView1->setGeometry(twipsToPixelsRect(920, 720, 7635, 5000));
    // Even indices are vertical and odd ones horizontal: Line[0] and Line[2] are Line1 and Line3,
    // and Line[1] and Line[3] are Line2 and Line4. Form_Resize relies on this pairing.
    for (int i = 0; i < 4; ++i)
        Line[i] = line(this, u"Line%1"_s.arg(i + 1), i % 2 == 0 ? QFrame::VLine : QFrame::HLine);
    PB1 = new BlockProgressBar(this);
    PB1->setObjectName(u"PB1"_s);
    PB2 = new BlockProgressBar(this);
    PB2->setObjectName(u"PB2"_s);
    PB1->hide();
    PB2->hide();
    cmdStart = research::makeStyleButton(this, u"cmdStart"_s, 920, 5700, 1215, 375);
    cmdStart->setCaption(u"Start!"_s);
    cmdStop = research::makeStyleButton(this, u"cmdStop"_s, 2280, 5700, 1215, 375);
    cmdStop->setCaption(u"Stop"_s);
    cmdClose = research::makeStyleButton(this, u"cmdClose"_s, 3640, 5700, 1215, 375);
    cmdClose->setCaption(u"Close"_s);
    connect(cmdStart, &StyleButton::Click, this, &frmHierarInt::cmdStart_Click);
    connect(cmdStop, &StyleButton::Click, this, &frmHierarInt::cmdStop_Click);
    connect(cmdClose, &StyleButton::Click, this, &frmHierarInt::cmdClose_Click);
}

void frmHierarInt::showModal()
{
    // If show yields no window, the method returns at once without waiting.
    if (frmHierarInt *window = windows::show<frmHierarInt>())
        windows::waitUntil([] { return false; }, window);
}

void frmHierarInt::Form_Load()
{
    // Stop stays disabled until a run starts.
    cmdStop->setEnabled(false);
    formLoad::setCaptions(this, { { {}, 308 }, { u"cmdStart"_s, 78 }, { u"cmdStop"_s, 77 }, { u"cmdClose"_s, 75 } });
    cmbWord[0]->setEditText({});
    cmbWord[1]->setEditText({});
    // The fields take the first two space-separated words of the trimmed main search text. Any
    // further words are ignored, and an empty text leaves both fields blank.
    const QStringList words = vb::Split(vb::Trim(research::mainSearchText()), u" ");
    if (!words.isEmpty())
        cmbWord[0]->setEditText(words[0]);
    if (words.size() >= 2)
        cmbWord[1]->setEditText(words[1]);
    // m_loaded is set before the first layout, so from here on resizeEvent lays the window out
    // too.
    m_loaded = true;
    Form_Resize();
}

void frmHierarInt::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_loaded)
        Form_Resize();
}

// Works in twips from the outer size. For example, an outer 9480×6795 gives treeWidth 9480−1845 =
// 7635, buttonTop 6795−700−375 = 5720 and treeHeight 5720−300−720 = 4700.
void frmHierarInt::Form_Resize()
{
    const QSize outer = schemeOuterSizeTwips(this);
    const int w = outer.width();
    const int h = outer.height();
    const int treeLeft = 920;
    const int treeTop = 720;
    const int treeWidth = w - 1845;
    const int buttonTop = h - 700 - 375;
    const int treeHeight = buttonTop - 300 - treeTop;
    // Too small a window (minimised, say) keeps the last layout.
    if (isMinimized() || treeWidth <= 0 || treeHeight <= 0)
        return;
    TreeView1->setGeometry(twipsToPixelsRect(treeLeft, treeTop, treeWidth, treeHeight));

    // The word fields hang down beside the tree: word 0 on its left, word 1 on its right.
    const int lineY = 900;
    const int wordMiddle = 397;
    const int line1X = 135;
    // With the tree at 920, each horizontal line is 920−120−135 = 665 twips long.
    const int line2Length = treeLeft - 120 - line1X;
    // Lines are 30 twips thick and centred on their coordinate by subtracting 15.
    Line[0]->setGeometry(twipsToPixelsRect(line1X - 15, wordMiddle, 30, lineY - wordMiddle));
    Line[1]->setGeometry(twipsToPixelsRect(line1X, lineY - 15, line2Length, 30));
    const int line4Left = treeLeft + treeWidth + 120;
    Line[3]->setGeometry(twipsToPixelsRect(line4Left, lineY - 15, line2Length, 30));
    // In the 7635-wide example, Line[3] starts at 920+7635+120 = 8675 and the right vertical line
    // sits at 8675+665 = 9340.
    const int line3X = line4Left + line2Length;
    Line[2]->setGeometry(twipsToPixelsRect(line3X - 15, wordMiddle, 30, lineY - wordMiddle));
    // Word 1's left edge follows the right vertical line, at 9340−1560 = 7780 in the example, so
    // it tracks the window width while word 0 stays put.
    cmbWord[1]->move(twipsToPixels(line3X - 1560), cmbWord[1]->y());

    // The buttons keep their x and only move down to buttonTop.
    for (StyleButton *button : { cmdStart, cmdStop, cmdClose })
        button->move(button->x(), twipsToPixels(buttonTop));
    // The two bars split the tree width with a 120-twip gap. In the example, half = 3817−60 =
    // 3757, and PB2 starts at 920+3757+120 = 4797.
    const int half = treeWidth / 2 - 60;
    PB1->setGeometry(twipsToPixelsRect(treeLeft, buttonTop - 240, half, 180));
    PB2->setGeometry(twipsToPixelsRect(treeLeft + half + 120, buttonTop - 240, half, 180));

    // The borders are recomputed after cmbWord[1] has moved, so the right border follows it.
    txtBorder->setGeometry(frameRectAround(cmbWord[0]->geometry()));
    txtBorder2->setGeometry(frameRectAround(cmbWord[1]->geometry()));
    ApplyColourScheme(this, SchemeMoment::Resize);
}

void frmHierarInt::cmdStart_Click()
{
    // runSteps lets events run, so a second click could arrive mid-run; m_running turns it away.
    if (m_running)
        return;
    HierarchyStop = false;
    txtTreeKeyword->setText(cmbWord[0]->currentText() + u' ' + cmbWord[1]->currentText());
    const AppState &state = appState();
    RelatedTreeJob job(
        txtTreeKeyword->text(), RelatedTreeJob::databaseWords(state.LoadedDatabasePath, state.BlackListWords));
    // With nothing to retrieve, the controls return to their idle state and the tree is left as it
    // was.
    if (!job.hasWork()) {
        endRun();
        return;
    }
    PB1->show();
    PB2->show();
    cmdStart->setEnabled(false);
    cmdStop->setEnabled(true);
    TreeView1->clear();
    m_nodes.clear();

    // A node's parent is an index into m_nodes, so parents must arrive before their children; a
    // negative parent makes a top-level item. Level-1 nodes are shown bold and named in the title.
    job.setNodeAdded([this](int, const RelatedTreeNode &node) {
        auto *item = node.parent < 0 ? new QTreeWidgetItem(TreeView1) : new QTreeWidgetItem(m_nodes[node.parent]);
        item->setText(0, node.text);
        item->setData(0, Qt::UserRole, node.key);
        item->setIcon(0, node.parent < 0 ? research::rootPicture() : research::topicPicture());
        m_nodes.append(item);
        if (node.level == 1) {
            QFont bold = item->font(0);
            bold.setBold(true);
            item->setFont(0, bold);
            setWindowTitle(u"Adding: "_s + node.text);
        }
    });
    job.setProgress([this](const RelatedTreeProgress &p) {
        // A negative position announces a level's count. Level 1 takes it only when positive;
        // level 2 gets -1 as its maximum when the count is not positive.
        if (p.position < 0) {
            if (p.level == 1 && p.count > 0)
                PB1->setMax(qint32(p.count));
            else if (p.level == 2)
                PB2->setMax(p.count > 0 ? qint32(p.count) : -1);
            return;
        }
        // Positions count from 0, so the bars show position+1. At level-1 position 1 the tree
        // scrolls to the second node added.
        if (p.level == 1) {
            if (p.position == 1 && m_nodes.size() > 1)
                TreeView1->scrollToItem(m_nodes[1]);
            PB1->setValue(qint32(p.position + 1));
        } else {
            if (p.level == 2)
                PB2->setValue(qint32(p.position + 1));
            setWindowTitle(u"Adding: "_s + p.path.join(u" -> "_s));
        }
    });
    m_running = true;
    if (!research::runSteps(job, this, [this] { return HierarchyStop; }))
        return;
    m_running = false;
    // A close requested during the run was refused by closeEvent. The unload is queued with a zero
    // timer so it runs after this method has returned.
    if (m_closePending) {
        QTimer::singleShot(0, this, [this] { windows::unload(this); });
        return;
    }
    // A tree cut short by a read that failed is not the database's tree.
    if (!job.status()) {
        TreeView1->clear();
        m_nodes.clear();
    }
    endRun();
    // The error is shown after endRun, so the controls are already reset behind the message.
    if (!job.status())
        Message::ShowDatabaseError(job.status());
}

// Restores the idle controls and clears any stop request; the title counts the nodes added.
void frmHierarInt::endRun()
{
    PB1->hide();
    PB2->hide();
    HierarchyStop = false;
    cmdStart->setEnabled(true);
    cmdStop->setEnabled(false);
    setWindowTitle(u"Hierarchical Interrelations. "_s + QString::number(m_nodes.size()) + u" Items found."_s);
}

void frmHierarInt::cmdStop_Click()
{
    // This only raises the flag; the run sees it through the stop check passed to runSteps.
    HierarchyStop = true;
}

void frmHierarInt::cmdClose_Click()
{
    windows::unload(this);
}

void frmHierarInt::closeEvent(QCloseEvent *event)
{
    // While a run is in progress the close is refused and remembered; cmdStart_Click unloads the
    // window once runSteps returns.
    if (m_running) {
        // Closing ends the run; the window goes once it has unwound.
        HierarchyStop = true;
        m_closePending = true;
        event->ignore();
        return;
    }
    event->accept();
}

} // namespace qiv
