// The preferences window's commands: apply, OK, cancel, and editing the two word lists.
#include "shell/frm_pereferences.h"

#include "controls/style_button.h"
#include "database/app_state.h"
#include "platform/editor_launcher.h"
#include "platform/services.h"
#include "platform/text_file.h"
#include "shell/main_window.h"
#include "shell/message.h"
#include "shell/preference_values.h"
#include "shell/window_registry.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace qiv {

namespace {

// The answer code that editWordList compares against, and the style and icon codes passed to
// Message::ShowMessage. editWordList goes on only when the answer equals kYes.
constexpr int kYes = 3;
constexpr int kStyleOk = 4;
constexpr int kStyleYesNo = 6;
constexpr int kIconInformation = 1;
constexpr int kIconWarning = 2;
constexpr int kIconError = 3;

// Every preference message shares the heading "Preference" and the fixed trailing arguments. Only
// the text, style, icon and subheading vary. The return value is whatever ShowMessage answers.
int tell(const QString &text, int style, int icon, const QString &subheading)
{
    return Message::ShowMessage(text, style, icon, QString(), 0, 0, u"Preference"_s, subheading, 0, 1, -1, -1);
}

} // namespace

// Copies the six check boxes and the two folder fields into a fresh Values and hands all of it to
// applyTo in one call. The folder texts are passed exactly as typed, and nothing here checks them.
void frmPereferences::applyOptions()
{
    preferences::Values v;
    v.HighlightKeywords = chkHighlight->isChecked();
    v.ShowToolTips = chkToolTips->isChecked();
    v.PromptSaveSummary = chkSave->isChecked();
    v.AutoShowTranslation = chkAutoShowTranslate->isChecked();
    v.UseMorphology = chkMorpho->isChecked();
    v.AutoLoadKeywords = chkAutoLoad->isChecked();
    v.DatabasesFolder = txtOutputDatabase->text();
    v.GeneralOutputFolder = txtGeneralOutput->text();
    preferences::applyTo(v, appState());
}

// The button is turned off before the options are applied. The block list is reloaded only after
// applyOptions has run.
void frmPereferences::cmdApply_Click()
{
    cmdApply->setEnabled(false);
    applyOptions();
    preferences::reloadBlockList(appState());
}

// OK reloads the block list before applying, the reverse of Apply's order. The main window's
// balloon tips are renewed only when a main window exists, and the window closes in either case.
void frmPereferences::cmdOK_Click()
{
    preferences::reloadBlockList(appState());
    applyOptions();
    if (frmMain *main = windows::find<frmMain>())
        main->renewBalloonTips();
    windows::unload(this);
}

// Closes without calling applyOptions, so edits made since the last Apply are dropped. Anything an
// earlier Apply set stays in effect.
void frmPereferences::cmdCancel_Click()
{
    windows::unload(this);
}

void frmPereferences::keyPressEvent(QKeyEvent *event)
{
    // Escape answers as the cancel button does, as in every dialog of the desktop.
    if (event->key() == Qt::Key_Escape) {
        cmdCancel_Click();
        return;
    }
    // Every key other than Escape goes to QWidget's default handling.
    QWidget::keyPressEvent(event);
}

void frmPereferences::cmdEdit_Click()
{
    editWordList(preferences::blockListPath(),
        u"Editing The Black List May Cause Unwanted Answers In The Search, Continue?\r\n"
        u"Note that the changes in the databases will apply only after new database."_s,
        u"Edit Black List"_s);
}

void frmPereferences::cmdEditAlert_Click()
{
    editWordList(preferences::alertListPath(), u"Editing The Alert List May Cause Unwanted Summaries, Continue?"_s,
        u"Edit Alert List"_s);
}

// Any answer other than kYes ends this with nothing changed. After the notice, a missing file is
// created empty, but a dangling link is left alone. The write's result is ignored, so the editor
// is tried even when creation failed. An error message appears when no launcher is registered or
// its edit call returns false.
void frmPereferences::editWordList(const QString &path, const QString &question, const QString &subheading)
{
    if (tell(question, kStyleYesNo, kIconWarning, subheading) != kYes)
        return;
    tell(u"Notice That Every New Word Must Start In A New Line!"_s, kStyleOk, kIconInformation, subheading);
    // A list the user has deleted comes back empty, so that the editor has a file to open.
    if (const QFileInfo file(path); !file.exists() && !file.isSymLink())
        (void)textfile::writeAtomically(path, QByteArray());
    const auto launcher = services::get<EditorLauncher>();
    if (!launcher || !launcher->edit(path))
        tell(u"No editor could be started for the file:\r\n"_s + path, kStyleOk, kIconError, subheading);
}

} // namespace qiv
