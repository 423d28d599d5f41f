// The report wizard's pages 1 to 5: their fields, their load steps and their commands.
#include "research/report_wizard_pages.h"

#include "controls/skin_button.h"
#include "controls/text_boxes.h"
#include "controls/twips.h"
#include "database/app_state.h"
#include "platform/vb.h"
#include "research/main_window_link.h"
#include "research/research_dialogs.h"
#include "research/window_parts.h"
#include "shell/message.h"
#include "text_engine/string_helpers.h"

#include <QDateEdit>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>

using namespace Qt::StringLiterals;

namespace qiv {

namespace {

QLabel *fieldLabel(QWidget *page, const QString &name, const QString &text, int top)
{
    QLabel *label = research::makeLabel(page, name, 2520, top, 2040, 315);
    QFont italic(u"Arial"_s);
    italic.setPointSizeF(9.75);
    italic.setItalic(true);
    label->setFont(italic);
    label->setText(text);
    return label;
}

SkinButton *pageButton(QWidget *page, const QString &name, const QString &caption, int left, int width)
{
    SkinButton *button = research::makeSkinButton(page, name, left, 4200, width, 375);
    button->setCaption(caption);
    QFont arial(u"Arial"_s);
    arial.setPointSizeF(8.25);
    button->setFont(arial);
    return button;
}

} // namespace

frmWizard1::frmWizard1(QWidget *parent)
    : ReportWizardPage(1,
        { u"The Research Wizard helps you perform the following steps in creating an research."_s,
            u"- Creating summaries from articles in instant."_s, u"- Insert Introduction and Finale."_s,
            u"- Table of contents"_s, u"- Bibliography"_s },
        parent)
{
    // Page 1's first instruction runs longer than one line, so it wraps inside a 600-twip box. The
    // remaining list lines move down to start at 1200 twips, 360 apart: the second line lands at
    // 1200, the third at 1560 and the fifth at 2280.
    instructions[0]->setWordWrap(true);
    instructions[0]->resize(instructions[0]->width(), twipsToPixels(600));
    for (qsizetype i = 1; i < instructions.size(); ++i)
        instructions[i]->move(instructions[i]->x(), twipsToPixels(1200 + int(i - 1) * 360));
}

void frmWizard1::Form_Load()
{
    loadCommon();
}

frmWizard2::frmWizard2(QWidget *parent)
    : ReportWizardPage(2, { u"Type here the general information about the research."_s }, parent)
{
    // This caption is only the starting text; FlatScrollBar1_Change rewrites it from ratio() once
    // Form_Load has set the bar.
    Label1 = fieldLabel(this, u"Label1"_s, u"Summary Ratio: 50%"_s, 1080);
    FlatScrollBar1 = new QScrollBar(Qt::Horizontal, this);
    FlatScrollBar1->setObjectName(u"FlatScrollBar1"_s);
    FlatScrollBar1->setGeometry(twipsToPixelsRect(4620, 1110, 3480, 255));
    // The range 5 to 300 makes ratio() compute value*100/300, so the lowest position (5) reports 1
    // percent, never 0.
    FlatScrollBar1->setRange(5, 300);
    FlatScrollBar1->setSingleStep(1);
    FlatScrollBar1->setPageStep(10);
    // valueChanged fires on every change, including the setValue in Form_Load, so the caption
    // follows the bar.
    connect(FlatScrollBar1, &QScrollBar::valueChanged, this, &frmWizard2::FlatScrollBar1_Change);
    addFrame(u"txtBorder"_s, FlatScrollBar1);

    fieldLabel(this, u"lblPath"_s, u"Research Path:"_s, 1680);
    txtPath = new QLineEdit(this);
    txtPath->setObjectName(u"txtPath"_s);
    txtPath->setGeometry(twipsToPixelsRect(4620, 1680, 2940, 315));
    addFrame(u"txtBorder5"_s, txtPath);
    cmdPath = research::makeSkinButton(this, u"cmdPath"_s, 7680, 1665, 420, 345);
    cmdPath->setCaption(u"..."_s);
    QFont sans(u"MS Sans Serif"_s);
    sans.setPointSizeF(8.25);
    cmdPath->setFont(sans);
    connect(cmdPath, &SkinButton::Click, this, &frmWizard2::cmdPath_Click);

    fieldLabel(this, u"lblSubject"_s, u"Research Subject:"_s, 2280);
    txtSubject = new QLineEdit(this);
    txtSubject->setObjectName(u"txtSubject"_s);
    txtSubject->setGeometry(twipsToPixelsRect(4620, 2280, 3480, 315));
    addFrame(u"txtBorder3"_s, txtSubject);

    fieldLabel(this, u"lblDate"_s, u"Research Date:"_s, 2880);
    DTPicker1 = new QDateEdit(QDate(2004, 6, 11), this);
    DTPicker1->setObjectName(u"DTPicker1"_s);
    DTPicker1->setDisplayFormat(vb::ShortDateFormat());
    DTPicker1->setCalendarPopup(true);
    DTPicker1->setGeometry(twipsToPixelsRect(4620, 2880, 1800, 315));
    addFrame(u"txtBorder4"_s, DTPicker1);
}

void frmWizard2::Form_Load()
{
    // The subject is copied from the main window when the page loads, not when it is constructed.
    txtSubject->setText(research::mainSearchText());
    // Half of the maximum 300 is 150, which ratio() turns into 50 percent, matching the label's
    // first text.
    FlatScrollBar1->setValue(FlatScrollBar1->maximum() / 2);
    loadCommon();
    // Called directly because setValue emits nothing when the value is already 150, and the
    // caption must still be refreshed.
    FlatScrollBar1_Change();
}

int frmWizard2::ratio() const
{
    // Integer division truncates: 150 gives 15000/300 = 50, and 7 gives 700/300 = 2. std::max
    // keeps the divisor at least 1.
    return FlatScrollBar1->value() * 100 / std::max(1, FlatScrollBar1->maximum());
}

void frmWizard2::FlatScrollBar1_Change()
{
    Label1->setText(u"Summary Ratio: "_s + QString::number(ratio()) + u'%');
}

void frmWizard2::cmdPath_Click()
{
    // The page may be closed while the dialog waits.
    const QPointer<frmWizard2> self(this);
    // The filter is in the "name|pattern" form that research::dialogFilter converts for the
    // desktop dialog.
    const QString name
        = research::dialogs().saveFileName(this, appState().GeneralOutputFolder, u"Rich Text Files (*.RTF)|*.RTF"_s);
    // A cancelled dialog returns an empty name, which leaves the earlier choice in both txtPath
    // and confirmedPath.
    if (self && !name.isEmpty()) {
        confirmedPath = name;
        txtPath->setText(name);
    }
}

ReportTextPage::ReportTextPage(int page, const QString &instruction, const QString &boxName, const QString &frameName,
    const QString &loadCaption, QWidget *parent)
    : ReportWizardPage(page, { instruction }, parent)
{
    // Pages 3 and 5 share this layout; the caller supplies the box and frame object names, so each
    // page keeps its own names.
    textBox = new PlainTextBox(this);
    textBox->setObjectName(boxName);
    textBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    textBox->setGeometry(twipsToPixelsRect(2520, 780, 5700, 3240));
    addFrame(frameName, textBox);
    // Both pages name this button cmdIntroLoad; only its caption differs.
    cmdIntroLoad = pageButton(this, u"cmdIntroLoad"_s, loadCaption, 2520, 1935);
    connect(cmdIntroLoad, &SkinButton::Click, this, &ReportTextPage::cmdIntroLoad_Click);
}

void ReportTextPage::cmdIntroLoad_Click()
{
    // The page may be closed while the dialog waits.
    const QPointer<ReportTextPage> self(this);
    const QString name = research::dialogs().openFileName(this, {}, u"Text Files (*.TXT)|*.txt"_s);
    // Returns silently when the page went away during the dialog or when the dialog was cancelled.
    if (!self || name.isEmpty())
        return;
    // isFile also rejects a directory. A readable file replaces the whole box rather than being
    // appended.
    if (QFileInfo(name).isFile()) {
        textBox->setPlainText(mdlStrings::ReadTextFile(name));
        return;
    }
    Message::ShowMessage(u"File not found!"_s, 7);
}

frmWizard3::frmWizard3(QWidget *parent)
    : ReportTextPage(
        3, u"Type here the Intro for the article:"_s, u"txtIntro"_s, u"txtBorder6"_s, u"Load Intro From File"_s, parent)
{
    // txtIntro is a second pointer to the base class's textBox, so both names edit the same box.
    txtIntro = textBox;
}

void frmWizard3::Form_Load()
{
    loadCommon();
}

frmWizard4::frmWizard4(QWidget *parent)
    : ReportWizardPage(4, { u"Select the articles you want to be included in the body of the research:"_s }, parent)
{
    // The instruction wraps within 420 twips so it stays clear of the list, which starts at 840.
    instructions[0]->setWordWrap(true);
    instructions[0]->resize(instructions[0]->width(), twipsToPixels(420));
    lstSol = new QListWidget(this);
    lstSol->setObjectName(u"lstSol"_s);
    lstSol->setGeometry(twipsToPixelsRect(2520, 840, 5700, 3180));
    addFrame(u"txtBorder2"_s, lstSol);
    cmdCheckAll = pageButton(this, u"cmdCheckAll"_s, u"Check All"_s, 2520, 1215);
    cmdUncheckAll = pageButton(this, u"cmdUncheckAll"_s, u"UnCheck All"_s, 3840, 1215);
    connect(cmdCheckAll, &SkinButton::Click, this, &frmWizard4::cmdCheckAll_Click);
    connect(cmdUncheckAll, &SkinButton::Click, this, &frmWizard4::cmdUncheckAll_Click);
}

void frmWizard4::Form_Load()
{
    // Each path becomes an unchecked, checkable item added after any items already in lstSol;
    // nothing here clears the list first.
    loadCommon();
    // The results as the main window lists them now; later searches leave this list as it is.
    for (const QString &path : research::mainResultPaths()) {
        auto *item = new QListWidgetItem(path, lstSol);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void frmWizard4::cmdCheckAll_Click()
{
    // Only check states change; the items and their order stay as they are.
    for (int i = 0; i < lstSol->count(); ++i)
        lstSol->item(i)->setCheckState(Qt::Checked);
}

void frmWizard4::cmdUncheckAll_Click()
{
    for (int i = 0; i < lstSol->count(); ++i)
        lstSol->item(i)->setCheckState(Qt::Unchecked);
}

frmWizard5::frmWizard5(QWidget *parent)
    : ReportTextPage(
        5, u"Type here the Finale for the article:"_s, u"txtFinale"_s, u"txtBorder7"_s, u"Load Text"_s, parent)
{
    txtFinale = textBox;
}

void frmWizard5::Form_Load()
{
    loadCommon();
}

} // namespace qiv
