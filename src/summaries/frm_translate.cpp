// The translation window: dictionary list, word box with its history, and the translation.
#include "summaries/frm_translate.h"

#include "controls/style_button.h"
#include "controls/twips.h"
#include "controls/typed_text_box.h"
#include "database/app_state.h"
#include "platform/vb.h"
#include "shell/window_registry.h"
#include "summaries/frm_summary.h"
#include "summaries/main_window_links.h"
#include "summaries/mdl_dictionary.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace qiv {

using namespace Qt::StringLiterals;

namespace {

// The window's starting size, in twips.
constexpr int kWidthTwips = 5400;
constexpr int kHeightTwips = 3600;
// How many words the history keeps.
constexpr int kHistorySize = 10;

// Places a control with its geometry given in twips.
void place(QWidget *w, int left, int top, int width, int height)
{
    w->setGeometry(twipsToPixelsRect(left, top, width, height));
}

} // namespace

// Builds the controls at positions given in twips and wires them up. The Translate button starts
// disabled; txtWord_Change enables it once the box holds non-blank text.
frmTranslate::frmTranslate(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmTranslate"));
    setWindowTitle(QStringLiteral("Translation"));
    resize(twipsToPixelsSize(kWidthTwips, kHeightTwips));

    cmbDICS = new QComboBox(this);
    cmbDICS->setObjectName(QStringLiteral("cmbDICS"));
    lblWord = new QLabel(QStringLiteral("Word: "), this);
    lblWord->setObjectName(QStringLiteral("lblWord"));
    txtWord = new QComboBox(this);
    txtWord->setObjectName(QStringLiteral("txtWord"));
    makeTypedTextBox(txtWord);
    // The history is the translate command's own; Enter adds nothing itself.
    txtWord->setInsertPolicy(QComboBox::NoInsert);
    cmdTranslate = new StyleButton(QStringLiteral("Translate"), this);
    cmdTranslate->setObjectName(QStringLiteral("cmdTranslate"));
    cmdTranslate->setCaptionAlign(0);
    cmdTranslate->setEnabled(false);
    Label1 = new QLabel(QStringLiteral("Translation: "), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    lblTranslation = new QLabel(this);
    lblTranslation->setObjectName(QStringLiteral("lblTranslation"));
    lblTranslation->setWordWrap(true);
    lblTranslation->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblTranslation->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblTranslation->setFrameShape(QFrame::StyledPanel);

    place(cmbDICS, 50, 120, kWidthTwips - 100, 315);
    place(lblWord, 120, 540, 2000, 255);
    place(txtWord, 120, 800, 3000, 315);
    place(cmdTranslate, 3360, 780, 1200, 360);
    place(Label1, 120, 1260, 2000, 255);
    place(lblTranslation, 120, 1520, 4440, 1500);

    // activated fires only on the user's choice, not when code sets the index. For that reason
    // Form_Load calls cmbDICS_Click itself.
    connect(cmbDICS, &QComboBox::activated, this, [this] { cmbDICS_Click(); });
    connect(txtWord, &QComboBox::editTextChanged, this, [this] { txtWord_Change(); });
    connect(cmdTranslate, &StyleButton::Click, this, [this] { cmdTranslate_Click(); });
    // The keys reach the box itself, which hands them to its line edit
    // without passing its filters.
    txtWord->installEventFilter(this);
    txtWord->lineEdit()->installEventFilter(this);
}

// Fills the dictionary list with the files that have a location and preselects the one whose
// language menu item is ticked. It then sets the captions from the interface text and presses the
// summary window's translation button.
void frmTranslate::Form_Load()
{
    const AppState &state = appState();
    cmbDICS->clear();
    int preselected = -1;
    for (const mdlDictionary::DictionaryFile &file : mdlDictionary::DictionaryFiles()) {
        if (mdlDictionary::DictionaryFileLocation(file.FileName).isEmpty())
            continue;
        cmbDICS->addItem(file.ItemText);
        if (!file.LanguageItem.isEmpty() && summaries::menuItemTicked(file.LanguageItem))
            preselected = cmbDICS->count() - 1;
    }
    // Nothing is chosen until the interface language or the user picks one.
    cmbDICS->setCurrentIndex(preselected);
    if (preselected >= 0)
        cmbDICS_Click();
    // With no dictionary found, the translation area shows a message instead.
    if (cmbDICS->count() == 0)
        lblTranslation->setText(state.InterfaceText.value(390));
    Label1->setText(state.InterfaceText.value(266));
    lblWord->setText(state.InterfaceText.value(265));
    setWindowTitle(state.InterfaceText.value(236));
    if (frmSummary *summary = windows::find<frmSummary>(); summary && summary->isVisible())
        summary->setTranslationButtonPressed(true);
    windows::makeTopmost(this);
    // Called here as well, so the controls fit the window's size when it is first shown.
    Form_Resize();
}

// Sets DictionaryPath from the file whose item text matches the chosen entry. If several match,
// the last one sets it; if none matches, the path stays as it was.
void frmTranslate::cmbDICS_Click()
{
    const QString item = cmbDICS->currentText();
    for (const mdlDictionary::DictionaryFile &file : mdlDictionary::DictionaryFiles())
        if (file.ItemText == item)
            appState().DictionaryPath = mdlDictionary::DictionaryFileLocation(file.FileName);
}

// Does nothing for an empty word. With a dictionary file present, it shows the trimmed translation
// of the trimmed word. Without one, it asks for a dictionary only if the list has entries. In
// every case but the empty word, the word goes into the history untrimmed.
void frmTranslate::cmdTranslate_Click()
{
    const QString word = txtWord->currentText();
    if (word.isEmpty())
        return;
    const QString &path = appState().DictionaryPath;
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
        // An unreadable file leaves the caption as it was.
        if (const auto translation = mdlDictionary::FindTranslation(path, vb::Trim(word)))
            lblTranslation->setText(vb::Trim(*translation));
    } else if (cmbDICS->count() > 0) {
        // Without a dictionary a request would do nothing at all.
        lblTranslation->setText(summaries::hebrewTicked() ? u"יש לבחור מילון ברשימה שלמעלה."_s
                                                          : u"Choose a dictionary in the list above first."_s);
    }
    addToHistory(word);
}

// Saves and restores the edit text so that inserting an item leaves what the user typed in the
// box. The newest entry is at index 0, and duplicates are kept. With ten entries, inserting one
// makes eleven, and the loop drops the entry at index 10.
void frmTranslate::addToHistory(const QString &word)
{
    const QString typed = txtWord->currentText();
    txtWord->insertItem(0, word);
    while (txtWord->count() > kHistorySize)
        txtWord->removeItem(txtWord->count() - 1);
    txtWord->setEditText(typed);
}

void frmTranslate::txtWord_Change()
{
    // Blank text, such as spaces only, leaves the button disabled.
    cmdTranslate->setEnabled(!vb::Trim(txtWord->currentText()).isEmpty());
}

void frmTranslate::txtWord_KeyPress(int keyAscii)
{
    // 13 is the code eventFilter sends for Return and Enter. Any other code, or a disabled button,
    // does nothing.
    if (keyAscii == 13 && cmdTranslate->isEnabled())
        cmdTranslate_Click();
}

// Marks the window dismissed, so the summary window stops bringing it up on pointer moves, and
// releases the summary window's translation button.
void frmTranslate::Form_QueryUnload()
{
    appState().TranslationDismissed = true;
    if (frmSummary *summary = windows::find<frmSummary>(); summary && summary->isVisible())
        summary->setTranslationButtonPressed(false);
}

// Stretches the controls to the window's current size in twips. The list spans the width less 100,
// and the button sits 240 from the right edge. The word box reaches to 120 before the button, and
// the translation area reaches to 240 from the right and bottom edges. Any size that would not be
// positive is left unchanged; at the starting width of 5400, the list is 5300 wide.
void frmTranslate::Form_Resize()
{
    const int inner = pixelsToTwips(width());
    const int innerHeight = pixelsToTwips(height());
    if (inner - 100 > 0)
        cmbDICS->setFixedWidth(twipsToPixels(inner - 100));
    const int buttonLeft = inner - 240 - pixelsToTwips(cmdTranslate->width());
    if (buttonLeft > 0)
        cmdTranslate->move(twipsToPixels(buttonLeft), cmdTranslate->y());
    const int wordWidth = buttonLeft - 120 - pixelsToTwips(txtWord->x());
    if (wordWidth > 0)
        txtWord->setFixedWidth(twipsToPixels(wordWidth));
    const int labelWidth = inner - 240 - pixelsToTwips(lblTranslation->x());
    const int labelHeight = innerHeight - 240 - pixelsToTwips(lblTranslation->y());
    if (labelWidth > 0 && labelHeight > 0)
        lblTranslation->setFixedSize(twipsToPixels(labelWidth), twipsToPixels(labelHeight));
}

void frmTranslate::closeEvent(QCloseEvent *event)
{
    // Every way of closing runs the unload step before the window goes.
    Form_QueryUnload();
    event->accept();
}

void frmTranslate::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Each resize lays the controls out again.
    Form_Resize();
}

bool frmTranslate::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == txtWord || watched == txtWord->lineEdit()) && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Return and Enter are consumed here, so the box itself never gets them; other keys pass
        // on.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            txtWord_KeyPress(13);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace qiv
