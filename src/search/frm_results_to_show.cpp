// The results count dialog's list, its "Other..." question and its answers.
#include "search/frm_results_to_show.h"

#include "controls/mod_balloon.h"
#include "controls/style_button.h"
#include "controls/twips.h"
#include "database/app_state.h"
#include "search/results_count.h"
#include "shell/main_images.h"
#include "shell/message.h"
#include "shell/window_registry.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace qiv {

namespace {

// Fixed size in twips, converted once by twipsToPixelsSize in the constructor, so the dialog
// cannot be resized.
constexpr int kWidthTwips = 4560;
constexpr int kHeightTwips = 2400;
// The old platform's message style with Abort, Retry and Ignore.
constexpr int kAbortRetryIgnore = 1;

// Creates a child label owned by parent, so it is freed with it. It gets an object name and a
// twips rectangle converted to pixels.
QLabel *label(QWidget *parent, const QString &name, const QString &text, int left, int top, int width, int height)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(twipsToPixelsRect(left, top, width, height));
    return l;
}

// Both buttons share top 1680 and a size of 1320 by 375 twips, and only left differs: OK at 1560
// ends at 2880, and Cancel begins at 2940.
StyleButton *button(QWidget *parent, const QString &name, const QString &caption, int left)
{
    auto *b = new StyleButton(caption, parent);
    b->setObjectName(name);
    b->setCaptionAlign(0);
    b->setGeometry(twipsToPixelsRect(left, 1680, 1320, 375));
    return b;
}

// Both of this dialog's warnings go through this one call, with the same message style.
void tell(const QString &text)
{
    Message::ShowMessage(text, kAbortRetryIgnore, 3);
}

} // namespace

// A function-local static, made on the first call and shared by every dialog. Returning it by
// reference lets a test assign a replacement that every later cmbNum_Click uses.
std::function<QString(QWidget *, const QString &)> &frmResultsToShow::countAsker()
{
    static std::function<QString(QWidget *, const QString &)> asker = [](QWidget *parent, const QString &question) {
        return QInputDialog::getText(parent, QGuiApplication::applicationDisplayName(), question);
    };
    return asker;
}

// Builds every control. The texts set here are defaults that Form_Load replaces with interface
// text, and the combo box stays empty until Form_Load fills it.
frmResultsToShow::frmResultsToShow(QWidget *parent)
    : QWidget(parent, Qt::Dialog)
{
    setObjectName(u"frmResultsToShow"_s);
    setWindowTitle(u"Results To Show..."_s);
    setFixedSize(twipsToPixelsSize(kWidthTwips, kHeightTwips));
    Image1 = label(this, u"Image1"_s, QString(), 180, 180, 480, 480);
    Image1->setPixmap(mainimages::ImageList1(4).pixmap(twipsToPixels(480)));
    Label1 = label(this, u"Label1"_s, u"Results to show:"_s, 840, 150, 3540, 285);
    cmbNum = new QComboBox(this);
    cmbNum->setObjectName(u"cmbNum"_s);
    cmbNum->setGeometry(twipsToPixelsRect(840, 480, 2100, 330));
    picHelp = label(this, u"picHelp"_s, QString(), 840, 1020, 300, 300);
    picHelp->setPixmap(mainimages::ImageList1(u"name"_s).pixmap(twipsToPixels(300)));
    lblHelp = label(this, u"lblHelp"_s, u"Help"_s, 1200, 1035, 3000, 285);
    cmdOK = button(this, u"cmdOK"_s, u"OK"_s, 1560);
    cmdCancel = button(this, u"cmdCancel"_s, u"Cancel"_s, 2940);

    // Once the box has finished with the pick: "Other..." asks, which lets
    // events run, and a window closed meanwhile takes the box with it while
    // the box still has signals of the pick to send.
    connect(cmbNum, &QComboBox::activated, this, [this] { cmbNum_Click(); }, Qt::QueuedConnection);
    // OK and Cancel run directly, since neither asks anything before the dialog unloads.
    connect(cmdOK, &StyleButton::Click, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &StyleButton::Click, this, [this] { cmdCancel_Click(); });
}

// Fills the list and picks the entry that matches the current MaxResults. The list is cleared
// first, so loading again never duplicates entries.
void frmResultsToShow::Form_Load()
{
    const AppState &state = appState();
    const QStringList &text = state.InterfaceText;
    lblHelp->setText(text.value(329));
    // The previous tip is removed before a new one may be shown, so repeated loads do not stack
    // tips on picHelp.
    modBalloon::RemoveBalloonTip(modBalloon::BalloonTipOf(picHelp));
    if (state.ShowToolTips)
        modBalloon::ShowBalloonTip(picHelp, text.value(331), modBalloon::kBalloonStyle, false, text.value(251), 1);
    setWindowTitle(text.value(251) + u"..."_s);
    Label1->setText(text.value(252) + u":"_s);
    cmdOK->setCaption(text.value(76));
    cmdCancel->setCaption(text.value(91));

    // The same interface text, index 200, goes to MaxResultsFromEntry in cmdOK_Click, so an entry
    // built from it is read back with it.
    const search::ResultsCountChoices choices = search::ResultsCountEntries(state.MaxResults, text.value(200));
    cmbNum->clear();
    cmbNum->addItems(choices.entries);
    cmbNum->setCurrentIndex(choices.selected);
}

// Only the "Other..." entry asks; any other pick stays as chosen until OK.
void frmResultsToShow::cmbNum_Click()
{
    if (cmbNum->currentText() != QString::fromUtf16(search::kOtherEntry))
        return;
    // The question lets events run: the window may be closed meanwhile.
    const QPointer<frmResultsToShow> alive(this);
    // An empty answer from a cancelled box, or one CountAnswer cannot read, gives no count and
    // leaves the list unchanged, still on "Other...".
    const QString answer = countAsker()(this, u"How many results to show:"_s);
    const std::optional<double> count = search::CountAnswer(answer);
    // alive is checked before any control is touched, because a window closed while the question
    // was open no longer has cmbNum.
    if (!count || !alive)
        return;
    // Counts of zero or less are refused with a warning: "0" stops here, while "25" is appended as
    // typed and selected as the last entry.
    if (*count <= 0) {
        tell(u"Number must be more then zero!"_s);
        return;
    }
    // The answer is appended as the user typed it, not as the parsed number, and without checking
    // for an equal entry already in the list.
    cmbNum->addItem(answer);
    cmbNum->setCurrentIndex(cmbNum->count() - 1);
}

void frmResultsToShow::cmdOK_Click()
{
    // "Other..." is not a count itself, so OK refuses to close while it is chosen.
    if (cmbNum->currentText() == QString::fromUtf16(search::kOtherEntry)) {
        tell(u"'Other' can't be selected, please check other value!"_s);
        return;
    }
    // MaxResults changes only when the entry reads back as a count; otherwise the old value stays,
    // and the dialog still closes.
    if (const auto value = search::MaxResultsFromEntry(cmbNum->currentText(), appState().InterfaceText.value(200)))
        appState().MaxResults = *value;
    windows::unload(this);
}

// Cancel writes nothing, so MaxResults keeps the value it had at load.
void frmResultsToShow::cmdCancel_Click()
{
    windows::unload(this);
}

} // namespace qiv
