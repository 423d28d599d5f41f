// The document review window.
#include "maintenance/frm_info.h"

#include "controls/mod_balloon.h"
#include "controls/style_button.h"
#include "database/app_state.h"
#include "database/database_files.h"
#include "database/record_counters.h"
#include "maintenance/categories_sources.h"
#include "maintenance/classification.h"
#include "maintenance/document_review.h"
#include "maintenance/frm_add_source.h"
#include "maintenance/maintenance_messages.h"
#include "platform/vb.h"
#include "shell/form_load.h"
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
    placeTwips(chkToday, 1800, 2700, 3975, 255);
    cmdOK = addStyleButton(this, "cmdOK", 1200, 3240, 1455, 435);
    cmdSkip = addStyleButton(this, "cmdSkip", 2775, 3240, 1455, 435);
    cmdSkipAll = addStyleButton(this, "cmdSkipAll", 4350, 3240, 1455, 435);
    Text1 = addFocusBox(this, 5865, 3765);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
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
    windows::makeTopmost(this);

    cmbClassification->addItems(ClassificationWords(ClassificationSet::Document, false));
    cmbClassification->setCurrentIndex(0);
    if (appState().UseTodayDate) {
        chkToday->setChecked(true);
        chkToday_Click();
    }
    Timer1->start();
}

void frmInfo::ReviewDocument(qint64 documentNumber, const QString &path)
{
    m_documentNumber = documentNumber;
    setWindowTitle(QStringLiteral("Document Info: ") + path);
}

QString frmInfo::database() const
{
    // An answer given before the pickers are filled still goes to the
    // database the fill would name.
    const AppState &state = appState();
    return state.CreatePath.isEmpty() ? state.LoadedDatabasePath : state.CreatePath;
}

void frmInfo::Timer1_Timer()
{
    Timer1->stop();
    AppState &state = appState();
    if (state.CreatePath.isEmpty())
        state.CreatePath = state.LoadedDatabasePath;
    sources.clear();
    sources.fill(ListSources(database()));
    categories.clear();
    categories.fill(ListCategories(database()));
}

void frmInfo::chkToday_Click()
{
    if (chkToday->isChecked()) {
        DTPicker1->setValue(vb::Now());
        appState().UseTodayDate = true;
    } else {
        appState().UseTodayDate = false;
    }
}

qint64 frmInfo::recordNumber() const
{
    // An opener that names no document gets the record after the last whole
    // one, which is its document's when every earlier document has its record.
    if (m_documentNumber > 0)
        return m_documentNumber;
    return dbfiles::firstFreeRecord(database(), dbfiles::Member::Dnf);
}

bool frmInfo::writeAnswer(Answer answer)
{
    if (answer == Answer::SkipAll)
        return true;
    const AppState &state = appState();
    const ReviewedDocument document { recordNumber(), state.CurrentDocKeywords, state.CurrentDocKeywordCounts,
        state.CurrentDocDates };
    DocumentInfoRecord record;
    if (answer == Answer::OK) {
        ReviewChoice choice;
        choice.date = DTPicker1->value();
        if (sources.hasSelection() && !sources.combo->currentText().isEmpty())
            choice.sourceId = sources.selectedId();
        choice.classificationCode = ClassificationCode(cmbClassification->currentText(), ClassificationSet::Document);
        if (categories.hasSelection() && !categories.combo->currentText().isEmpty())
            choice.categoryId = categories.selectedId();
        record = ReviewedRecord(document, choice);
    } else {
        record = SkippedRecord(document, state.UseTodayDate ? vb::Now() : 0);
    }
    if (WriteReviewRecord(database(), document, record).isOk())
        return true;
    tell(Note::WriteFailed);
    return false;
}

void frmInfo::answerWith(Answer answer)
{
    if (!writeAnswer(answer))
        return;
    m_answer = answer;
    windows::unload(this);
    appState().InfoDone = true;
}

void frmInfo::cmdOK_Click()
{
    if (ClassificationCode(cmbClassification->currentText(), ClassificationSet::Document).isEmpty()) {
        tell(Note::UnknownClassification);
        return;
    }
    answerWith(Answer::OK);
}

void frmInfo::cmdSkip_Click()
{
    answerWith(Answer::Skip);
}

void frmInfo::cmdSkipAll_Click()
{
    appState().SkipAllInfo = true;
    answerWith(Answer::SkipAll);
}

void frmInfo::cmdAdd_Click()
{
    appState().AddSourceCaller = 1;
    windows::show<frmAddSource>();
}

void frmInfo::cmdAddCat_Click()
{
    AddCategoryCommand(this, database(), categories);
}

void frmInfo::closeEvent(QCloseEvent *event)
{
    // The builder waits for one record per document: a close that is no
    // answer yet answers as Skip; a record that cannot be written is told,
    // and the window still closes.
    if (m_answer == Answer::None) {
        (void)writeAnswer(Answer::Skip);
        m_answer = Answer::Skip;
        appState().InfoDone = true;
    }
    windows::unload<frmAddSource>();
    event->accept();
}

void frmInfo::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        cmdAdd_Click();
        return;
    case Qt::Key_Escape: // as the close box: the document is skipped
        cmdSkip_Click();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

} // namespace qiv
