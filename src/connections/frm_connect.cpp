// The connection window of four words: corner words, four groups of shared keywords, a progress bar.
#include "connections/frm_connect.h"

#include "connections/keyword_chain_job.h"
#include "controls/block_progress_bar.h"
#include "controls/skin_button.h"
#include "controls/twips.h"
#include "database/app_state.h"
#include "platform/vb.h"
#include "shell/dialog_wait.h"
#include "shell/form_load.h"
#include "shell/message.h"
#include "shell/window_registry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QInputDialog>
#include <QMouseEvent>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace qiv {
namespace {

// The window's fixed size in twips; the constructor turns it into pixels once, and every control
// below is placed in the same twip units.
constexpr int kWidthTwips = 10920;
constexpr int kHeightTwips = 4320;

// Corner buttons of the ring: 0 top left, 1 top right, 2 bottom right, 3 bottom left.
constexpr int kWordLeft[4] = { 120, 9000, 9000, 120 };
// Two rows of word buttons: top at 120, bottom at 3600, whose 495-twip height ends at 4095, inside
// the 4320-twip window.
constexpr int kWordTop[4] = { 120, 120, 3600, 3600 };
constexpr int kWordWidth = 1800;
constexpr int kWordHeight = 495;
// Only the top and bottom groups use this width; the side groups take kWordWidth so they line up
// under the word buttons.
constexpr int kCommonWidth = 1260;
constexpr int kCommonHeight = 375;

// Where common button i stands: groups 0-4 down the left side (words 0 and
// 3), 5-9 down the right (1 and 2), 10-14 across the top (0 and 1) and 15-19
// across the bottom (3 and 2).
QRect commonRect(int i)
{
    // Five buttons per group: i = 12 gives group 2 and k = 2, the third button of the top row.
    const int group = i / 5;
    const int k = i % 5;
    // Side groups share the word buttons' columns and stack down from 780 in 540-twip steps: k = 4
    // starts at 2940 and ends at 3315, above the bottom words at 3600.
    if (group == 0 || group == 1)
        return twipsToPixelsRect(group == 0 ? 120 : 9000, 780 + k * 540, kWordWidth, kCommonHeight);
    // Top and bottom rows step 1392 twips across from 2040: k = 4 starts at 7608 and ends at 8868,
    // short of the right column at 9000.
    return twipsToPixelsRect(2040 + k * 1392, group == 2 ? 180 : 3660, kCommonWidth, kCommonHeight);
}

} // namespace

// Every child is built here at a fixed twip geometry. Word buttons send their presses through
// eventFilter, common buttons only show captions, and only cmdConnect gets a click handler.
frmConnect::frmConnect(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(u"frmConnect"_s);
    setWindowTitle(u"Connections"_s);
    setFixedSize(twipsToPixelsSize(kWidthTwips, kHeightTwips));

    for (int i = 0; i < int(cmdWord.size()); ++i) {
        auto *b = new SkinButton(this);
        b->setObjectName(u"cmdWord"_s);
        // The button's place in its array, kept as a property alongside the pointer array.
        b->setProperty("Index", i);
        b->setButtonType(3);
        b->setGeometry(twipsToPixelsRect(kWordLeft[i], kWordTop[i], kWordWidth, kWordHeight));
        QFont bold = b->font();
        bold.setBold(true);
        b->setFont(bold);
        // Presses on a word button reach eventFilter, which turns a right click into
        // cmdWord_MouseDown.
        b->installEventFilter(this);
        cmdWord[size_t(i)] = b;
    }
    for (int i = 0; i < int(cmdCommon.size()); ++i) {
        auto *b = new SkinButton(this);
        b->setObjectName(u"cmdCommon"_s);
        b->setProperty("Index", i);
        b->setGeometry(commonRect(i));
        cmdCommon[size_t(i)] = b;
    }
    cmdConnect = new SkinButton(u"Start Connecting"_s, this);
    cmdConnect->setObjectName(u"cmdConnect"_s);
    cmdConnect->setButtonType(3);
    cmdConnect->setGeometry(twipsToPixelsRect(4260, 1560, 2400, 495));
    BlockProgressBar1 = new BlockProgressBar(this);
    BlockProgressBar1->setObjectName(u"BlockProgressBar1"_s);
    BlockProgressBar1->setGeometry(twipsToPixelsRect(2760, 2340, 5400, 300));
    // One unit per pair of words; cmdConnect_Click moves it through 1, 2, 3 and 4.
    BlockProgressBar1->setMax(4);
    BlockProgressBar1->hide();

    connect(cmdConnect, &SkinButton::Click, this, [this] { cmdConnect_Click(); });
}

void frmConnect::Form_Load()
{
    // Text entries 182 and 166 replace the English captions the constructor set.
    formLoad::setCaption(this, formLoad::text(182));
    formLoad::setCaption(cmdConnect, formLoad::text(166));
    formLoad::refuseWithoutDatabase(this, 1);
}

void frmConnect::cmdWord_MouseDown(int Index, int Button, int, float, float)
{
    // Only a right click (2) on an index inside the four word buttons opens the box; anything else
    // returns without a dialog.
    if (Button != 2 || Index < 0 || Index >= int(cmdWord.size()))
        return;
    // The dialog lets events run: the window may be closed meanwhile.
    const QPointer<frmConnect> alive(this);
    windows::OwnedDialog<QInputDialog> box(this);
    box->setObjectName(u"InputBox"_s);
    box->setWindowTitle(QApplication::applicationName());
    box->setLabelText(u"Enter word:"_s);
    box->setInputMode(QInputDialog::TextInput);
    // Cancelling gives the empty answer, which unsets the word.
    const QString word = box.exec() ? box->textValue() : QString();
    // When the window went while the box was open, the answer is dropped rather than written to a
    // destroyed button.
    if (alive)
        cmdWord[size_t(Index)]->setCaption(word);
}

void frmConnect::cmdConnect_Click()
{
    AppState &state = appState();
    // Checked before the run starts, so no controls are disabled and no bar is shown without a
    // database.
    if (state.LoadedDatabasePath.isEmpty()) {
        Message::ShowMessage(formLoad::text(96), 4, 3, {}, 0, 0, u"Database"_s, u"No Database Loaded"_s, 0, 1);
        return;
    }
    // A Scope that tests false ends the click before any control changes.
    connections::WindowRun::Scope run(m_run);
    if (!run)
        return;
    BlockProgressBar1->setMax(4);
    BlockProgressBar1->show();
    cmdConnect->setEnabled(false);
    // Value 1 at the start; it becomes 2 and 3 after the second and third pairs and 4 at the end.
    BlockProgressBar1->setValue(1);
    // All twenty captions are cleared so that a skipped pair, or a group with fewer than five
    // entries, shows nothing left from an earlier run.
    for (SkinButton *b : cmdCommon)
        b->setCaption({});

    // kPairs runs 0-1, 0-3, 1-2, 3-2, filling the groups that start at buttons 10, 0, 5 and 15.
    for (int p = 0; p < int(kPairs.size()); ++p) {
        const Pair &pair = kPairs[size_t(p)];
        const QString first = cmdWord[size_t(pair.first)]->caption();
        const QString second = cmdWord[size_t(pair.second)]->caption();
        // A pair with either word unset is skipped and its group stays blank.
        if (!first.isEmpty() && !second.isEmpty()) {
            KeywordChainJob job(first, second, state);
            while (job.step()) {
                // When keepGoing turns false, the job is stopped and the click returns at once,
                // running none of the later pairs.
                if (!m_run.keepGoing()) {
                    job.stop();
                    return;
                }
            }
            // A database that cannot be read is said, never shown as no
            // connection; the pairs after it would meet the same.
            if (!job.status()) {
                // Captions already filled by earlier pairs are cleared too, so a failed run shows
                // no partial result.
                for (SkinButton *b : cmdCommon)
                    b->setCaption({});
                cmdConnect->setEnabled(true);
                BlockProgressBar1->hide();
                Message::ShowDatabaseError(job.status(), 1);
                return;
            }
            showPair(pair, job.sharedKeywords(), job.chainText());
        }
        // The bar moves only after the second and third pairs (to 2 and 3); the first pair leaves
        // it at 1 and the end sets 4.
        if (p == 1 || p == 2)
            BlockProgressBar1->setValue(p + 1);
    }
    cmdConnect->setEnabled(true);
    BlockProgressBar1->setValue(4);
    BlockProgressBar1->hide();
}

// Turns the shared list into button captions, using the chain text when nothing is shared. For
// example, sun and moon sharing nothing give the chain "sun--><--moon"; it has no comma, so it
// becomes one entry on the group's first button.
void frmConnect::showPair(const Pair &pair, const QString &shared, const QString &chain)
{
    QString middle = shared;
    middle.replace(u'|', u',');
    // Nothing shared: the chain itself, arrows and all, says so on the first button.
    const QStringList entries = vb::Split(vb::Trim(middle.isEmpty() ? chain : middle), u",");
    // A group has five buttons, firstCommon to firstCommon + 4, so entries past the fifth are
    // dropped.
    for (int k = 0; k < 5 && k < entries.size(); ++k)
        cmdCommon[size_t(pair.firstCommon + k)]->setCaption(entries[k]);
}

bool frmConnect::eventFilter(QObject *watched, QEvent *event)
{
    // Presses are ignored while a run is busy, so a word cannot be changed during a run.
    if (event->type() == QEvent::MouseButtonPress && !m_run.busy()) {
        for (int i = 0; i < int(cmdWord.size()); ++i) {
            if (watched != cmdWord[size_t(i)])
                continue;
            auto *mouse = static_cast<QMouseEvent *>(event);
            // Qt's buttons are mapped to 2 for right, 4 for middle and 1 for any other button;
            // modifiers become bits 1 (Shift), 2 (Control) and 4 (Alt).
            const int button = mouse->button() == Qt::RightButton ? 2 : mouse->button() == Qt::MiddleButton ? 4 : 1;
            const int shift = (mouse->modifiers() & Qt::ShiftModifier ? 1 : 0)
                | (mouse->modifiers() & Qt::ControlModifier ? 2 : 0) | (mouse->modifiers() & Qt::AltModifier ? 4 : 0);
            cmdWord_MouseDown(i, button, shift, float(pixelsToTwips(int(mouse->position().x()))),
                float(pixelsToTwips(int(mouse->position().y()))));
            // Only a right press is consumed; a left press goes on to the button itself.
            return button == 2;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmConnect::closeEvent(QCloseEvent *event)
{
    // When deferClose returns true, the base handler is skipped and the window is not closed here.
    if (!m_run.deferClose(event))
        QWidget::closeEvent(event);
}

} // namespace qiv
