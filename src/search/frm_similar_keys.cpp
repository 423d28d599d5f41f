// The similar-keyword chooser's list, its answers and its close box.
#include "search/frm_similar_keys.h"

#include "controls/colour_scheme_block.h"
#include "controls/style_button.h"
#include "controls/twips.h"
#include "database/app_state.h"
#include "shell/window_registry.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>

using namespace Qt::StringLiterals;

namespace qiv {

namespace {

// Fixed size in twips; setFixedSize in the constructor keeps the dialog from being resized.
constexpr int kWidthTwips = 5400;
constexpr int kHeightTwips = 4500;

// Both buttons share top 3840 and a size of 1500 by 375 twips: OK at 1980 ends at 3480, and Cancel
// starts at 3720.
StyleButton *button(QWidget *parent, const QString &name, const QString &caption, int left)
{
    auto *b = new StyleButton(caption, parent);
    b->setObjectName(name);
    b->setCaptionAlign(0);
    b->setGeometry(twipsToPixelsRect(left, 3840, 1500, 375));
    return b;
}

} // namespace

// Application-modal, so the rest of the program takes no input while the caller waits on
// SimilarKeysDone. The label texts set here are defaults the caller overwrites.
frmSimilarKeys::frmSimilarKeys(QWidget *parent)
    : QWidget(parent, Qt::Dialog)
{
    setObjectName(u"frmSimilarKeys"_s);
    setWindowTitle(u"Similar Keys Found"_s);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(twipsToPixelsSize(kWidthTwips, kHeightTwips));

    lblTitle = new QLabel(u"The query of the keyword '~~~' produced one or more similar keywords."_s, this);
    lblTitle->setObjectName(u"lblTitle"_s);
    lblTitle->setWordWrap(true);
    lblTitle->setGeometry(twipsToPixelsRect(180, 120, 5040, 600));
    QFont heading = lblTitle->font();
    heading.setBold(true);
    lblTitle->setFont(heading);
    Label2 = new QLabel(u"Please select keywords you wish to include in the query:"_s, this);
    Label2->setObjectName(u"Label2"_s);
    Label2->setWordWrap(true);
    Label2->setGeometry(twipsToPixelsRect(180, 780, 5040, 420));
    List1 = new QListWidget(this);
    List1->setObjectName(u"List1"_s);
    List1->setGeometry(twipsToPixelsRect(180, 1260, 5040, 2400));
    cmdOK = button(this, u"cmdOK"_s, u"OK"_s, 1980);
    cmdCancel = button(this, u"cmdCancel"_s, u"Cancel"_s, 3720);

    connect(cmdOK, &StyleButton::Click, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &StyleButton::Click, this, [this] { cmdCancel_Click(); });
    // The filter sees Enter and Escape in the list before the list handles them itself.
    List1->installEventFilter(this);
}

// Resets the shared answer before each use: the done flag goes false and the string is emptied,
// since answer() appends to it. SimilarKeysCancelled is not reset here.
void frmSimilarKeys::Form_Load()
{
    AppState &state = appState();
    cmdOK->setCaption(state.InterfaceText.value(76));
    cmdCancel->setCaption(state.InterfaceText.value(91));
    ApplyColourScheme(this);
    state.SimilarKeysDone = false;
    state.SimilarKeysAnswer.clear();
}

// The item is owned by List1 and appended at the end, so the answer's marks follow the order of
// addition.
void frmSimilarKeys::addWord(const QString &word, bool ticked)
{
    auto *item = new QListWidgetItem(word, List1);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

// Appends one mark per row, in list order: three words with the second ticked give "0|1|0|" on OK
// and "0|0|0|" otherwise. SimilarKeysDone is set last, once the answer is whole.
void frmSimilarKeys::answer(bool keepTicks)
{
    AppState &state = appState();
    for (int i = 0; i < List1->count(); ++i)
        state.SimilarKeysAnswer += keepTicks && List1->item(i)->checkState() == Qt::Checked ? u"1|"_s : u"0|"_s;
    if (!keepTicks)
        state.SimilarKeysCancelled = true;
    state.SimilarKeysDone = true;
    m_answered = true;
}

// m_answered makes the first answer the only one; a later click, Enter or Escape would otherwise
// append a second set of marks.
void frmSimilarKeys::cmdOK_Click()
{
    if (m_answered)
        return;
    answer(true);
    windows::unload(this);
}

void frmSimilarKeys::cmdCancel_Click()
{
    if (m_answered)
        return;
    answer(false);
    windows::unload(this);
}

// 13 is the carriage return code, so Enter in the list acts as OK.
void frmSimilarKeys::List1_KeyPress(int keyAscii)
{
    if (keyAscii == 13)
        cmdOK_Click();
}

// After OK or Cancel, m_answered is already set, so a close that follows adds nothing to the
// answer.
void frmSimilarKeys::closeEvent(QCloseEvent *event)
{
    // Closed by its title bar: the answer Cancel gives.
    if (!m_answered)
        answer(false);
    event->accept();
}

// Return and Enter both count as OK; returning true keeps the list from also acting on the key.
bool frmSimilarKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == List1 && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            List1_KeyPress(13);
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            cmdCancel_Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Escape anywhere else in the window also cancels; other keys go on to QWidget.
void frmSimilarKeys::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        cmdCancel_Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace qiv
