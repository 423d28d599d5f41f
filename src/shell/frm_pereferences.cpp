// The preferences window: its tabs and boxes, laid out by their designed twips, and its captions.
#include "shell/frm_pereferences.h"

#include "controls/colour_scheme_block.h"
#include "controls/style_button.h"
#include "controls/twips.h"
#include "controls/twips_geometry.h"
#include "database/app_state.h"
#include "shell/form_load.h"
#include "shell/hover_hint.h"
#include "shell/preference_values.h"
#include "shell/window_registry.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace qiv {

namespace {

// The dialog's fixed client size in twips (6135 by 5775).
constexpr int kClientWidth = 6135;
constexpr int kClientHeight = 5775;

// Names a widget and sets its rectangle in twips, returning the same pointer with its own type so
// the result can be stored in a typed member.
template <class W> W *place(W *widget, const QString &name, int left, int top, int width, int height)
{
    widget->setObjectName(name);
    setTwipsRect(widget, QRect(left, top, width, height));
    return widget;
}

// Buttons are 375 twips high unless a height is given.
StyleButton *button(
    QWidget *parent, const QString &name, const QString &caption, int left, int top, int width, int height = 375)
{
    auto *b = place(new StyleButton(caption, parent), name, left, top, width, height);
    b->setCaptionAlign(0);
    return b;
}

// A disabled button drawn 50 twips outside a text box all round: the box's border.
StyleButton *borderUnder(QLineEdit *box, const QString &name)
{
    auto *border = new StyleButton(QString(), box->parentWidget());
    border->setObjectName(name);
    border->setFocusPolicy(Qt::NoFocus);
    const QRect r = twipsRect(box);
    setTwipsRect(border, QRect(r.x() - 50, r.y() - 50, r.width() + 100, r.height() + 100));
    border->setEnabled(false);
    border->lower();
    return border;
}

QGroupBox *frame(QWidget *parent, const QString &name, const QString &caption)
{
    // All four frames share one rectangle and lie on top of each other; TabStrip1_Click leaves
    // just one visible.
    return place(new QGroupBox(caption, parent), name, 360, 600, 5415, 4215);
}

} // namespace

frmPereferences::frmPereferences(QWidget *parent)
    : QWidget(parent, Qt::Dialog)
{
    setObjectName(u"frmPereferences"_s);
    setWindowTitle(u"Pereferences"_s);
    setFont(QFont(u"MS Sans Serif"_s, 8));
    setFixedSize(twipsToPixelsSize(kClientWidth, kClientHeight));
    // Closing only hides the dialog; the window object and its controls are kept.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Needed so that mouseMoveEvent arrives without a button held, letting each move clear the
    // hover hint.
    setMouseTracking(true);
    createControls();
}

void frmPereferences::createControls()
{
    // The strip's body is a panel under the frames; the tabs sit on its top edge.
    auto *body = place(new QFrame(this), u"TabStrip1Body"_s, 240, 555, 5655, 4500);
    body->setFrameShape(QFrame::StyledPanel);
    // The bar spans 240 to 570 twips and the body starts at 555, so the tabs overlap the panel's
    // top edge by 15 twips.
    TabStrip1 = place(new QTabBar(this), u"TabStrip1"_s, 240, 240, 5655, 330);
    TabStrip1->setDrawBase(false);
    TabStrip1->setExpanding(false);
    // The tab order must match the frames array in TabStrip1_Click, where tab i shows frames[i].
    for (const QString &tab : { u"General"_s, u"Summary"_s, u"Search"_s, u"Output"_s })
        TabStrip1->addTab(tab);

    fraGeneral = frame(this, u"fraGeneral"_s, u"General"_s);
    chkSave = place(new QCheckBox(u"Show Save Dialog"_s, fraGeneral), u"chkSave"_s, 120, 240, 1695, 495);
    chkToolTips = place(new QCheckBox(u"Show Tooltips"_s, fraGeneral), u"chkToolTips"_s, 120, 720, 1455, 495);
    txtWords = place(new QLineEdit(fraGeneral), u"txtWords"_s, 2160, 1200, 2535, 375);
    Label4 = place(new QLabel(u"Words Black List: "_s, fraGeneral), u"Label4"_s, 120, 1320, 2010, 195);
    cmdEdit = button(fraGeneral, u"cmdEdit"_s, u"Edit"_s, 4800, 1200, 495);

    fraSummary = frame(this, u"fraSummary"_s, u"Summary"_s);
    txtAlert = place(new QLineEdit(fraSummary), u"txtAlert"_s, 2160, 240, 2535, 375);
    Label7 = place(new QLabel(u"Words Alert List: "_s, fraSummary), u"Label7"_s, 120, 360, 2010, 195);
    cmdEditAlert = button(fraSummary, u"cmdEditAlert"_s, u"Edit"_s, 4800, 240, 495);
    chkAutoShowTranslate = place(
        new QCheckBox(u"Auto-Show Translation Window"_s, fraSummary), u"chkAutoShowTranslate"_s, 120, 610, 3255, 495);

    fraSearch = frame(this, u"fraSearch"_s, u"Search"_s);
    chkHighlight
        = place(new QCheckBox(u"Highlight Keyword In Summary"_s, fraSearch), u"chkHighlight"_s, 120, 240, 3255, 495);
    chkMorpho = place(new QCheckBox(u"Enable morphologic engine"_s, fraSearch), u"chkMorpho"_s, 120, 720, 3255, 495);
    chkAutoLoad = place(new QCheckBox(u"Auto-Load Keywords"_s, fraSearch), u"chkAutoLoad"_s, 120, 1200, 3255, 495);
    // It is still created and filled in Form_Load, so its stored value has somewhere to live.
    chkAutoLoad->hide();

    fraOutput = frame(this, u"fraOutput"_s, u"Output Folders"_s);
    Label5 = place(new QLabel(u"New Database:"_s, fraOutput), u"Label5"_s, 120, 360, 1815, 375);
    txtOutputDatabase = place(new QLineEdit(fraOutput), u"txtOutputDatabase"_s, 1440, 360, 3615, 285);
    Label6 = place(new QLabel(u"General Output:"_s, fraOutput), u"Label6"_s, 120, 840, 1815, 375);
    txtGeneralOutput = place(new QLineEdit(fraOutput), u"txtGeneralOutput"_s, 1440, 840, 3615, 285);

    // The word-list paths are shown, not edited: nothing reads them back.
    for (QLineEdit *path : { txtWords, txtAlert })
        path->setReadOnly(true);
    // The boxes draw no frame of their own; borderUnder gives each one a border in Form_Load.
    for (QLineEdit *box : { txtWords, txtAlert, txtOutputDatabase, txtGeneralOutput })
        box->setFrame(false);
    for (QLabel *label : { Label4, Label7, Label5, Label6 })
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    cmdOK = button(this, u"cmdOK"_s, u"OK"_s, 2520, 5160, 975);
    cmdCancel = button(this, u"cmdCancel"_s, u"Cancel"_s, 3720, 5160, 975);
    cmdApply = button(this, u"cmdApply"_s, u"Apply"_s, 4920, 5160, 975);

    connect(TabStrip1, &QTabBar::currentChanged, this, [this] { TabStrip1_Click(); });
    connect(cmdOK, &StyleButton::Click, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &StyleButton::Click, this, [this] { cmdCancel_Click(); });
    connect(cmdApply, &StyleButton::Click, this, [this] { cmdApply_Click(); });
    connect(cmdEdit, &StyleButton::Click, this, [this] { cmdEdit_Click(); });
    connect(cmdEditAlert, &StyleButton::Click, this, [this] { cmdEditAlert_Click(); });
}

void frmPereferences::applyCaptions()
{
    using formLoad::text;
    // Each entry names a control, a caption index and a suffix; the four labels get a colon after
    // their text.
    formLoad::setCaptions(this,
        {
            { u"cmdOK"_s, 76, {} },
            { u"cmdCancel"_s, 91, {} },
            { u"cmdApply"_s, 189, {} },
            { u"cmdEdit"_s, 93, {} },
            { u"cmdEditAlert"_s, 93, {} },
            { QString(), 106, {} },
            { u"chkSave"_s, 114, {} },
            { u"chkToolTips"_s, 113, {} },
            { u"chkAutoShowTranslate"_s, 232, {} },
            { u"chkHighlight"_s, 116, {} },
            { u"Label5"_s, 111, u":"_s },
            { u"Label6"_s, 112, u":"_s },
            { u"Label4"_s, 117, u":"_s },
            { u"Label7"_s, 118, u":"_s },
            { u"fraGeneral"_s, 110, {} },
            { u"fraSummary"_s, 108, {} },
            { u"fraSearch"_s, 109, {} },
            { u"fraOutput"_s, 107, {} },
        });
    // The tabs use the same indices as their frames, so each tab and its frame carry the same
    // caption.
    const int tabs[] = { 110, 108, 109, 107 };
    for (int i = 0; i < 4; ++i)
        TabStrip1->setTabText(i, text(tabs[i]));
    // A caption longer than its designed box (another font, another
    // language) gets the room it needs to the right.
    for (QCheckBox *box : findChildren<QCheckBox *>())
        box->resize(std::max(box->width(), box->sizeHint().width()), box->height());
}

void frmPereferences::Form_Load()
{
    windows::makeTopmost(this);
    // Captions come before the borders, values and colours, and the check boxes are widened here,
    // after their text has changed.
    applyCaptions();
    hoverHint::reset();

    // The boxes show a copy of the state taken when the dialog loads; nothing here writes it back.
    const preferences::Values v = preferences::fromState(appState());
    chkSave->setChecked(v.PromptSaveSummary);
    chkToolTips->setChecked(v.ShowToolTips);
    chkMorpho->setChecked(v.UseMorphology);
    chkAutoShowTranslate->setChecked(v.AutoShowTranslation);
    chkAutoLoad->setChecked(v.AutoLoadKeywords);
    txtOutputDatabase->setText(v.DatabasesFolder);
    txtGeneralOutput->setText(v.GeneralOutputFolder);
    txtAlert->setText(preferences::alertListPath());
    txtWords->setText(preferences::blockListPath());
    chkHighlight->setChecked(v.HighlightKeywords);

    // The borders are made after the boxes have their final rectangles, since each copies its
    // box's rectangle at this moment.
    txtBorder3 = borderUnder(txtWords, u"txtBorder3"_s);
    SkinButton4 = borderUnder(txtAlert, u"SkinButton4"_s);
    SkinButton1 = borderUnder(txtOutputDatabase, u"SkinButton1"_s);
    SkinButton2 = borderUnder(txtGeneralOutput, u"SkinButton2"_s);

    // Coloured after the borders exist, so they take the scheme as well.
    ApplyColourScheme(this);
    TabStrip1->setCurrentIndex(0);
    // Called directly because setCurrentIndex does not emit currentChanged when index 0 is already
    // current, and otherwise all four frames would stay visible.
    TabStrip1_Click();
}

void frmPereferences::TabStrip1_Click()
{
    QGroupBox *const frames[] = { fraGeneral, fraSummary, fraSearch, fraOutput };
    const int selected = TabStrip1->currentIndex();
    // When no tab is selected (index -1), every frame is hidden.
    for (int i = 0; i < 4; ++i)
        frames[i]->setVisible(i == selected);
}

void frmPereferences::mouseMoveEvent(QMouseEvent *event)
{
    // The base handler runs first; the hint is then cleared on every move over the dialog itself.
    QWidget::mouseMoveEvent(event);
    Form_MouseMove();
}

// A hint of the main window never stays open over the dialog.
void frmPereferences::Form_MouseMove()
{
    hoverHint::reset();
}

} // namespace qiv
