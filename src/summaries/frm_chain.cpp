// The chain view: its list of results with ticks, the level slider and the summary command.
#include "summaries/frm_chain.h"

#include "controls/path_column.h"
#include "controls/colour_scheme_block.h"
#include "controls/mod_balloon.h"
#include "controls/placed_control.h"
#include "controls/slider_change.h"
#include "controls/style_button.h"
#include "controls/twips.h"
#include "database/app_state.h"
#include "platform/vb.h"
#include "search/result_items.h"
#include "search/result_order.h"
#include "shell/window_registry.h"
#include "summaries/frm_summary.h"
#include "summaries/main_window_links.h"
#include "summaries/toolbar_icons.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QSlider>
#include <QTreeWidget>

#include <cmath>

namespace qiv {

using namespace Qt::StringLiterals;

namespace {

// The window's starting size in twips; the constructor converts it to pixels once, and Form_Resize
// then lays the controls out against whatever size the window has.
constexpr int kWidthTwips = 7200;
constexpr int kHeightTwips = 5400;

// The outer size the layout is measured in, as the window was designed.
QSize outerTwips(const QWidget *window)
{
    // Form_Resize takes every offset and size from this width and height, in twips, so the layout
    // follows the scheme's idea of the outer size rather than the raw client pixels.
    return schemeOuterSizeTwips(window);
}

} // namespace

// The controls are placed at their designed twip positions with English captions; Form_Load later
// replaces the captions with the interface language's texts and Form_Resize moves them to fit.
frmChain::frmChain(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(u"frmChain"_s);
    setWindowTitle(u"Chain Summary"_s);
    resize(twipsToPixelsSize(kWidthTwips, kHeightTwips));

    // Both frames are disabled buttons that take no part in input; Form_Resize keeps this one
    // around the slider and txtBorder2 around the list.
    txtBorder = new StyleButton(QString(), this);
    txtBorder->setObjectName(u"txtBorder"_s);
    txtBorder->setEnabled(false);
    txtBorder2 = new StyleButton(QString(), this);
    txtBorder2->setObjectName(u"txtBorder2"_s);
    txtBorder2->setEnabled(false);

    Label1 = new QLabel(u"Summary Ratio: 16%"_s, this);
    Label1->setObjectName(u"Label1"_s);
    Label1->setGeometry(twipsToPixelsRect(300, 240, 2000, 255));
    FlatScrollBar1 = new QSlider(Qt::Horizontal, this);
    FlatScrollBar1->setObjectName(u"FlatScrollBar1"_s);
    // A 0 to 100 range, so Form_Load's starting value of maximum / 20 comes to 5, shown as 5%.
    FlatScrollBar1->setRange(0, 100);
    FlatScrollBar1->setGeometry(twipsToPixelsRect(2400, 240, 3255, 255));
    Label2 = new QLabel(u"Select the files you want to be included in the summary:"_s, this);
    Label2->setObjectName(u"Label2"_s);
    Label2->setGeometry(twipsToPixelsRect(300, 720, 6600, 255));
    lstSol = new QTreeWidget(this);
    lstSol->setObjectName(u"lstSol"_s);
    lstSol->setRootIsDecorated(false);
    lstSol->setHeaderLabels({ u"Article"_s, u"Source"_s, u"Category"_s, u"Date"_s });
    showPathsInColumn(lstSol, 0);
    // Clickable headers emit sectionClicked, which reaches lstSol_ColumnClick with the zero-based
    // section.
    lstSol->header()->setSectionsClickable(true);
    lstSol->setGeometry(twipsToPixelsRect(300, 1020, 6600, 2900));

    // The four buttons share one row; Form_Resize keeps their x positions and moves them all to
    // just below the list.
    cmdSummary = makeCaptionButton(this, u"cmdSummary"_s, u"Summary"_s, 300, 4020, 1200);
    cmdCheck = makeCaptionButton(this, u"cmdCheck"_s, u"Check All"_s, 1600, 4020, 1200);
    cmdUncheck = makeCaptionButton(this, u"cmdUncheck"_s, u"UnCheck All"_s, 2900, 4020, 1200);
    cmdClose = makeCaptionButton(this, u"cmdClose"_s, u"Close"_s, 4200, 4020, 1200);
    picHelp = new QLabel(this);
    picHelp->setObjectName(u"picHelp"_s);
    picHelp->setPixmap(summaries::toolbarIcon(u"help-browser"_s, u'?').pixmap(20, 20));
    picHelp->setGeometry(twipsToPixelsRect(6300, 4020, 375, 375));
    lblHelp = new QLabel(u"Help"_s, this);
    lblHelp->setObjectName(u"lblHelp"_s);
    lblHelp->setGeometry(twipsToPixelsRect(5600, 4080, 660, 255));
    lblHelp->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    connect(cmdSummary, &StyleButton::Click, this, [this] { cmdSummary_Click(); });
    connect(cmdCheck, &StyleButton::Click, this, [this] { cmdCheck_Click(); });
    connect(cmdUncheck, &StyleButton::Click, this, [this] { cmdUncheck_Click(); });
    connect(cmdClose, &StyleButton::Click, this, [this] { cmdClose_Click(); });
    connectValueChange(FlatScrollBar1, this, [this] { FlatScrollBar1_Change(); });
    connect(lstSol->header(), &QHeaderView::sectionClicked, this, [this](int section) { lstSol_ColumnClick(section); });
}

// InterfaceText is read by index with value(), so a missing entry gives an empty caption rather
// than a failure.
void frmChain::Form_Load()
{
    const AppState &state = appState();
    const QStringList &text = state.InterfaceText;
    if (state.LanguageRightToLeft) {
        Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Label2->setLayoutDirection(Qt::RightToLeft);
    }
    // Tips already attached to these controls are removed first, so loading the window again does
    // not leave old tips beside the new ones.
    for (QWidget *control :
        { static_cast<QWidget *>(picHelp), static_cast<QWidget *>(lstSol), static_cast<QWidget *>(FlatScrollBar1) })
        modBalloon::RemoveBalloonTip(modBalloon::BalloonTipOf(control));
    // The help tip is always shown; the list and slider tips only when ShowToolTips is set.
    modBalloon::ShowBalloonTip(picHelp, text.value(332), modBalloon::kBalloonStyle, false, text.value(170), 1);
    if (state.ShowToolTips) {
        modBalloon::ShowBalloonTip(lstSol, text.value(333), modBalloon::kBalloonStyle, false, text.value(335), 1);
        modBalloon::ShowBalloonTip(
            FlatScrollBar1, text.value(334), modBalloon::kBalloonStyle, false, text.value(148), 1);
    }
    Label2->setText(text.value(171));
    cmdSummary->setCaption(text.value(108));
    cmdCheck->setCaption(text.value(95));
    cmdUncheck->setCaption(text.value(97));
    cmdClose->setCaption(text.value(75));
    lblHelp->setText(text.value(329));
    setWindowTitle(text.value(170));

    // The results list's titles replace the English headers only if at least one of them is
    // non-empty.
    const QStringList titles = summaries::resultColumnTitles();
    if (std::any_of(titles.begin(), titles.end(), [](const QString &t) { return !t.isEmpty(); }))
        lstSol->setHeaderLabels(titles);
    // The explicit call refreshes the label with the translated caption even when setValue changed
    // nothing and so emitted no change.
    FlatScrollBar1->setValue(int(std::lround(FlatScrollBar1->maximum() / 20.0)));
    FlatScrollBar1_Change();
    lstSol->clear();
    txtBorder->setCaption(QString());
    txtBorder2->setCaption(QString());
    ApplyColourScheme(this);
    // Colours come first, then the layout for the current size.
    Form_Resize();
}

// Each new item is appended at the end, so until a column is clicked chainRows returns the rows in
// the order they were added.
void frmChain::addResult(const search::ResultRow &row)
{
    QTreeWidgetItem *item = search::MakeResultItem(row);
    item->setIcon(0, summaries::toolbarIcon(u"text-x-generic"_s, u'D'));
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Unchecked);
    lstSol->addTopLevelItem(item);
}

// Only a fully ticked item counts as chosen; any other check state is reported as unticked.
QList<summaries::ChainRow> frmChain::chainRows() const
{
    QList<summaries::ChainRow> rows;
    for (int i = 0; i < lstSol->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = lstSol->topLevelItem(i);
        rows.append({ item->text(0), item->checkState(0) == Qt::Checked });
    }
    return rows;
}

void frmChain::cmdCheck_Click()
{
    for (int i = 0; i < lstSol->topLevelItemCount(); ++i)
        lstSol->topLevelItem(i)->setCheckState(0, Qt::Checked);
}

void frmChain::cmdUncheck_Click()
{
    for (int i = 0; i < lstSol->topLevelItemCount(); ++i)
        lstSol->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
}

void frmChain::lstSol_ColumnClick(int column)
{
    // The columns are the results list's, and so are their orders: a date
    // sorts by its value, never as text. Always ascending, from the order
    // shown: a second click on the same column sorts the same way.
    const std::optional<search::ResultOrder> order = search::OrderForColumn(column + 1);
    // The section index is shifted by one before the lookup; a column with no order leaves the
    // list as it is.
    if (!order)
        return;
    search::StopOwnSorting(lstSol);
    const QList<QTreeWidgetItem *> items = search::ResultItems(lstSol);
    QList<search::ResultRow> rows;
    rows.reserve(items.size());
    // The rows are rebuilt from the items themselves, so they are ordered by the same values the
    // results list uses.
    for (const QTreeWidgetItem *item : items)
        rows.append(search::ResultRowOf(item));
    QList<QTreeWidgetItem *> ordered;
    ordered.reserve(items.size());
    // OrderResults gives indexes into rows, which map back onto the existing items, so the same
    // items are reordered rather than made anew.
    for (const qsizetype i : search::OrderResults(rows, *order))
        ordered.append(items[i]);
    search::ReorderResultItems(lstSol, ordered);
}

void frmChain::FlatScrollBar1_Change()
{
    const int maximum = FlatScrollBar1->maximum();
    // The level is the share of the maximum, cut to a whole percent: value 33 of 100 gives 33, and
    // a maximum of 0 gives 0 instead of a division by zero.
    const double level = maximum > 0 ? vb::Int(double(FlatScrollBar1->value()) / maximum * 100.0) : 0;
    Label1->setText(appState().InterfaceText.value(148) + u": "_s + vb::Str(level) + u"%"_s);
}

void frmChain::cmdSummary_Click()
{
    // The keyword and highlight are taken from the search box, and ChainSummary is set before the
    // summary window is shown, so that window sees a chain build.
    AppState &state = appState();
    state.SearchKeyword = summaries::searchBoxText();
    state.HighlightWord = state.SearchKeyword;
    state.CitationMode = false;
    Label2->setText(u"Summarizing, Please Wait..."_s);
    state.ChainSummary = true;
    // Closing the summary window while it builds (a message box, a
    // conversion) unloads this window too.
    QPointer<frmChain> alive(this);
    // show may give no window; when it does, rearranging and expanding are turned off for a chain
    // summary before its level is applied.
    if (frmSummary *summary = windows::show<frmSummary>()) {
        summary->itmRearrange->setEnabled(false);
        summary->itmExpand->setEnabled(false);
        summary->itmPopExpand->setEnabled(false);
        summary->FlatScrollBar1_Change();
    }
    // If this window was unloaded while the summary window built, it is not touched again.
    if (!alive)
        return;
    Label2->setText(QString());
    // Hidden rather than unloaded, so that its rows stay available to the summary window.
    hide();
}

void frmChain::cmdClose_Click()
{
    windows::unload(this);
}

// For example, an outer size of 7200 by 5400 twips gives a list of 6600 by 2920 and a slider 3135
// wide; each resize is skipped when its size would not be positive, so a very small window keeps
// the last sizes.
void frmChain::Form_Resize()
{
    if (isMinimized())
        return;
    const QSize outer = outerTwips(this);
    const int w = outer.width();
    const int h = outer.height();
    const auto twips = [](int pixels) { return pixelsToTwips(pixels); };
    // Label2 takes the list's left edge and width, so it stays aligned above it.
    Label2->setGeometry(lstSol->x(), Label2->y(), lstSol->width(), Label2->height());
    if (w - twips(picHelp->width()) - 300 > 0)
        picHelp->move(twipsToPixels(w - twips(picHelp->width()) - 300), picHelp->y());
    if (w - 600 > 0 && h - 2480 > 0)
        lstSol->resize(twipsToPixels(w - 600), twipsToPixels(h - 2480));
    if (w - 4065 > 0)
        FlatScrollBar1->resize(twipsToPixels(w - 4065), FlatScrollBar1->height());
    // The buttons sit 100 twips below the list's bottom edge, wherever the list ends.
    const int top = lstSol->y() + lstSol->height() + twipsToPixels(100);
    for (StyleButton *b : { cmdSummary, cmdCheck, cmdUncheck, cmdClose })
        b->move(b->x(), top);
    picHelp->move(picHelp->x(), cmdClose->y());
    // The help label ends 60 twips left of the help picture and sits 60 twips below the button
    // row's top.
    lblHelp->move(picHelp->x() - lblHelp->width() - twipsToPixels(60), top + twipsToPixels(60));
    // The frames are placed last, after the slider and list have their final geometry.
    txtBorder->setGeometry(frameRectAround(FlatScrollBar1->geometry()));
    txtBorder2->setGeometry(frameRectAround(lstSol->geometry()));
    ApplyColourScheme(this, SchemeMoment::Resize);
}

void frmChain::resizeEvent(QResizeEvent *event)
{
    // Qt's own handling runs first, then the window's layout for the new size.
    QWidget::resizeEvent(event);
    Form_Resize();
}

} // namespace qiv
