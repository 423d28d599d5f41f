// The add-source dialog.
#include "maintenance/frm_add_source.h"

#include "controls/mod_balloon.h"
#include "controls/style_button.h"
#include "database/app_state.h"
#include "maintenance/categories_sources.h"
#include "maintenance/classification.h"
#include "maintenance/frm_edit_info.h"
#include "maintenance/frm_info.h"
#include "maintenance/maintenance_messages.h"
#include "maintenance/shell_link.h"
#include "maintenance/window_parts.h"
#include "shell/form_load.h"
#include "shell/window_registry.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace qiv {

using namespace maintenance;

namespace {

// The source picker of the window that opened the dialog, while it is open.
IdPicker *openerSources()
{
    if (appState().AddSourceCaller == 1) {
        frmInfo *opener = windows::find<frmInfo>();
        return opener ? &opener->sources : nullptr;
    }
    frmEditInfo *opener = windows::find<frmEditInfo>();
    return opener ? &opener->sources : nullptr;
}

} // namespace

frmAddSource::frmAddSource(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmAddSource"));
    setClientTwips(this, 5000, 2100);
    Label1 = addLabel(this, "Label1", 240, 300, 1335, 255);
    Label1->setText(QStringLiteral("Name:"));
    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    placeTwips(txtName, 1680, 255, 3075, 315);
    Label3 = addLabel(this, "Label3", 240, 780, 1335, 255);
    Label3->setText(QStringLiteral("Classification:"));
    cmbClassification = new QComboBox(this);
    cmbClassification->setObjectName(QStringLiteral("cmbClassification"));
    placeTwips(cmbClassification, 1680, 735, 3075, 315);
    cmdAdd = addStyleButton(this, "cmdAdd", 1680, 1380, 1455, 435);
    cmdClose = addStyleButton(this, "cmdClose", 3300, 1380, 1455, 435);

    connect(cmdAdd, &StyleButton::Click, this, &frmAddSource::cmdAdd_Click);
    connect(cmdClose, &StyleButton::Click, this, &frmAddSource::cmdClose_Click);
}

void frmAddSource::Form_Load()
{
    if (appState().ShowToolTips) {
        // Titled by the labels' own texts, before the captions replace them.
        modBalloon::ShowBalloonTip(txtName, formLoad::text(350), modBalloon::kBalloonStyle, false, Label1->text(), 1);
        modBalloon::ShowBalloonTip(
            cmbClassification, formLoad::text(351), modBalloon::kBalloonStyle, false, Label3->text(), 1);
    }
    setWindowTitle(formLoad::text(179));
    Label1->setText(formLoad::text(88));
    Label3->setText(formLoad::text(82));
    cmdAdd->setCaption(formLoad::text(79));
    cmdClose->setCaption(formLoad::text(75));
    windows::makeTopmost(this);
    cmbClassification->addItems(ClassificationWords(ClassificationSet::Source, HebrewMarked()));
    cmbClassification->setCurrentIndex(-1);
}

void frmAddSource::cmdAdd_Click()
{
    AppState &state = appState();
    if (state.AddSourceCaller == 2)
        state.CreatePath = state.LoadedDatabasePath;
    const QString code = ClassificationCode(cmbClassification->currentText(), ClassificationSet::Source);
    if (code.isEmpty()) {
        tell(Note::UnknownClassification);
        return;
    }
    // The new source joins its opener's picker: it must be of the database
    // that picker was listed from. With no opener (or none listed yet)
    // nothing listed can be out of date.
    const IdPicker *picker = openerSources();
    const DatabaseIdentity listed
        = picker && picker->listedFrom ? *picker->listedFrom : DatabaseIdentity::forListing(state.CreatePath);
    const Result<AddedSource> added = AddSource(state.CreatePath, listed, txtName->text(), code);
    if (!added) {
        tellNotWritten(added.status(), Note::ListChanged);
        return;
    }
    if (added.value().outcome == AddedSource::Outcome::NameTaken) {
        tell(Note::SourceExists);
        return;
    }
    const QPointer<frmAddSource> alive(this);
    tell(Note::SourceAdded);
    const QString name = added.value().name;
    const double id = double(added.value().id);
    // The message let events run: the opener is looked for again, and must
    // still list the database the source was added to.
    IdPicker *opener = openerSources();
    if (opener && (!opener->listedFrom || opener->listedFrom->matches(listed))) {
        opener->append(name, id);
        opener->combo->window()->update();
    }
    windows::unload(alive);
}

void frmAddSource::cmdClose_Click()
{
    windows::unload(this);
}

void frmAddSource::keyPressEvent(QKeyEvent *event)
{
    // Escape answers as the close button does, as in every dialog of the desktop.
    if (event->key() == Qt::Key_Escape) {
        cmdClose_Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace qiv
