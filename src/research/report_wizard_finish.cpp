// The report wizard's last page: Finish composes the report from the pages' inputs and writes its file.
#include "controls/skin_button.h"
#include "controls/twips.h"
#include "database/app_state.h"
#include "database/document_analysis.h"
#include "platform/desktop_opener.h"
#include "platform/random_source.h"
#include "platform/services.h"
#include "platform/vb.h"
#include "research/report_composer.h"
#include "research/report_file.h"
#include "research/report_wizard_pages.h"
#include "research/window_parts.h"
#include "shell/message.h"
#include "shell/window_registry.h"
#include "text_engine/string_helpers.h"
#include "text_engine/summarize.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTextEdit>

using namespace Qt::StringLiterals;

namespace qiv {

frmWizard6::frmWizard6(QWidget *parent)
    : ReportWizardPage(6, { u"To create Research, click Finish. "_s }, parent)
{
    chkOpen = new QCheckBox(u"Open Research After Finish"_s, this);
    chkOpen->setObjectName(u"chkOpen"_s);
    chkOpen->setGeometry(twipsToPixelsRect(2520, 1200, 3600, 315));
    chkOpen->setAutoFillBackground(true);
    RichTextBox1 = new QTextEdit(this);
    RichTextBox1->setObjectName(u"RichTextBox1"_s);
    RichTextBox1->hide();
    connect(cmdFinish, &SkinButton::Click, this, &frmWizard6::cmdFinish_Click);
}

void frmWizard6::Form_Load()
{
    loadCommon();
}

void frmWizard6::cmdFinish_Click()
{
    // The inputs stay on the pages that hold them; a page never reached gives its loaded values.
    auto *general = static_cast<frmWizard2 *>(page(2, true));
    auto *intro = static_cast<frmWizard3 *>(page(3, true));
    auto *body = static_cast<frmWizard4 *>(page(4, true));
    auto *finale = static_cast<frmWizard5 *>(page(5, true));
    if (!general || !intro || !body || !finale)
        return;

    research::ReportInputs inputs;
    inputs.subject = general->txtSubject->text();
    inputs.date = vb::ShortDate(vb::ToOleDate(general->DTPicker1->date().startOfDay()));
    inputs.ratio = general->ratio();
    inputs.intro = intro->txtIntro->toPlainText();
    for (int i = 0; i < body->lstSol->count(); ++i)
        inputs.items.append({ body->lstSol->item(i)->text(), body->lstSol->item(i)->checkState() == Qt::Checked });
    inputs.finale = finale->txtFinale->toPlainText();
    const QString path = general->txtPath->text();
    const QString confirmed = general->confirmedPath;

    // An article is read by its kind, as the summary window reads a result:
    // a word-processor document's converted text, a page's text without its
    // markup. A conversion lets events run; a second Finish waits for this one.
    const QPointer<frmWizard6> self(this);
    // An unloaded page is forgotten at once and deleted later.
    const auto alive = [self] { return self && windows::find<frmWizard6>() == self; };
    const KeepWaiting keepWaiting = [alive] {
        QCoreApplication::processEvents();
        return alive();
    };
    cmdFinish->setEnabled(false);
    const research::ReportComposition report = research::composeReport(
        inputs,
        [&keepWaiting](
            const QString &document) { return ReadDocumentText(document, DocumentKinds::Results, keepWaiting); },
        [](const QString &text, int ratio, const QString &keyword) {
            return Summarize::SummarizeText(text, ratio, keyword, QString(), true, appState(), programRandom());
        });
    if (!alive())
        return; // the wizard was cancelled meanwhile
    cmdFinish->setEnabled(true);
    research::fillReportDocument(*RichTextBox1->document(), report);
    // An article that could not be read is said, never summarised as empty.
    if (!report.unread.isEmpty()) {
        Message::ShowMessage(u"These documents could not be read, so the research does not summarise them:\r\n"_s
                + report.unread.join(u"\r\n"_s),
            4, 2, {}, 0, 0, u"Make A Research"_s, u"Documents Not Read"_s);
        if (!alive())
            return;
    }

    if (path.isEmpty()) {
        Message::ShowMessage(u"Choose the research file on the General page first."_s, 4, 3, {}, 0, 0,
            u"Make A Research"_s, u"Research Path"_s);
        return;
    }
    // A typed or edited path may name a file nobody meant to lose.
    if (const QFileInfo existing(path); (existing.exists() || existing.isSymLink()) && path != confirmed) {
        const int answer = Message::ShowMessage(u"The file "_s + path + u" already exists. Replace it?"_s, 6, 2, {},
            0, 0, u"Make A Research"_s, u"Replace File"_s);
        if (!self || answer != 3)
            return;
    }
    if (!research::writeReportFile(*RichTextBox1->document(), path)) {
        Message::ShowMessage(u"The research could not be written to "_s + path + u'.', 4, 3, {}, 0, 0,
            u"Make A Research"_s, u"Research Path"_s);
        return;
    }
    // The report is a file of our own, but a name the desktop would run is never opened.
    if (chkOpen->isChecked() && !IsRunnableFile(path))
        if (const auto opener = services::get<DesktopOpener>())
            opener->open(QUrl::fromLocalFile(path));
    unloadThisPageOnly();
}

} // namespace qiv
