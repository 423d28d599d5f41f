// Closing a research window (and the window that opened it) while one of its commands waits on a dialog, a message
// box, a window it shows modally or a conversion: the command unwinds without touching what is gone.
#include "research_fixture.h"

#include "controls/skin_button.h"
#include "controls/style_button.h"
#include "platform/services.h"
#include "platform/word_converter.h"
#include "research/frm_edit_research.h"
#include "research/frm_exclude.h"
#include "research/frm_rreport.h"
#include "research/frm_rstructure.h"
#include "research/frm_tree.h"
#include "research/report_wizard_pages.h"
#include "research/research_rich_text.h"
#include "research/research_state.h"
#include "shell/frm_msgbox.h"
#include "shell/message_button.h"
#include "shell/window_registry.h"
#include "support/message_answers.h"
#include "support/user_input.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QTextEdit>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace qiv::test {
namespace {

// The next message box: the windows go first, then the button is clicked.
void closeDuringMessage(const QStringList &names, const QString &answer)
{
    // The windows are closed while the box is still up, so the button click is handled after its
    // owners are gone. This is the case under test.
    onNextMessage([names, answer](frmMSGBOX &box) {
        test::closeWindowsNamed(names);
        for (Message::MessageButton *button : box.visibleButtons())
            if (button->caption() == answer) {
                clickWidget(button);
                return;
            }
        // If no button has the caption, the box is closed instead, so the test can never hang on
        // it.
        box.close();
    });
}

// Once the window shown modally is up, the windows go.
template <class W> void closeWhenShown(const QStringList &names)
{
    // The check polls until the modal window exists and is visible, then closes the windows from
    // inside its modal loop.
    whenReady(
        qApp,
        [] {
            W *shown = windows::find<W>();
            return shown && shown->isVisible();
        },
        [names] { test::closeWindowsNamed(names); });
}

// Stands in for the document converter, so no external program runs. It can run a step in the
// middle of a conversion and honours the caller's keep-waiting check.
class FakeConverter : public WordConverter {
public:
    Result<QByteArray> convertToHtml(const QString &, const KeepWaiting &keepWaiting) override
    {
        // The hook is taken out before it runs, so it runs once even if the conversion is entered
        // again.
        if (duringConversion)
            std::exchange(duringConversion, {})();
        // The keep-waiting check comes after the hook, so a cancel made by the hook is seen and
        // the conversion answers with cancelled.
        if (keepWaiting && !keepWaiting())
            return Status::cancelled();
        return QByteArray("<html><body><p>Gold rose sharply today.</p></body></html>");
    }
    std::function<void()> duringConversion;
};

class ResearchCloseDuringWait : public ResearchWindowTest {
protected:
    // Sets a one-document research and fills the editor's text, so every command has something to
    // work on. It returns null if the editor did not show.
    static frmEditResearch *openEditor()
    {
        researchState().ResearchSubject = u"Gold"_s;
        researchState().ResearchDocuments = { u"/d/a.txt"_s };
        researchState().ResearchSize = 1;
        frmEditResearch *editor = windows::show<frmEditResearch>();
        if (editor)
            editor->rctResearch->setPlainText(u"Gold rose.  (1) \n\n(1) a.txt\n"_s);
        return editor;
    }

    // The research wizard at its second step, every topic ticked.
    void openWizardWithEveryTopicTicked(QPointer<frmTree> &wizard)
    {
        // The wizard needs a database whose topics match the subject typed below.
        loadSolarDatabase();
        wizard = windows::show<frmTree>();
        ASSERT_TRUE(wizard);
        wizard->txtSubject->setText(u"solar"_s);
        clickWidget(wizard->cmdNext);
        // This check confirms that Next reached the topic step before every topic is ticked.
        ASSERT_EQ(wizard->currentStep(), 2);
        clickWidget(wizard->cmdCheckAll);
    }
};

enum class Wait { Dialog, Message, ModalWindow };

TEST_F(ResearchCloseDuringWait, TheEditorsCommands)
{
    // A folder with the report's name cannot be written as a file, so saving there brings up the
    // failed-save message.
    const QString unwritable = home.path() + u"/a folder.rtf"_s;
    QDir().mkpath(unwritable);
    const struct {
        const char *what;
        Wait wait;
        QStringList closed;
        std::function<QWidget *(frmEditResearch &)> button;
        QString saveName;
    } cases[] = {
        { "the save dialog", Wait::Dialog, { u"frmEditResearch"_s }, [](auto &e) { return e.cmdSave; },
            home.path() + u"/research.rtf"_s },
        { "the message of a failed save", Wait::Message, { u"frmEditResearch"_s }, [](auto &e) { return e.cmdSave; },
            unwritable },
        { "the font dialog", Wait::Dialog, { u"frmEditResearch"_s }, [](auto &e) { return e.cmdResearchFont; }, {} },
        { "the structure", Wait::ModalWindow, { u"frmRStructure"_s, u"frmEditResearch"_s },
            [](auto &e) { return e.cmdStructure; }, {} },
        { "the statistics", Wait::ModalWindow, { u"frmRReport"_s, u"frmEditResearch"_s },
            [](auto &e) { return e.cmdReport; }, {} },
        // Yes would save first.
        { "the question before closing", Wait::Message, { u"frmEditResearch"_s },
            [](auto &e) { return e.cmdResearchAgain; }, home.path() + u"/research.rtf"_s },
    };
    for (const auto &c : cases) {
        QPointer<frmEditResearch> editor = openEditor();
        ASSERT_TRUE(editor) << c.what;
        // Every case's answers are set fresh, because a case can use the save name, the font or
        // neither.
        answers.saveNames = { c.saveName };
        answers.font = QFont(u"Arial"_s, 10);
        QWidget *button = c.button(*editor);
        // A dialog case closes the windows while the dialog is open. A message case closes them
        // from within the next message box. A modal case closes them once the chosen window is
        // shown.
        if (c.wait == Wait::Dialog)
            answers.whileOpen = [&c] { test::closeWindowsNamed(c.closed); };
        else if (c.wait == Wait::Message)
            closeDuringMessage(c.closed, button == editor->cmdSave ? u"OK"_s : u"Yes"_s);
        else if (c.closed.first() == u"frmRStructure"_s)
            closeWhenShown<frmRStructure>(c.closed);
        else
            closeWhenShown<frmRReport>(c.closed);
        clickWidget(button);
        // Closed windows are deleted later, so the pending deletions are run before checking that
        // the pointer became null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(editor.isNull()) << c.what;
        EXPECT_TRUE(windows::loadedWindows().isEmpty()) << c.what;
        // Each case starts from no loaded windows.
        unloadAll();
    }
}

TEST_F(ResearchCloseDuringWait, TheExclusionsMessage)
{
    QPointer<frmEditResearch> editor = openEditor();
    ASSERT_TRUE(editor);
    clickWidget(editor->cmdExclude);
    QPointer<frmExclude> exclude = windows::find<frmExclude>();
    ASSERT_TRUE(exclude);
    // Both the exclusion window and the editor that opened it are closed during the message its
    // re-create button raises.
    closeDuringMessage({ u"frmExclude"_s, u"frmEditResearch"_s }, u"OK"_s);
    clickWidget(exclude->cmdReCreate);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(exclude.isNull());
    EXPECT_TRUE(editor.isNull());
}

// The wizard hides itself during its font dialog, so only its work file's message remains to close it in.
TEST_F(ResearchCloseDuringWait, TheWizardsWorkFileMessage)
{
    // The research is built, but its work file cannot be written.
    QPointer<frmTree> wizard;
    ASSERT_NO_FATAL_FAILURE(openWizardWithEveryTopicTicked(wizard));
    ASSERT_GT(wizard->TreeView1->topLevelItemCount(), 0);
    // A folder is put where the work file goes, so writing the work file fails and its message
    // appears.
    QFile::remove(research::workFilePath());
    ASSERT_TRUE(QDir().mkpath(research::workFilePath()));
    closeDuringMessage({ u"frmTree"_s }, u"OK"_s);
    clickWidget(wizard->cmdNext);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(lastMessage().Text.startsWith(u"The research could not be written"_s)) << "the work file's message";
    EXPECT_TRUE(wizard.isNull()) << "the work file's message";
    // The folder is removed so later tests can write the work file again.
    QDir(research::workFilePath()).removeRecursively();
}

// The build refuses the close until its job has unwound, then the window goes.
TEST_F(ResearchCloseDuringWait, TheWizardsBuild)
{
    QPointer<frmTree> wizard;
    ASSERT_NO_FATAL_FAILURE(openWizardWithEveryTopicTicked(wizard));
    bool closedDuringJob = false;
    // A zero timer fires only once the build handles events. It records that a job is running,
    // then asks the window to close while the job is still running.
    QTimer::singleShot(0, wizard, [&] {
        closedDuringJob = wizard->jobRunning();
        wizard->close();
    });
    // A plain click: moving the pointer there first would let the timer run before the build.
    QTest::mouseClick(wizard->cmdNext, Qt::LeftButton);
    EXPECT_TRUE(closedDuringJob);
    // The window is deleted only after the build has unwound, so the test waits for that.
    EXPECT_TRUE(waitUntil([&] { return wizard.isNull(); }));
    EXPECT_FALSE(windows::find<frmTree>());
}

class ReportCloseDuringWait : public ResearchCloseDuringWait {
protected:
    // Shows the first page and clicks Next on each page in turn, to reach page n.
    static void walkTo(int n)
    {
        windows::show<frmWizard1>();
        for (int page = 1; page < n; ++page)
            clickWidget(static_cast<ReportWizardPage *>(ReportWizardPage::page(page, false))->cmdNext);
    }
};

// Only the page in sight can be closed by its title bar; the hidden ones stay loaded until Cancel or the next run.
TEST_F(ReportCloseDuringWait, ThePagesFileDialogs)
{
    answers.saveNames = { home.path() + u"/report.rtf"_s };
    answers.openNames = { home.writeFile(u"intro.txt"_s, "An intro") };
    // Page 2's path button opens a save dialog and page 3's intro button opens a file dialog. The
    // visible page is closed while its dialog is open.
    for (const int n : { 2, 3 }) {
        walkTo(n);
        QPointer<QWidget> page = ReportWizardPage::page(n, false);
        ASSERT_TRUE(page) << n;
        answers.whileOpen = [n] { test::closeWindowsNamed({ u"frmWizard%1"_s.arg(n) }); };
        clickWidget(n == 2 ? windows::find<frmWizard2>()->cmdPath : windows::find<frmWizard3>()->cmdIntroLoad);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(page.isNull()) << n;
        unloadAll();
    }
}

TEST_F(ReportCloseDuringWait, TheFinishsConversionAndReplaceQuestion)
{
    auto converter = std::make_shared<FakeConverter>();
    // The fake converter stays installed for both runs, and the previous one comes back at the end
    // of the scope.
    services::Scoped<WordConverter> scoped(converter);
    StandInMainWindow main;
    main.setResults({ home.writeFile(u"docs/market.doc"_s, "word processor bytes") });
    // An existing report file makes Finish ask before replacing it. Its size is checked at the
    // end.
    const QString path = home.writeFile(u"out.rtf"_s, "an older report");
    for (const bool duringConversion : { true, false }) {
        const char *what = duringConversion ? "cancelled during the conversion" : "closed during the replace question";
        walkTo(4);
        // One result is ticked so the finish has a document to convert.
        windows::find<frmWizard4>()->lstSol->item(0)->setCheckState(Qt::Checked);
        windows::find<frmWizard2>()->txtPath->setText(path);
        walkTo(6);
        QPointer<frmWizard6> last = windows::find<frmWizard6>();
        ASSERT_TRUE(last) << what;
        if (duringConversion)
            converter->duringConversion = [last] {
                clickWidget(last->cmdCancel);
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                EXPECT_TRUE(last.isNull()) << "still there during the wait";
            };
        else
            closeDuringMessage({ u"frmWizard6"_s }, u"Yes"_s);
        clickWidget(last->cmdFinish);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(last.isNull()) << what;
        // The old report's length is unchanged, so neither run wrote the report.
        EXPECT_EQ(QFile(path).size(), qint64(qstrlen("an older report"))) << what << ": nothing written";
        unloadAll();
    }
}

} // namespace
} // namespace qiv::test
