// The creation wizard's window: its step list, its six panels and the buttons below them.
#include "building/frm_create.h"

#include "building/window_parts.h"
#include "controls/block_progress_bar.h"
#include "controls/style_button.h"
#include "summaries/toolbar_icons.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>

namespace qiv {

using namespace Qt::StringLiterals;

namespace {

// All six step panels share one rectangle to the right of the step list. The step labels end at
// 240 + 2880 = 3120 and the highlight at 120 + 3120 = 3240, so kPanelLeft = 3360 clears both.
// kButtonRow is the top of the bottom row of buttons.
constexpr int kPanelLeft = 3360;
constexpr int kPanelTop = 120;
constexpr int kPanelWidth = 6600;
constexpr int kPanelHeight = 5280;
constexpr int kButtonRow = 5580;

// Creates a named label with the given text. Its height defaults to 255, one line of text in these
// layouts.
QLabel *label(QWidget *parent, const QString &name, const QString &text, int left, int top, int width, int height = 255)
{
    auto *l = makeControl<QLabel>(parent, name, left, top, width, height);
    l->setText(text);
    return l;
}

// A panel's heading: the text twice, the second a shade behind the first.
std::pair<QLabel *, QLabel *> heading(QWidget *panel, const QString &front, const QString &back, const QString &text)
{
    // The shadow is created first and sits 15 units right and down (255 against 240). Because the
    // front label is created later, it stacks above the shadow. Both labels get a bold font at 1.4
    // times their size. Only the shadow is greyed. The pair returns front first, matching the
    // callers' order in std::tie.
    QLabel *shadow = label(panel, back, text, 255, 255, 5880, 420);
    QLabel *top = label(panel, front, text, 240, 240, 5880, 420);
    for (QLabel *l : { shadow, top }) {
        QFont font = l->font();
        font.setBold(true);
        font.setPointSizeF(font.pointSizeF() * 1.4);
        l->setFont(font);
    }
    QPalette grey = shadow->palette();
    grey.setColor(QPalette::WindowText, QColor(160, 160, 160));
    shadow->setPalette(grey);
    return { top, shadow };
}

// A progress step's panel: heading, bar, percentage, and its Stop button.
BlockProgressBar *progressPanel(QWidget *panel, const QString &barName, const QString &percentName, QLabel **percent)
{
    // Only the bar (top 1320) and the percentage label below it (top 1800) are made here. The
    // label is returned through percent. The callers add the heading, and for steps 3 and 4 a Stop
    // button.
    auto *bar = makeControl<BlockProgressBar>(panel, barName, 240, 1320, 5880, 375);
    *percent = label(panel, percentName, QString(), 240, 1800, 5880);
    return bar;
}

} // namespace

// buildLayout must run first, because buildPanels fills the step panels that buildLayout creates.
frmCreate::frmCreate(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(u"frmCreate"_s);
    setWindowTitle(u"Create New Database"_s);
    setFixedSize(twipsToPixelsSize(10080, 6120));
    buildLayout();
    buildPanels();
}

frmCreate::~frmCreate() = default;

// imgSelected is a strip filled with the palette's highlight colours. lblSelectedItem is its
// child, so the strip's text uses the highlighted text colour.
void frmCreate::buildLayout()
{
    imgSelected = makeControl<QLabel>(this, u"imgSelected"_s, 120, 0, 3120, 480);
    imgSelected->setAutoFillBackground(true);
    QPalette highlight = imgSelected->palette();
    highlight.setColor(QPalette::Window, palette().color(QPalette::Highlight));
    highlight.setColor(QPalette::WindowText, palette().color(QPalette::HighlightedText));
    imgSelected->setPalette(highlight);
    lblSelectedItem = label(imgSelected, u"lblSelectedItem"_s, QString(), 120, 90, 2880, 300);
    const QStringList steps { u"Step 1:    Database Settings"_s, u"Step 2:    Documents"_s, u"Step 3:    Creating..."_s,
        u"Step 4:    Creating Categories..."_s, u"Step 5:    Documents Categories"_s, u"Step 6:    Finished."_s };
    // All six step labels share the name "lblStep" and are told apart by the "Index" property.
    // They are spaced 540 apart: step 1 (i = 0) is at 570, and step 6 (i = 5) is at 570 + 5 × 540
    // = 3270.
    for (int i = 0; i < 6; ++i) {
        lblStep[i] = label(this, u"lblStep"_s, steps[i], 240, 570 + i * 540, 2880, 300);
        lblStep[i]->setProperty("Index", i);
    }
    // The step labels were created after the highlight and so sit above it. raise puts the
    // highlight back on top of them.
    imgSelected->raise();

    // The panels are likewise all named "picStepControls" with an "Index" property. Each starts
    // hidden.
    for (int i = 0; i < 6; ++i) {
        picStepControls[i]
            = makeControl<QLabel>(this, u"picStepControls"_s, kPanelLeft, kPanelTop, kPanelWidth, kPanelHeight);
        picStepControls[i]->setProperty("Index", i);
        picStepControls[i]->setFrameShape(QFrame::StyledPanel);
        picStepControls[i]->hide();
    }

    picHelp = makeControl<QLabel>(this, u"picHelp"_s, 120, kButtonRow, 375, 375);
    // When the theme has no "help-browser" icon, the toolbar icon falls back to the character '?'.
    picHelp->setPixmap(summaries::toolbarIcon(u"help-browser"_s, u'?').pixmap(20, 20));
    lblHelp = label(this, u"lblHelp"_s, u"Help"_s, 570, kButtonRow + 60, 1200);
    cmdBack = makeCaptionButton(this, u"cmdBack"_s, u"Back"_s, 5400, kButtonRow, 1440);
    cmdNext = makeCaptionButton(this, u"cmdNext"_s, u"Next"_s, 6960, kButtonRow, 1440);
    cmdClose = makeCaptionButton(this, u"cmdClose"_s, u"Close"_s, 8520, kButtonRow, 1440);
    // The work list is never shown. It only holds the expanded document paths that CreateDatabase
    // reads back.
    File1 = makeControl<QListWidget>(this, u"File1"_s, 0, 0, 15, 15);
    File1->hide();

    connect(cmdBack, &StyleButton::Click, this, [this] { cmdBack_Click(); });
    connect(cmdNext, &StyleButton::Click, this, [this] { cmdNext_Click(); });
    connect(cmdClose, &StyleButton::Click, this, [this] { cmdClose_Click(); });
}

// The panels are filled in step order. Step 5 gets a heading and progress bar but no Stop button,
// and step 6 gets the report.
void frmCreate::buildPanels()
{
    QLabel *p = picStepControls[0];
    std::tie(Label4, Label8) = heading(p, u"Label4"_s, u"Label8"_s, u"Database Settings"_s);
    Label1 = label(p, u"Label1"_s, u"Database Name:"_s, 240, 1080, 5880);
    txtName = makeControl<QLineEdit>(p, u"txtName"_s, 240, 1350, 5880, 315);
    Label2 = label(p, u"Label2"_s, u"Database Path:"_s, 240, 1860, 5880);
    txtDataPath = makeControl<QLineEdit>(p, u"txtDataPath"_s, 240, 2130, 5400, 315);
    // The browse button has no caption and shows only an icon, with '.' as the icon's fallback
    // character.
    cmdBrowsePath = makeCaptionButton(p, u"cmdBrowsePath"_s, QString(), 5700, 2100, 420);
    cmdBrowsePath->setIcon(summaries::toolbarIcon(u"document-save-as"_s, u'.'));
    chkOpenNow = makeControl<QCheckBox>(p, u"chkOpenNow"_s, 240, 2880, 300, 255);
    lblOpenAfter = label(p, u"lblOpenAfter"_s, u"Open the database after finishing."_s, 600, 2880, 5400);
    chkShutdown = makeControl<QCheckBox>(p, u"chkShutdown"_s, 240, 3300, 300, 255);
    lblShutdown = label(p, u"lblShutdown"_s, u"Shutdown computer after finishing."_s, 600, 3300, 5400);
    // This window's eventFilter receives the events of the labels beside the two check boxes, so
    // they can act as clickable captions.
    for (QLabel *clickable : { lblOpenAfter, lblShutdown }) {
        clickable->setCursor(Qt::PointingHandCursor);
        clickable->installEventFilter(this);
    }
    connect(txtName, &QLineEdit::textChanged, this, [this] { txtName_Change(); });
    connect(txtDataPath, &QLineEdit::textChanged, this, [this] { txtDataPath_Change(); });
    connect(cmdBrowsePath, &StyleButton::Click, this, [this] { cmdBrowsePath_Click(); });

    p = picStepControls[1];
    cmdDocuments = makeCaptionButton(p, u"cmdDocuments"_s, u"Documents"_s, 120, 120, 6360);
    lstDocs = makeControl<QTreeWidget>(p, u"lstDocs"_s, 120, 600, 4500, 4560);
    lstDocs->setColumnCount(1);
    lstDocs->setHeaderHidden(true);
    lstDocs->setRootIsDecorated(false);
    cmdAddFile = makeCaptionButton(p, u"cmdAddFile"_s, u"Add File"_s, 4740, 600, 1740);
    cmdAddFolder = makeCaptionButton(p, u"cmdAddFolder"_s, u"   Add Folder"_s, 4740, 1080, 1740);
    cmdRemove = makeCaptionButton(p, u"cmdRemove"_s, u"Remove Selected"_s, 4740, 1560, 1740);
    cmdPatterns = makeCaptionButton(p, u"cmdPatterns"_s, u"File Patterns"_s, 4740, 2040, 1740);
    connect(cmdAddFile, &StyleButton::Click, this, [this] { cmdAddFile_Click(); });
    connect(cmdAddFolder, &StyleButton::Click, this, [this] { cmdAddFolder_Click(); });
    connect(cmdRemove, &StyleButton::Click, this, [this] { cmdRemove_Click(); });
    connect(cmdPatterns, &StyleButton::Click, this, [this] { cmdPatterns_Click(); });

    // Steps 3 and 4 each get their own Stop button, wired to separate handlers.
    p = picStepControls[2];
    std::tie(Label5, Label6) = heading(p, u"Label5"_s, u"Label6"_s, u"Please wait, database is created..."_s);
    ProgressDatabase = progressPanel(p, u"ProgressDatabase"_s, u"lblDatabasePercent"_s, &lblDatabasePercent);
    cmdStop = makeCaptionButton(p, u"cmdStop"_s, u"Stop"_s, 4920, 2400, 1440);
    connect(cmdStop, &StyleButton::Click, this, [this] { cmdStop_Click(); });

    p = picStepControls[3];
    std::tie(Label9, Label10) = heading(p, u"Label9"_s, u"Label10"_s, u"Please wait, categories are created..."_s);
    ProgressCategories = progressPanel(p, u"ProgressCategories"_s, u"lblCategoriesPercent"_s, &lblCategoriesPercent);
    cmdStop2 = makeCaptionButton(p, u"cmdStop2"_s, u"Stop"_s, 4920, 2400, 1440);
    connect(cmdStop2, &StyleButton::Click, this, [this] { cmdStop2_Click(); });

    p = picStepControls[4];
    std::tie(Label12, Label13)
        = heading(p, u"Label12"_s, u"Label13"_s, u"Please wait, documents are being categorized..."_s);
    ProgressDocCats = progressPanel(p, u"ProgressDocCats"_s, u"lblCategorizingDocs"_s, &lblCategorizingDocs);

    p = picStepControls[5];
    std::tie(Label3, Label7) = heading(p, u"Label3"_s, u"Label7"_s, u"Database completed successfully!"_s);
    const QStringList headings { u"Database Name:"_s, u"Database Path:"_s, u"Files:"_s, u"Directories:"_s,
        u"Total Documents:"_s, u"Database Size:"_s, u"Started At:"_s, u"Finished At:"_s };
    const QStringList values { u"lblRepName"_s, u"lblRepPath"_s, u"lblRepFiles"_s, u"lblRepDirs"_s,
        u"lblRepTotalDocs"_s, u"lblRepSize"_s, u"lblRepStarted"_s, u"lblRepFinished"_s };
    // The value labels are collected here, then copied in order into the named members below.
    std::array<QLabel *, 8> shown {};
    for (int i = 0; i < 8; ++i) {
        // The path may take two lines.
        const int top = 1080 + i * 420 + (i >= 2 ? 240 : 0);
        // The first heading is named "lblrep1" in lower case; the rest are "lblRep2" to "lblRep8".
        lblRep[i] = label(p, i == 0 ? u"lblrep1"_s : u"lblRep"_s + QString::number(i + 1), headings[i], 240, top, 2160);
        shown[i] = label(p, values[i], QString(), 2520, top, 3840, i == 1 ? 495 : 255);
        // Values are top-aligned and can be selected with the mouse, so the report's text can be
        // copied.
        shown[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        shown[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    lblRepName = shown[0];
    lblRepPath = shown[1];
    lblRepFiles = shown[2];
    lblRepDirs = shown[3];
    lblRepTotalDocs = shown[4];
    lblRepSize = shown[5];
    lblRepStarted = shown[6];
    lblRepFinished = shown[7];
    // Word wrap lets a long path use the path row's second line.
    lblRepPath->setWordWrap(true);
}

} // namespace qiv
