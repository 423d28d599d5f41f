// The research wizard's controls at their places: the step list, the four panels and the navigation buttons.
#include "research/frm_tree.h"

#include "controls/block_progress_bar.h"
#include "controls/style_button.h"
#include "controls/twips.h"
#include "research/window_parts.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTextEdit>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace qiv {

using research::makeLabel;
using research::makeShadow;
using research::makeStyleButton;

namespace {

// Bold Tahoma at the given point size, shared by all panel headings.
QFont headingFont(qreal points)
{
    QFont font(u"Tahoma"_s);
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

// The heading is placed at the panel's fixed top-left place, and its shadow is created by
// makeShadow and returned through the out pointer. For example, the tree panel passes a height of
// 285 and gets a 9-point font, while the other panels pass 375 and get 12 points.
QLabel *heading(QWidget *panel, const QString &name, const QString &shadowName, int height, QLabel **shadow)
{
    QLabel *label = makeLabel(panel, name, 240, 120, 6240, height);
    // The tree's instruction is a long line; the other headings are titles.
    label->setFont(headingFont(height < 375 ? 9 : 12));
    *shadow = makeShadow(panel, shadowName, label);
    return label;
}

// Values sit at 2760 twips, to the right of the row labels, which run from 240 to 2640. Each value
// uses a bold copy of its label's font.
QLabel *valueLabel(QWidget *panel, const QString &name, int top)
{
    QLabel *label = makeLabel(panel, name, 2760, top, 3840, 285);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

} // namespace

// The window has a fixed size of 10200 by 6300 twips, converted to pixels. Step labels are 600
// twips apart from 600, so step 1 is at 600 and step 4 at 2400. The placeholder English captions
// are replaced by setCaptions when the window loads.
frmTree::frmTree(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(u"frmTree"_s);
    setWindowTitle(u"Create Research Wizard"_s);
    setFixedSize(twipsToPixelsSize(10200, 6300));

    picSteps = makeLabel(this, u"picSteps"_s, 120, 120, 3000, 5280);
    picSteps->setFrameShape(QFrame::StyledPanel);
    for (int i = 0; i < 4; ++i)
        lblStep[i] = makeLabel(picSteps, u"lblStep_%1"_s.arg(i), 120, 600 + i * 600, 2760, 375);
    // The highlight covers the current step's label and repeats its caption.
    imgSelected = makeLabel(picSteps, u"imgSelected"_s, 110, 560, 2820, 455);
    imgSelected->setFrameShape(QFrame::Panel);
    imgSelected->setFrameShadow(QFrame::Raised);
    imgSelected->setAutoFillBackground(true);
    QPalette highlight = imgSelected->palette();
    highlight.setColor(QPalette::Window, QColor(255, 255, 225));
    imgSelected->setPalette(highlight);
    lblSelectedItem = makeLabel(picSteps, u"lblSelectedItem"_s, 120, 580, 2760, 375);
    QFont selected = lblSelectedItem->font();
    selected.setBold(true);
    lblSelectedItem->setFont(selected);

    // All four panels share one rectangle to the right of the step list and start hidden. Because
    // they are built in step order, index step minus 1 is the panel that SetStep shows.
    for (int i = 0; i < 4; ++i) {
        picStepControls[i] = makeLabel(this, u"picStepControls_%1"_s.arg(i), 3240, 120, 6840, 5280);
        picStepControls[i]->hide();
    }
    buildSettingsPanel(picStepControls[0]);
    buildTreePanel(picStepControls[1]);
    buildCreatingPanel(picStepControls[2]);
    buildFinishedPanel(picStepControls[3]);

    cmdBack = makeStyleButton(this, u"cmdBack"_s, 5880, 5610, 1215, 375);
    cmdBack->setCaption(u"Back"_s);
    cmdNext = makeStyleButton(this, u"cmdNext"_s, 7200, 5610, 1215, 375);
    cmdNext->setCaption(u"Next"_s);
    cmdClose = makeStyleButton(this, u"cmdClose"_s, 8760, 5610, 1215, 375);
    cmdClose->setCaption(u"Close"_s);
    connect(cmdBack, &StyleButton::Click, this, &frmTree::cmdBack_Click);
    connect(cmdNext, &StyleButton::Click, this, &frmTree::cmdNext_Click);
    connect(cmdClose, &StyleButton::Click, this, &frmTree::cmdClose_Click);

    // The hidden editor holds the research document, which cmdNext_Click copies into the research
    // editor.
    rctWork = new QTextEdit(this);
    rctWork->setObjectName(u"rctWork"_s);
    rctWork->hide();
}

// The font field is read-only and changes only through cmdFont. The ratio bar runs from 10 to 100,
// and CreateResearch turns its value into a whole percentage of the maximum: 35 gives 35 × 100 /
// 100 = 35.
void frmTree::buildSettingsPanel(QLabel *panel)
{
    Label4 = heading(panel, u"Label4"_s, u"Label8"_s, 375, &Label8);
    Label1 = makeLabel(panel, u"Label1"_s, 240, 840, 3000, 285);
    txtSubject = new QLineEdit(panel);
    txtSubject->setObjectName(u"txtSubject"_s);
    txtSubject->setGeometry(twipsToPixelsRect(240, 1140, 6240, 315));
    connect(txtSubject, &QLineEdit::textChanged, this, &frmTree::txtSubject_Change);

    Label2 = makeLabel(panel, u"Label2"_s, 240, 1680, 3000, 285);
    txtFont = new QLineEdit(panel);
    txtFont->setObjectName(u"txtFont"_s);
    txtFont->setReadOnly(true);
    txtFont->setGeometry(twipsToPixelsRect(240, 1980, 5700, 315));
    cmdFont = makeStyleButton(panel, u"cmdFont"_s, 6000, 1965, 480, 345);
    cmdFont->setIcon(QIcon::fromTheme(
        u"preferences-desktop-font"_s, QApplication::style()->standardIcon(QStyle::SP_FileDialogDetailedView)));
    connect(cmdFont, &StyleButton::Click, this, &frmTree::cmdFont_Click);

    Label3 = makeLabel(panel, u"Label3"_s, 240, 2520, 3000, 285);
    FlatScrollBar1 = new QScrollBar(Qt::Horizontal, panel);
    FlatScrollBar1->setObjectName(u"FlatScrollBar1"_s);
    FlatScrollBar1->setGeometry(twipsToPixelsRect(240, 2820, 6240, 255));
    FlatScrollBar1->setRange(10, 100);
    FlatScrollBar1->setSingleStep(1);
    FlatScrollBar1->setPageStep(5);
    FlatScrollBar1->setValue(10);
    connect(FlatScrollBar1, &QScrollBar::valueChanged, this, &frmTree::FlatScrollBar1_Change);

    chkConnect = new QCheckBox(panel);
    chkConnect->setObjectName(u"chkConnect"_s);
    chkConnect->setGeometry(twipsToPixelsRect(240, 3360, 255, 255));
    lblConnect = makeLabel(panel, u"lblConnect"_s, 540, 3345, 5000, 285);
    lblConnect->setText(u"Connect small chapters together."_s);
    // The event filter lets a click on the text toggle the checkbox, through eventFilter.
    lblConnect->installEventFilter(this);
}

// itemChanged fires for every item change, including the text and check state set while nodes are
// added. m_settingChecks screens out those changes from code, so only a check by the user ticks
// the node's ancestors.
void frmTree::buildTreePanel(QLabel *panel)
{
    Label7 = heading(panel, u"Label7"_s, u"Label10"_s, 285, &Label10);
    TreeView1 = new QTreeWidget(panel);
    TreeView1->setObjectName(u"TreeView1"_s);
    TreeView1->setGeometry(twipsToPixelsRect(240, 480, 6360, 4200));
    TreeView1->setHeaderHidden(true);
    TreeView1->setColumnCount(1);
    connect(TreeView1, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item) {
        if (!m_settingChecks)
            TreeView1_NodeCheck(item);
    });
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this] { TreeView1_Click(); });

    cmdCheckAll = makeStyleButton(panel, u"cmdCheckAll"_s, 240, 4800, 1455, 375);
    cmdUncheck = makeStyleButton(panel, u"cmdUncheck"_s, 1800, 4800, 1455, 375);
    cmdStop = makeStyleButton(panel, u"cmdStop"_s, 5145, 4800, 1455, 375);
    connect(cmdCheckAll, &StyleButton::Click, this, &frmTree::cmdCheckAll_Click);
    connect(cmdUncheck, &StyleButton::Click, this, &frmTree::cmdUncheck_Click);
    connect(cmdStop, &StyleButton::Click, this, &frmTree::cmdStop_Click);
}

// The progress bar and the percentage line are updated by CreateResearch; the starting text is
// replaced as the build reports its progress.
void frmTree::buildCreatingPanel(QLabel *panel)
{
    Label9 = heading(panel, u"Label9"_s, u"Label12"_s, 375, &Label12);
    PB1 = new BlockProgressBar(panel);
    PB1->setObjectName(u"PB1"_s);
    PB1->setGeometry(twipsToPixelsRect(240, 2400, 6360, 300));
    lblResearch = makeLabel(panel, u"lblResearch"_s, 240, 2820, 6360, 285);
    lblResearch->setText(u"10% completed."_s);
}

// Row r and its value share the top 840 + r × 420 twips, so row 2 and the research size both sit
// at 1680. The shadowed note sits near the panel's bottom.
void frmTree::buildFinishedPanel(QLabel *panel)
{
    Label6 = heading(panel, u"Label6"_s, u"Label11"_s, 375, &Label11);
    const auto row
        = [panel](const QString &name, int r) { return makeLabel(panel, name, 240, 840 + r * 420, 2400, 285); };
    lblrep1 = row(u"lblrep1"_s, 0);
    lblRepMainSubject = valueLabel(panel, u"lblRepMainSubject"_s, 840);
    Label5 = row(u"Label5"_s, 1);
    lblRepRelated = valueLabel(panel, u"lblRepRelated"_s, 1260);
    Label13 = row(u"Label13"_s, 2);
    lblRepResearchSize = valueLabel(panel, u"lblRepResearchSize"_s, 1680);
    lblRep7 = row(u"lblRep7"_s, 3);
    lblRepStarted = valueLabel(panel, u"lblRepStarted"_s, 2100);
    lblRep8 = row(u"lblRep8"_s, 4);
    lblRepFinished = valueLabel(panel, u"lblRepFinished"_s, 2520);
    Label14 = makeLabel(panel, u"Label14"_s, 240, 4200, 6240, 285);
    Label15 = makeShadow(panel, u"Label15"_s, Label14);
}

} // namespace qiv
