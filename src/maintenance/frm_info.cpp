// The document review window.
#include "maintenance/frm_info.h"

#include "controls/mod_balloon.h"
#include "controls/style_button.h"
#include "database/app_state.h"
#include "maintenance/categories_sources.h"
#include "maintenance/classification.h"
#include "maintenance/frm_add_source.h"
#include "maintenance/maintenance_messages.h"
#include "platform/vb.h"
#include "shell/form_load.h"
#include "shell/message.h"
#include "shell/window_registry.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QTimer>

namespace qiv {

using namespace maintenance;

// A fixed dialog with a title and close box; the controls are placed in twips, and the texts come
// in Form_Load.
frmInfo::frmInfo(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmInfo"));
    setClientTwips(this, 6000, 3900);

    picHelp = addHelpPicture(this, 120, 120, 480, 480);
    lblHelp = addLabel(this, "lblHelp", 720, 240, 1500, 255);
    Label1 = addLabel(this, "Label1", 240, 840, 1455, 255);
    sources = addIdPicker(this, "cmbSources", "lstSourcesId", 1800, 795, 2895, 315);
    cmdAdd = addStyleButton(this, "cmdAdd", 4815, 765, 975, 375);
    Label4 = addLabel(this, "Label4", 240, 1320, 1455, 255);
    categories = addIdPicker(this, "cmbCategory", "lstCatsId", 1800, 1275, 2895, 315);
    cmdAddCat = addStyleButton(this, "cmdAddCat", 4815, 1245, 975, 375);
    Label3 = addLabel(this, "Label3", 240, 1800, 1455, 255);
    cmbClassification = new QComboBox(this);
    cmbClassification->setObjectName(QStringLiteral("cmbClassification"));
    placeTwips(cmbClassification, 1800, 1755, 2895, 315);
    Label2 = addLabel(this, "Label2", 240, 2280, 1455, 255);
    DTPicker1 = addDatePicker(this, "DTPicker1", 1800, 2235, 1935, 315);
    chkToday = new QCheckBox(this);
    chkToday->setObjectName(QStringLiteral("chkToday"));
    // A tick that sets the date to today; it is remembered across documents through UseTodayDate.
    placeTwips(chkToday, 1800, 2700, 3975, 255);
    cmdOK = addStyleButton(this, "cmdOK", 1200, 3240, 1455, 435);
    cmdSkip = addStyleButton(this, "cmdSkip", 2775, 3240, 1455, 435);
    cmdSkipAll = addStyleButton(this, "cmdSkipAll", 4350, 3240, 1455, 435);
    Text1 = addFocusBox(this, 5865, 3765);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Runs once, one second after Form_Load starts it, to fill the pickers.
    Timer1->setInterval(1000);

    auto *keys = new KeysToFocus(Text1);
    for (QWidget *picker : { static_cast<QWidget *>(categories.combo), static_cast<QWidget *>(cmbClassification),
             static_cast<QWidget *>(sources.combo), static_cast<QWidget *>(DTPicker1) })
        keys->watch(picker);

    connect(Timer1, &QTimer::timeout, this, &frmInfo::Timer1_Timer);
    connect(chkToday, &QCheckBox::clicked, this, &frmInfo::chkToday_Click);
    connect(cmdOK, &StyleButton::Click, this, &frmInfo::cmdOK_Click);
    connect(cmdSkip, &StyleButton::Click, this, &frmInfo::cmdSkip_Click);
    connect(cmdSkipAll, &StyleButton::Click, this, &frmInfo::cmdSkipAll_Click);
    connect(cmdAdd, &StyleButton::Click, this, &frmInfo::cmdAdd_Click);
    connect(cmdAddCat, &StyleButton::Click, this, &frmInfo::cmdAddCat_Click);
}

void frmInfo::Form_Load()
{
    setWindowTitle(formLoad::text(173));
    lblHelp->setText(formLoad::text(329));
    Label1->setText(formLoad::text(80));
    Label4->setText(formLoad::text(81));
    Label3->setText(formLoad::text(82));
    Label2->setText(formLoad::text(83));
    chkToday->setText(formLoad::text(172));
    cmdAdd->setCaption(formLoad::text(79));
    cmdAddCat->setCaption(formLoad::text(79));
    cmdOK->setCaption(formLoad::text(76));
    cmdSkip->setCaption(formLoad::text(85));
    cmdSkipAll->setCaption(formLoad::text(86));

    // Shown whatever the tool-tip setting: it is the window's only help.
    modBalloon::ShowBalloonTip(picHelp, formLoad::text(349), modBalloon::kBalloonStyle, false, formLoad::text(173), 1);
    // Kept above the other windows while the review waits for an answer.
    windows::makeTopmost(this);

    // Index 0 is selected, so OK has a valid code by default, unlike the information editor, which
    // starts with none.
    cmbClassification->addItems(ClassificationWords(ClassificationSet::Document, false));
    cmbClassification->setCurrentIndex(0);
    if (appState().UseTodayDate) {
        chkToday->setChecked(true);
        // setChecked does not emit clicked, so the handler is called to put today's date in the
        // picker.
        chkToday_Click();
    }
    Timer1->start();
}

// CreatePath is preferred when it is set; otherwise the loaded database is used.
QString frmInfo::database() const
{
    // A category or source added before the pickers are filled still goes
    // to the database the fill would name.
    const AppState &state = appState();
    return state.CreatePath.isEmpty() ? state.LoadedDatabasePath : state.CreatePath;
}

void frmInfo::Timer1_Timer()
{
    Timer1->stop();
    AppState &state = appState();
    // CreatePath is set at most once here; from then on database() returns it.
    if (state.CreatePath.isEmpty())
        state.CreatePath = state.LoadedDatabasePath;
    // Categories are listed only if sources were; listed keeps the first failure.
    Status listed = sources.listFrom(database(), ListSources);
    if (listed)
        listed = categories.listFrom(database(), ListCategories);
    // A picker that cannot be listed lists nothing: the document is still
    // answered (with no id) or skipped.
    if (!listed)
        Message::ShowDatabaseError(listed);
}

// Ticking sets the date to now; unticking only clears the setting and leaves the date as it was.
void frmInfo::chkToday_Click()
{
    if (chkToday->isChecked()) {
        DTPicker1->setValue(vb::Now());
        appState().UseTodayDate = true;
    } else {
        appState().UseTodayDate = false;
    }
}

// Only the first answer counts. m_answer is set before the unload, so closeEvent sees an answer
// and does not send a Skip as well.
void frmInfo::answerWith(const ReviewAnswer &answer)
{
    if (m_answer)
        return;
    m_answer = answer;
    appState().InfoDone = true;
    Q_EMIT Answered(answer);
    windows::unload(this);
}

// Only the choice is set; the date, ids and classification keep ReviewAnswer's defaults.
void frmInfo::answerChoice(ReviewAnswer::Choice choice)
{
    ReviewAnswer reply;
    reply.choice = choice;
    answerWith(reply);
}

void frmInfo::cmdOK_Click()
{
    // The classification is required; the source and category are optional and are sent only when
    // chosen.
    if (ClassificationCode(cmbClassification->currentText(), ClassificationSet::Document).isEmpty()) {
        tell(Note::UnknownClassification);
        return;
    }
    ReviewAnswer reply;
    reply.choice = ReviewAnswer::Choice::Ok;
    reply.documentDate = DTPicker1->value();
    // An id is sent only when an entry is selected and the combo's text is not empty.
    if (sources.hasSelection() && !sources.combo->currentText().isEmpty())
        reply.sourceId = sources.selectedId();
    reply.classification = ClassificationCode(cmbClassification->currentText(), ClassificationSet::Document);
    if (categories.hasSelection() && !categories.combo->currentText().isEmpty())
        reply.categoryId = categories.selectedId();
    answerWith(reply);
}

void frmInfo::cmdSkip_Click()
{
    answerChoice(ReviewAnswer::Choice::Skip);
}

void frmInfo::cmdSkipAll_Click()
{
    // SkipAllInfo is set before the answer goes out, so it is already stored when Answered is
    // handled.
    appState().SkipAllInfo = true;
    answerChoice(ReviewAnswer::Choice::SkipAll);
}

void frmInfo::cmdAdd_Click()
{
    // AddSourceCaller 1 makes the new source go into this window's source picker.
    appState().AddSourceCaller = 1;
    windows::show<frmAddSource>();
}

void frmInfo::cmdAddCat_Click()
{
    // Uses database(), so the new category goes to CreatePath when that is set.
    AddCategoryCommand(this, database(), categories);
}

void frmInfo::closeEvent(QCloseEvent *event)
{
    // The builder waits for an answer for every document: a close that is no
    // answer yet answers Skip.
    if (!m_answer) {
        m_answer = ReviewAnswer {};
        appState().InfoDone = true;
        Q_EMIT Answered(*m_answer);
    }
    // An add-source window opened from here is unloaded on every close.
    windows::unload<frmAddSource>();
    event->accept();
}

void frmInfo::keyPressEvent(QKeyEvent *event)
{
    // Return or Enter opens the add-source window, not OK, and Escape skips the document.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        cmdAdd_Click();
        return;
    case Qt::Key_Escape: // as the close box: the document is skipped
        cmdSkip_Click();
        return;
    default:
        // Any other key gets the default handling.
        QWidget::keyPressEvent(event);
    }
}

} // namespace qiv
