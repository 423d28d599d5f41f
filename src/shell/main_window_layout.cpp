// The main window's controls, placed by their designed positions in twips.
#include "shell/main_window.h"

#include "controls/block_progress_bar.h"
#include "controls/skin_button.h"
#include "controls/style_button.h"
#include "controls/twips.h"
#include "controls/twips_geometry.h"
#include "controls/typed_text_box.h"
#include "search/result_list_view.h"
#include "shell/main_images.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace qiv {

namespace {

// The window's client area below the menu bar.
constexpr int kClientWidth = 15270;
constexpr int kClientHeight = 10380;

// Sets the object name before the geometry because controls are later found by name: the open and
// close commands switch them on and off by name, and the language commands write captions by name.
// The rect is in twips and is converted by setTwipsRect; the same typed pointer is returned so the
// caller keeps the concrete type.
template <class W> W *place(W *widget, const QString &name, int left, int top, int width, int height)
{
    widget->setObjectName(name);
    setTwipsRect(widget, QRect(left, top, width, height));
    return widget;
}

QLabel *label(QWidget *parent, const QString &name, const QString &caption, int left, int top, int width, int height)
{
    auto *l = place(new QLabel(caption, parent), name, left, top, width, height);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

// The icon is looked up by the control's name, so renaming a button also changes which icon it
// gets. The same name is what the language and database commands use to reach it.
StyleButton *button(
    QWidget *parent, const QString &name, const QString &caption, int left, int top, int width, int height)
{
    auto *b = place(new StyleButton(caption, parent), name, left, top, width, height);
    b->setCaptionAlign(0);
    b->setIcon(mainimages::buttonIcon(name));
    return b;
}

// A frame drawn around another control: a disabled button under it.
StyleButton *frameButton(QWidget *parent, const QString &name)
{
    // Unlike the other helpers, this one gives the frame no rect. It takes no focus, so tabbing
    // passes over it to the control it surrounds.
    auto *b = new StyleButton(QString(), parent);
    b->setObjectName(name);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QComboBox *comboBox(QWidget *parent, const QString &name, bool editable, int left, int top, int width, int height)
{
    // An editable box is made a typed text box with NoInsert, so pressing Enter searches on the
    // typed text without adding it to the box's items.
    auto *c = place(new QComboBox(parent), name, left, top, width, height);
    if (editable) {
        makeTypedTextBox(c);
        c->setInsertPolicy(QComboBox::NoInsert);
    }
    return c;
}

QTreeWidget *treeView(QWidget *parent, const QString &name, int left, int top, int width, int height)
{
    auto *t = place(new QTreeWidget(parent), name, left, top, width, height);
    t->setHeaderHidden(true);
    t->setColumnCount(1);
    return t;
}

// The timer is only configured, never started: the interval is in milliseconds, and whoever needs
// it must start it.
QTimer *timer(QObject *parent, const QString &name, int intervalMs, bool singleShot)
{
    auto *t = new QTimer(parent);
    t->setObjectName(name);
    t->setInterval(intervalMs);
    t->setSingleShot(singleShot);
    return t;
}

} // namespace

void frmMain::createControls()
{
    // Called before any button is made, so every icon lookup in createControls runs after the
    // theme is chosen.
    mainimages::useInstalledIconTheme();
    auto *client = new QWidget(this);
    client->setObjectName(u"frmMainClient"_s);
    // The client area has a fixed size, the twips bounds converted to pixels. Every rect below is
    // laid out inside those bounds.
    client->setFixedSize(twipsToPixelsSize(kClientWidth, kClientHeight));
    setCentralWidget(client);

    // Frames first, so that the controls they surround lie above them.
    SkinButton2 = frameButton(client, u"SkinButton2"_s);
    SkinButton4 = frameButton(client, u"SkinButton4"_s);
    SkinButton5 = frameButton(client, u"SkinButton5"_s);
    SkinButton3 = frameButton(client, u"SkinButton3"_s);
    SkinButton1 = frameButton(client, u"SkinButton1"_s);
    txtBorder = frameButton(client, u"txtBorder"_s);
    txtBorder3 = frameButton(client, u"txtBorder3"_s);

    // The row of large buttons.
    cmdNew = button(client, u"cmdNew"_s, u"    &New Database"_s, 120, 90, 2250, 660);
    cmdOpenDat = button(client, u"cmdOpenDat"_s, u"     Open Data&base"_s, 2460, 90, 2400, 660);
    cmdSubmit = button(client, u"cmdSubmit"_s, u"      Submit &Document"_s, 4950, 90, 2550, 660);
    cmdPre = button(client, u"cmdPre"_s, u"    &Preference"_s, 7590, 90, 2100, 660);
    cmdWork = button(client, u"cmdWork"_s, u"     Draft &Research"_s, 9780, 90, 2400, 660);
    cmdInfo = button(client, u"cmdInfo"_s, u" Edit &Info"_s, 12270, 90, 1650, 660);
    cmdNew->setToolTipTitle(u"New Database"_s);
    cmdNew->setToolTip(u"Build a database from a folder of documents"_s);
    cmdOpenDat->setToolTipTitle(u"Open Existing Database"_s);
    cmdOpenDat->setToolTip(u"Choose one of your databases"_s);
    cmdSubmit->setToolTipTitle(u"Submit Document"_s);
    cmdSubmit->setToolTip(u"Add documents to the open database"_s);
    cmdPre->setToolTipTitle(u"Preferences"_s);
    cmdPre->setToolTip(u"Options, word lists and fonts"_s);
    cmdWork->setToolTipTitle(u"Research"_s);
    cmdWork->setToolTip(u"Draft a research document from a topic tree"_s);

    // Search row.
    Label1 = label(client, u"Label1"_s, u"Search:"_s, 150, 960, 780, 240);
    cmbSearch = comboBox(client, u"cmbSearch"_s, true, 960, 900, 4200, 330);
    cmdSearch = button(client, u"cmdSearch"_s, u"    Sea&rch"_s, 5310, 1020, 1500, 420);
    cmdDeep = button(client, u"cmdDeep"_s, u"      &Deep Search"_s, 6900, 1020, 1950, 420);
    Label5 = label(client, u"Label5"_s, u"Sort By:"_s, 9000, 960, 750, 240);
    cmbSort = comboBox(client, u"cmbSort"_s, false, 9780, 900, 1950, 330);

    // Results list and the categories of the selected document.
    ListView1 = place(new search::ResultListView(client), u"ListView1"_s, 150, 1860, 8640, 4500);
    // Four columns, matching the language commands, which write headers 1 to 4 into columns 0 to
    // 3.
    ListView1->setColumnCount(4);
    ListView1->setHeaderLabels({ u"Article"_s, u"Source"_s, u"Category"_s, u"Date"_s });
    ListView1->setRootIsDecorated(false);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Only three widths are set: 3900 + 1500 + 1500 = 6900 of the list's 8640 twips, which leaves
    // 1740 for the Date column. That column is left to the header's own sizing.
    ListView1->header()->resizeSection(0, twipsToPixels(3900));
    ListView1->header()->resizeSection(1, twipsToPixels(1500));
    ListView1->header()->resizeSection(2, twipsToPixels(1500));
    // This default caption is replaced by interface text 202 once a language command runs its
    // closing steps.
    Label3 = label(client, u"Label3"_s, u"Categories In Document"_s, 9000, 1590, 2700, 240);
    TVArticle = treeView(client, u"TVArticle"_s, 9000, 1860, 2700, 4500);

    // Keyword panel: four views on one another, the view chooser above them.
    Label2 = label(client, u"Label2"_s, u"Show:"_s, 12090, 1320, 600, 240);
    // Left empty here: the language commands fill it with three views and select the third.
    cmbShow = comboBox(client, u"cmbShow"_s, false, 12720, 1280, 2370, 330);
    Label4 = label(client, u"Label4"_s, u"Keywords"_s, 12090, 1610, 3000, 240);
    // All four views share the same rect and only lstKey starts visible. lstPrivate is a tree view
    // despite its name, and the database commands clear it along with the trees.
    lstKey = place(new QListWidget(client), u"lstKey"_s, 12090, 1860, 3000, 7800);
    lstNames = place(new QListWidget(client), u"lstNames"_s, 12090, 1860, 3000, 7800);
    TreeView2 = treeView(client, u"TreeView2"_s, 12090, 1860, 3000, 7800);
    lstPrivate = treeView(client, u"lstPrivate"_s, 12090, 1860, 3000, 7800);
    // Every row is one line of one font: the lists lay out tens of thousands
    // of keywords without measuring each.
    for (QListWidget *list : { lstKey, lstNames })
        list->setUniformItemSizes(true);
    lstNames->hide();
    TreeView2->hide();
    lstPrivate->hide();
    cmdCloseKeyword = button(client, u"cmdCloseKeyword"_s, u">"_s, 11850, 1860, 180, 7800);
    // The panel's toggle is narrower than any other own button may be; the
    // panel's layout counts on its designed width.
    cmdCloseKeyword->setMinimumSize(0, 0);
    // The rect is set again once the minimum is lifted, so that the designed 180-twip width is the
    // one that holds.
    setTwipsRect(cmdCloseKeyword, QRect(11850, 1860, 180, 7800));
    cmdCloseKeyword->setToolTip(u"Click to close keyword list"_s);
    // The button has no command: it lies on a disabled holder, so that it
    // stays disabled however the working commands are switched on, rather
    // than offering a click that does nothing.
    auto *inert = place(new QWidget(client), u"cmdAddKeywordHolder"_s, 12090, 9780, 3000, 420);
    inert->setEnabled(false);
    // The button's rect is relative to its holder, so 0, 0, 3000, 420 fills the holder exactly.
    cmdAddKeyword = place(new SkinButton(u"Submit &Keyword"_s, inert), u"cmdAddKeyword"_s, 0, 0, 3000, 420);

    // Status line and the actions on the selected result.
    lblDoc = place(new QTextEdit(client), u"lblDoc"_s, 150, 6375, 11550, 420);
    // The status line is a read-only, frameless text edit without scroll bars or focus. View All
    // Documents writes its row count and summary into it with setPlainText.
    lblDoc->setReadOnly(true);
    lblDoc->setFrameShape(QFrame::NoFrame);
    lblDoc->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lblDoc->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lblDoc->setFocusPolicy(Qt::NoFocus);
    // The bar overlaps the right end of the status line (7800 to 11700 across, inside the line's
    // 150 to 11700). It stays hidden until a long fill such as View All Documents shows it, and
    // that fill hides it again when done.
    pgDeep = place(new BlockProgressBar(client), u"pgDeep"_s, 7800, 6480, 3900, 300);
    pgDeep->hide();
    cmdOpen = button(client, u"cmdOpen"_s, u"    &Open Selected"_s, 150, 6960, 2100, 420);
    cmdSumm = button(client, u"cmdSumm"_s, u"&Summarize"_s, 2340, 6960, 1800, 420);
    cmdCitation = button(client, u"cmdCitation"_s, u"&Citation"_s, 4230, 6960, 1650, 420);
    cmdChain = button(client, u"cmdChain"_s, u"&Chain Summary"_s, 5970, 6960, 2100, 420);
    cmdResultsDatabase = button(client, u"cmdResultsDatabase"_s, u"Results Database"_s, 8160, 6960, 2550, 420);

    // Related words of the selected result, two rows of nine.
    lbl2 = label(client, u"lbl2"_s, u"See Also:"_s, 150, 7545, 900, 240);
    // All these buttons share one object name and are told apart by their Index property. Their
    // position comes from the index: for example, i = 10 gives column 1, so left = 1050 + 1185 =
    // 2235, and the second row at top 7860.
    for (int i = 0; i < int(cmdSeeAlso.size()); ++i) {
        const int column = i % 9;
        const int top = i < 9 ? 7500 : 7860;
        cmdSeeAlso[i] = button(client, u"cmdSeeAlso"_s, QString(), 1050 + column * 1185, top, 1125, 330);
        cmdSeeAlso[i]->setProperty("Index", i);
    }

    // Connection of two concepts.
    Frame1 = place(new QGroupBox(u"Related Concepts"_s, client), u"Frame1"_s, 150, 8400, 11550, 1920);
    // The controls from here on are children of Frame1, so their coordinates are measured from the
    // group box, not from the client area.
    lblFirstWord = label(Frame1, u"lblFirstWord"_s, u"First Concept"_s, 180, 300, 3000, 240);
    txtFirstWord = comboBox(Frame1, u"txtFirstWord"_s, true, 180, 570, 3000, 330);
    lblSecond = label(Frame1, u"lblSecond"_s, u"Second Concept"_s, 8370, 300, 3000, 240);
    txtSecondWord = comboBox(Frame1, u"txtSecondWord"_s, true, 8370, 570, 3000, 330);
    cmdBackCon = button(Frame1, u"cmdBackCon"_s, u"Back"_s, 3555, 540, 900, 390);
    cmdViewConnection = button(Frame1, u"cmdViewConnection"_s, u"View Connection"_s, 4575, 540, 2400, 390);
    cmdNextCon = button(Frame1, u"cmdNextCon"_s, u"Next"_s, 7095, 540, 900, 390);
    // Five columns per row: the index modulo 5 picks the column and indexes 0 to 4 take the first
    // row. For example, i = 7 lands at left 5025, top 1440.
    static constexpr int kCommonLeft[5] = { 1785, 3405, 5025, 6645, 8265 };
    for (int i = 0; i < int(cmdCommonWord.size()); ++i) {
        cmdCommonWord[i]
            = button(Frame1, u"cmdCommonWord"_s, QString(), kCommonLeft[i % 5], i < 5 ? 1050 : 1440, 1500, 330);
        cmdCommonWord[i]->setProperty("Index", i);
    }

    // The working commands wait for a database.
    for (StyleButton *b : { cmdOpen, cmdDeep, cmdSearch, cmdChain, cmdSubmit, cmdResultsDatabase, cmdSumm,
             cmdViewConnection, cmdWork, cmdCitation, cmdInfo, cmdBackCon, cmdNextCon })
        b->setEnabled(false);
    // These start disabled and are disabled again, with their captions emptied, whenever the shown
    // database is forgotten.
    for (StyleButton *b : cmdSeeAlso)
        b->setEnabled(false);
    cmdAddKeyword->setEnabled(false);

    // Three repeating timers with intervals of 1, 900 and 100 milliseconds, none of them running
    // yet.
    tmrFade = timer(this, u"tmrFade"_s, 1, false);
    Timer1 = timer(this, u"Timer1"_s, 900, false);
    Timer2 = timer(this, u"Timer2"_s, 100, false);
}

} // namespace qiv
