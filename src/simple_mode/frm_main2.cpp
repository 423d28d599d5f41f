// The simple search window: its controls in their designed places, its load, and its close.
#include "simple_mode/frm_main2.h"

#include "controls/style_button.h"
#include "controls/twips.h"
#include "controls/typed_text_box.h"
#include "database/app_state.h"
#include "maintenance/frm_category.h"
#include "search/article_topics.h"
#include "search/result_list_view.h"
#include "shell/program_end.h"
#include "simple_mode/modal_dialog.h"
#include "simple_mode/page_parts.h"
#include "simple_mode/simple_navigation.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include <functional>

using namespace Qt::StringLiterals;

namespace qiv {

namespace {

// Sets the name and the twips geometry and returns the same typed pointer, so callers keep the
// concrete widget type.
template <typename W> W *place(W *widget, const QString &name, int left, int top, int width, int height)
{
    widget->setObjectName(name);
    widget->setGeometry(twipsToPixelsRect(left, top, width, height));
    return widget;
}

QLabel *label(QWidget *parent, const QString &name, int left, int top, int width, int height, const QString &text)
{
    return place(new QLabel(text, parent), name, left, top, width, height);
}

// Every button in this window goes through here, so all of them get the same caption alignment.
StyleButton *button(QWidget *parent, const QString &name, int left, int top, int width, int height, const QString &text)
{
    auto *b = place(new StyleButton(text, parent), name, left, top, width, height);
    b->setCaptionAlign(0);
    return b;
}

// All info boxes share left 1080 and size 3840×285; only the top differs. They are read-only, so
// the user can select the text but not change it.
QLineEdit *infoBox(QWidget *parent, const QString &name, int top)
{
    auto *box = place(new QLineEdit(parent), name, 1080, top, 3840, 285);
    box->setReadOnly(true);
    return box;
}

} // namespace

frmMain2::frmMain2(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(u"frmMain2"_s);
    setWindowTitle(u"Search Database"_s);
    setFont(QFont(u"MS Sans Serif"_s, 8));
    resize(twipsToPixelsSize(15360, 10920));
    // Creation comes before the connections below, which need the control pointers to be set.
    createControls();
    createInfoFrame();
    anchorControls();

    connect(cmdSearch, &StyleButton::Click, this, &frmMain2::cmdSearch_Click);
    connect(cmdFilters, &StyleButton::Click, this, &frmMain2::cmdFilters_Click);
    connect(cmdResLimit, &StyleButton::Click, this, &frmMain2::cmdResLimit_Click);
    // Enter in the query box searches, as the Search button does.
    connect(cmbSearch->lineEdit(), &QLineEdit::returnPressed, this, &frmMain2::cmdSearch_Click);
    // A row's pane may wait on a conversion, during which the window can go:
    // it fills once the list's own mouse or key handler has returned.
    connect(ListView1, &QTreeWidget::itemClicked, this, &frmMain2::ListView1_ItemClick, Qt::QueuedConnection);
    // A double click is handled at once, unlike the queued single click.
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, &frmMain2::ListView1_DblClick);
}

void frmMain2::createControls()
{
    fraSearch = place(new QGroupBox(u"Search Options"_s, this), u"fraSearch"_s, 120, 60, 15060, 900);
    Label1 = label(fraSearch, u"Label1"_s, 240, 390, 1080, 285, u"Search for"_s);
    cmbSearch = place(new QComboBox(fraSearch), u"cmbSearch"_s, 1320, 330, 6600, 315);
    makeTypedTextBox(cmbSearch);
    // The list collects what was searched, in order, repeats included; the
    // search adds each query itself.
    cmbSearch->setInsertPolicy(QComboBox::NoInsert);
    cmbSearch->setDuplicatesEnabled(true);
    cmdSearch = button(fraSearch, u"cmdSearch"_s, 8160, 270, 1560, 435, u"&Search"_s);
    cmdFilters = button(fraSearch, u"cmdFilters"_s, 9840, 270, 1560, 435, u"&Filters"_s);
    cmdResLimit = button(fraSearch, u"cmdResLimit"_s, 11520, 270, 1800, 435, u"&Results Limit"_s);
    Picture1 = simple::makePicture(fraSearch, u"Picture1"_s, { 14280, 180, 600, 600 }, u"search"_s);

    sep1 = place(new QFrame(this), u"sep1"_s, 120, 1080, 15060, 30);
    sep1->setFrameShape(QFrame::HLine);
    sep1->setFrameShadow(QFrame::Sunken);

    // Keyboard row changes reach the same pane fill as clicks, queued for the same reason.
    auto *results = new search::ResultListView(this);
    results->rowKeyed = [this] { QMetaObject::invokeMethod(this, &frmMain2::ListView1_ItemClick, Qt::QueuedConnection); };
    ListView1 = place(results, u"ListView1"_s, 120, 1200, 9840, 6600);
    ListView1->setColumnCount(4);
    ListView1->setHeaderLabels({ u"Article"_s, u"Source"_s, u"Category"_s, u"Date"_s });
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setSortingEnabled(false);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setIconSize(QSize(16, 16));
    ListView1->header()->setStretchLastSection(true);
    // Only three widths are set; the Date column takes what is left, because the last section
    // stretches.
    for (const auto &[column, width] : { std::pair { 0, 4800 }, { 1, 1680 }, { 2, 1680 } })
        ListView1->setColumnWidth(column, twipsToPixels(width));

    fraStructure = place(new QGroupBox(u"Document Structure"_s, this), u"fraStructure"_s, 10080, 1140, 5100, 6660);
    TVArticle = place(new QTreeWidget(fraStructure), u"TVArticle"_s, 120, 300, 4860, 6240);
    TVArticle->setHeaderHidden(true);
    TVArticle->setToolTip(u"Double Click To Summarize"_s);

    lblTopicsTitle = label(this, u"lblTopicsTitle"_s, 120, 7920, 1200, 285, u"Topics:"_s);
    QFont bold = lblTopicsTitle->font();
    bold.setBold(true);
    lblTopicsTitle->setFont(bold);
    // The twenty topic labels form 5 columns by 4 rows. For example, k = 7 gives column 2 and row
    // 1: left 120 + 2×1968 = 4056, top 8250 + 330 = 8580. All of them share one name, and the
    // Index property tells them apart.
    for (int k = 0; k < int(lblTopics.size()); ++k) {
        lblTopics[k] = label(this, u"lblTopics"_s, 120 + (k % 5) * 1968, 8250 + (k / 5) * 330, 1920, 285, {});
        lblTopics[k]->setProperty("Index", k);
        lblTopics[k]->setFont(bold);
    }
}

void frmMain2::createInfoFrame()
{
    fraInfo = place(new QGroupBox(u"       Document Info"_s, this), u"fraInfo"_s, 10080, 7860, 5100, 2760);
    const QStringList captions { u"Name"_s, u"Size"_s, u"Source"_s, u"Category"_s, u"Date"_s };
    // Caption i sits at top 330 + 330i (330, 660, … 1650). Its box is 30 twips higher, at 300,
    // 630, and so on.
    for (int i = 0; i < captions.size(); ++i)
        label(fraInfo, u"lblInfoCaption"_s + QString::number(i), 120, 330 + i * 330, 900, 285, captions[i]);
    lblDocName = infoBox(fraInfo, u"lblDocName"_s, 300);
    lblDocSize = infoBox(fraInfo, u"lblDocSize"_s, 630);
    lblDocSource = infoBox(fraInfo, u"lblDocSource"_s, 960);
    lblDocCat = infoBox(fraInfo, u"lblDocCat"_s, 1290);
    lblDocDate = infoBox(fraInfo, u"lblDocDate"_s, 1620);
    // It shares the Date row's place and stays hidden.
    lblDocID = infoBox(fraInfo, u"lblDocID"_s, 1620);
    lblDocID->hide();
    cmdViewInfo = button(fraInfo, u"cmdViewInfo"_s, 120, 2100, 1200, 375, u"View..."_s);
    cmdEditInfo = button(fraInfo, u"cmdEditInfo"_s, 1440, 2100, 1200, 375, u"Edit..."_s);
    // The grey copy is offset 15 twips down and right from the navy one. Because lblSummary is
    // created later, it stacks above and the grey reads as its shadow.
    Label10 = label(fraInfo, u"Label10"_s, 2895, 2175, 2040, 285, u"Click here for summary"_s);
    Label10->setStyleSheet(u"color: gray"_s);
    lblSummary = label(fraInfo, u"lblSummary"_s, 2880, 2160, 2040, 285, u"Click here for summary"_s);
    lblSummary->setStyleSheet(u"color: navy"_s);
}

void frmMain2::Form_Load()
{
    // The search guard is shared with the main window's search, so a flag left set elsewhere is
    // reset here.
    appState().SearchEntered = false;
    setWindowState(windowState() | Qt::WindowMaximized);
    // This clears the info boxes, whose names all start with "lbl". It runs only on load; a window
    // hidden by its close keeps its contents.
    for (QLineEdit *box : findChildren<QLineEdit *>())
        if (box->objectName().startsWith(u"lbl"))
            box->clear();
    for (QLabel *topic : lblTopics)
        topic->clear();
    simple::installTaskPageShower();
}

void frmMain2::cmdFilters_Click()
{
    simple::showModal<frmCategory>();
}

// Both statics simply forward to the search helpers of the same name.
int frmMain2::GetLevel(const QString &text)
{
    return search::GetLevel(text);
}

QString frmMain2::GetRideOfLevel(const QString &text)
{
    return search::GetRideOfLevel(text);
}

void frmMain2::closeEvent(QCloseEvent *event)
{
    // At program end the close is accepted, so the window can be deleted with the rest.
    if (program::ending()) {
        event->accept();
        return;
    }
    // The window stays loaded with its history, rows and pane; it steps
    // aside once the registry has seen the refused close.
    event->ignore();
    // The task page is shown before this window hides, so the screen is never left empty. The
    // queued hide runs only after this handler and its caller have returned.
    simple::showTaskPage();
    QMetaObject::invokeMethod(this, &QWidget::hide, Qt::QueuedConnection);
}

} // namespace qiv
