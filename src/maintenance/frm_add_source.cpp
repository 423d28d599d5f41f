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

namespace qiv {

using namespace maintenance;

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
    const Result<AddedSource> added = AddSource(state.CreatePath, txtName->text(), code);
    if (!added) {
        tell(Note::WriteFailed, added.status().message());
        return;
    }
    if (added.value().outcome == AddedSource::Outcome::NameTaken) {
        tell(Note::SourceExists);
        return;
    }
    tell(Note::SourceAdded);
    const QString name = added.value().name;
    const double id = double(added.value().id);
    if (state.AddSourceCaller == 1) {
        if (frmInfo *opener = windows::find<frmInfo>()) {
            opener->sources.append(name, id);
            opener->update();
        }
    } else if (frmEditInfo *opener = windows::find<frmEditInfo>()) {
        opener->sources.append(name, id);
        opener->update();
    }
    windows::unload(this);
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
