// The blank summary: a file or the clipboard's text summarised without a database.
#include "summary_test_support.h"

#include "controls/colour_scheme_block.h"
#include "controls/style_button.h"
#include "database/temp_folder.h"
#include "summaries/frm_blank_summary.h"
#include "summaries/frm_summary.h"
#include "platform/services.h"
#include "shell/frm_msgbox.h"
#include "support/fake_word_converter.h"
#include "support/user_input.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <functional>

using namespace qiv;
using namespace Qt::StringLiterals;

namespace {

class BlankSummaryTest : public test::SummaryWindowsTest {
protected:
    void TearDown() override
    {
        QApplication::clipboard()->clear();
        SummaryWindowsTest::TearDown();
    }
    // main is the window whose language items the tests tick; the messages each window shows
    // follow that tick, as the itmHebrew case shows.
    test::StandInMainWindow main;
};

} // namespace

// Clipboard text reaches the summary through a file. The text is written to clipboardFile() with a
// CRLF ending, and that path becomes SummarySourcePath. The blank window deletes itself and a
// frmSummary opens in its place.
TEST_F(BlankSummaryTest, PastedTextIsSummarisedFromItsOwnFile)
{
    main.tick(u"itmEnglish"_s);
    QApplication::clipboard()->setText(u"Ships came in. The harbour was full."_s);
    frmBlankSummary *w = windows::show<frmBlankSummary>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), u"Blank Summary"_s);
    // The window opens on the file option with an empty path, so Summarize stays disabled until a
    // path is given or the clipboard option is chosen.
    EXPECT_TRUE(w->optFile->isChecked());
    EXPECT_FALSE(w->cmdSummarize->isEnabled());
    saveArtifact(w, u"blank_summary.png"_s);

    // Choosing the clipboard disables the path box and enables Summarize without any path being
    // given.
    w->optClipboard->click();
    EXPECT_FALSE(w->txtPATH->isEnabled());
    EXPECT_TRUE(w->cmdSummarize->isEnabled());
    w->txtSubject->setText(u"harbour"_s);
    w->cmdSummarize_Click();
    // The blank window is deleted later, not at once, so deferred deletes are flushed before
    // checking that it is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(windows::find<frmBlankSummary>(), nullptr);

    const QString kept = frmBlankSummary::clipboardFile();
    EXPECT_EQ(appState().SummarySourcePath, kept);
    QFile file(kept);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "Ships came in. The harbour was full.\r\n");
    frmSummary *summary = windows::find<frmSummary>();
    ASSERT_TRUE(summary);
    // Each sentence is followed by a space, and a blank line separates the two sentences; only the
    // start of the abstract is checked.
    EXPECT_TRUE(summary->txtAbstract->toPlainText().startsWith(u"Ships came in. \n\nThe harbour was full."_s))
        << summary->txtAbstract->toPlainText().toStdString();
    EXPECT_FALSE(summary->itmRearrange->isEnabled());
    // The generated text is not recorded as an edit, so the undo history stays at position zero.
    EXPECT_EQ(summary->undoHistory().position(), 0) << "the written summary is not an edit";

    // The next clipboard summary replaces the file.
    QApplication::clipboard()->setText(u"Short."_s);
    // A second clipboard summary reuses the same path. The file then holds only "Short." and its
    // CRLF, so it was overwritten, not appended to.
    frmBlankSummary *next = windows::show<frmBlankSummary>();
    next->optClipboard->click();
    next->cmdSummarize_Click();
    QFile replaced(kept);
    ASSERT_TRUE(replaced.open(QIODevice::ReadOnly));
    EXPECT_EQ(replaced.readAll(), "Short.\r\n");
}

// Two refusals behave differently. With an empty clipboard the message shows and the window still
// closes. With the file option and no path, the message carries the window's title as its heading
// and the window stays.
TEST_F(BlankSummaryTest, EmptyClipboardAndEmptyPath)
{
    main.tick(u"itmEnglish"_s);
    QApplication::clipboard()->clear();
    frmBlankSummary *w = windows::show<frmBlankSummary>();
    w->optClipboard->click();
    // The reply is queued before the click because the message box is shown inside
    // cmdSummarize_Click and waits there for an answer.
    test::answerNextMessage(u"OK"_s);
    w->cmdSummarize_Click();
    EXPECT_EQ(test::lastMessage().Text, u"The clipboard is empty."_s);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(windows::find<frmBlankSummary>(), nullptr);

    // Enter on the file option with no path: the message, and the window stays.
    frmBlankSummary *again = windows::show<frmBlankSummary>();
    test::answerNextMessage(u"OK"_s);
    QTest::keyClick(again->optFile, Qt::Key_Return);
    EXPECT_EQ(test::lastMessage().Text, u"File does not exist. "_s);
    EXPECT_EQ(test::lastMessage().Heading, u"Blank Summary"_s);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Unlike the clipboard case, the same window survives the deferred deletes, with the path box
    // enabled and Summarize still disabled.
    EXPECT_EQ(windows::find<frmBlankSummary>(), again);
    EXPECT_TRUE(again->txtPATH->isEnabled());
    EXPECT_FALSE(again->cmdSummarize->isEnabled());

    // After itmHebrew is ticked on main, the same missing-path case shows a different text, so the
    // message follows main's current tick.
    main.tick(u"itmHebrew"_s);
    test::answerNextMessage(u"OK"_s);
    again->cmdSummarize_Click();
    EXPECT_EQ(test::lastMessage().Text, u"הקובץ לא קיים. "_s);
}

TEST_F(BlankSummaryTest, FilesByTheirExactKind)
{
    const QString txt = writeDocument(u"notes.txt"_s, test::storyText());
    frmBlankSummary *w = windows::show<frmBlankSummary>();
    // openFileChooser() hands back an assignable function, so this lambda makes cmdPath_Click fill
    // the path without showing a dialog; it captures txt by reference, which lives to the end of
    // the test.
    frmBlankSummary::openFileChooser() = [&txt](QWidget *, const QString &, const QString &) { return txt; };
    w->cmdPath_Click();
    EXPECT_EQ(w->txtPATH->text(), txt);
    EXPECT_TRUE(w->cmdSummarize->isEnabled());
    w->cmdSummarize_Click();
    frmSummary *summary = windows::find<frmSummary>();
    ASSERT_TRUE(summary);
    EXPECT_FALSE(summary->txtAbstract->toPlainText().isEmpty());
    // A blank summary leaves citation mode off.
    EXPECT_FALSE(appState().CitationMode);

    // "NOTES.TXT" is not a kind the window reads: it says so, and no empty
    // summary stands for one.
    main.tick(u"itmEnglish"_s);
    // A known text is set first so the check below can prove the refused file did not replace it
    // with an empty summary.
    summary->setTextPlain(u"earlier summary"_s);
    const QString upper = writeDocument(u"NOTES.TXT"_s, test::storyText());
    frmBlankSummary *second = windows::show<frmBlankSummary>();
    second->txtPATH->setText(upper);
    test::answerNextMessage(u"OK"_s);
    second->cmdSummarize_Click();
    // Only the start of the message is checked here; the full wording, with the kinds that are
    // read, is checked in the .docx test.
    EXPECT_TRUE(test::lastMessage().Text.startsWith(u"The document has no text that Qiv can read"_s));
    EXPECT_EQ(windows::find<frmSummary>()->txtAbstract->toPlainText(), u"earlier summary"_s);
}

// A ".docx" chosen and summarised with the mouse: the user learns that Qiv
// cannot read it, the window stays for another choice, and no summary opens.
TEST_F(BlankSummaryTest, ADocumentQivCannotReadIsNamedNotSummarisedEmpty)
{
    main.tick(u"itmEnglish"_s);
    const QString docx = writeDocument(u"report.docx"_s, u"PK word/document.xml"_s);
    frmBlankSummary *w = windows::show<frmBlankSummary>();
    ASSERT_TRUE(w);
    frmBlankSummary::openFileChooser() = [&docx](QWidget *, const QString &, const QString &) { return docx; };
    // Both buttons are pressed through clickWidget rather than by calling their slots, so the path
    // goes through the buttons themselves.
    ASSERT_TRUE(test::clickWidget(w->cmdPath));
    EXPECT_EQ(w->txtPATH->text(), docx);
    test::answerNextMessage(u"OK"_s);
    ASSERT_TRUE(test::clickWidget(w->cmdSummarize));
    EXPECT_EQ(test::lastMessage().Text,
        u"The document has no text that Qiv can read: it summarizes .txt, .doc, .htm and .html documents."_s);
    EXPECT_EQ(test::lastMessage().Heading, u"Blank Summary"_s);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // After deferred deletes there is no frmSummary, and the blank window is the same one, with
    // both inputs enabled for another choice.
    EXPECT_EQ(windows::find<frmSummary>(), nullptr);
    EXPECT_EQ(windows::find<frmBlankSummary>(), w);
    EXPECT_TRUE(w->txtPATH->isEnabled());
    EXPECT_TRUE(w->optClipboard->isEnabled());
}

TEST_F(BlankSummaryTest, ColourSchemeGivesTheOptionButtonsItsCentreColour)
{
    // The provider supplies its scheme only while the window is built and is reset just after. The
    // colours checked below must therefore have been applied when the window was shown.
    setSchemeMenuProvider([] { return 2; });
    frmBlankSummary *w = windows::show<frmBlankSummary>();
    setSchemeMenuProvider({});
    // The two option buttons and picHelp all take the same background colour, and Summarize gets
    // button style 5.
    EXPECT_EQ(w->optFile->palette().color(QPalette::Window), QColor(201, 241, 191));
    EXPECT_EQ(w->optClipboard->palette().color(QPalette::Window), QColor(201, 241, 191));
    EXPECT_EQ(w->picHelp->palette().color(QPalette::Window), QColor(201, 241, 191));
    EXPECT_EQ(w->cmdSummarize->buttonStyle(), 5);
    saveArtifact(w, u"blank_summary_scheme2.png"_s);
}

TEST_F(BlankSummaryTest, AWordDocumentConvertsWhileTheWindowShowsItsWaitAndMayBeClosed)
{
    auto converter = std::make_shared<test::FakeWordConverter>(
        "<html><body><p>" + test::storyText().toUtf8() + "</p></body></html>");
    // converter is registered for as long as scoped lives, so the window's Word conversions reach
    // it and can be counted.
    const services::Scoped<WordConverter> scoped { converter };
    for (const bool closedMeanwhile : { false, true }) {
        SCOPED_TRACE(closedMeanwhile ? "closed during the conversion" : "left open");
        // Each pass starts with no summary window, so the find at the end sees only what this pass
        // made.
        windows::unload<frmSummary>();
        const QString doc = writeDocument(closedMeanwhile ? u"second.doc"_s : u"first.doc"_s, u"word processor"_s);
        frmBlankSummary *w = windows::show<frmBlankSummary>();
        ASSERT_TRUE(w);
        test::typeText(w->txtPATH, doc);
        bool waitShownMeanwhile = false;
        // The hook runs while a conversion is in progress. A zero-delay timer fires only when
        // events are processed, so waitShownMeanwhile becomes true only if events run during the
        // conversion while converting is still set and lblSumm is visible.
        converter->duringNextConversion = [&, w] {
            // Giving w as the timer's context drops the timer if the window is deleted before it
            // fires.
            QTimer::singleShot(0, w, [&, w] { waitShownMeanwhile = converter->converting && w->lblSumm->isVisible(); });
            if (closedMeanwhile)
                QTimer::singleShot(0, [] { test::closeWindowsNamed({ u"frmBlankSummary"_s }); });
        };
        ASSERT_TRUE(test::clickWidget(w->cmdSummarize));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // In both passes the blank window is gone afterwards: it deletes itself after summarising,
        // or the timer closed it.
        EXPECT_EQ(windows::find<frmBlankSummary>(), nullptr);
        frmSummary *summary = windows::find<frmSummary>();
        if (closedMeanwhile) {
            EXPECT_EQ(summary, nullptr) << "no summary for a window the user closed";
            continue;
        }
        EXPECT_TRUE(waitShownMeanwhile) << "the window's events ran during the conversion, its wait shown";
        ASSERT_TRUE(summary);
        EXPECT_FALSE(summary->txtAbstract->toPlainText().isEmpty());
    }
    // The pass in which the window was closed still counts, so both passes reached the converter.
    EXPECT_EQ(converter->conversions, 2);
}

// The window is closed (as Alt+F4 on it does, with a close event) while one
// of its messages waits, and the user opens a fresh Blank Summary before
// answering. The command that showed the message ends without touching the
// closed window, and leaves the fresh one open.
TEST_F(BlankSummaryTest, ClosedWhileItsMessageWaits)
{
    main.tick(u"itmEnglish"_s);
    const QString gone = home.path() + u"/gone.txt"_s;
    const QString slides = writeDocument(u"slides.pdf"_s, u"not a kind Qiv reads"_s);
    // Each case reaches a different message from the window: Return with no path, a file that does
    // not exist, a kind Qiv does not read, and an empty clipboard.
    const struct {
        const char *what;
        std::function<void(frmBlankSummary *)> ask;
    } cases[] = {
        { "Return on the file option with no path", [](frmBlankSummary *w) {
             QTest::keyClick(w->optFile, Qt::Key_Return);
         } },
        { "a path that names no file", [&gone](frmBlankSummary *w) {
             test::typeText(w->txtPATH, gone);
             ASSERT_TRUE(test::clickWidget(w->cmdSummarize));
         } },
        { "a document Qiv cannot read", [&slides](frmBlankSummary *w) {
             test::typeText(w->txtPATH, slides);
             ASSERT_TRUE(test::clickWidget(w->cmdSummarize));
         } },
        { "an empty clipboard", [](frmBlankSummary *w) {
             QApplication::clipboard()->clear();
             ASSERT_TRUE(test::clickWidget(w->optClipboard));
             ASSERT_TRUE(test::clickWidget(w->cmdSummarize));
         } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // QPointer turns null when the window is deleted, which lets the test check w afterwards
        // without reading freed memory.
        const QPointer<frmBlankSummary> w = windows::show<frmBlankSummary>();
        ASSERT_TRUE(w);
        // The count taken before the case shows that each case raises exactly one message, and
        // nothing more once its window is gone.
        const int shown = test::messagesShown();
        QPointer<frmBlankSummary> fresh;
        // The hook runs while the message box waits. It closes every frmBlankSummary, opens a
        // fresh one and only then answers, so the command returns to a deleted window.
        test::onNextMessage([&fresh](frmMSGBOX &box) {
            test::closeWindowsNamed({ u"frmBlankSummary"_s });
            fresh = windows::show<frmBlankSummary>();
            test::answerMessage(box, u"OK"_s);
        });
        c.ask(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(test::messagesShown(), shown + 1);
        EXPECT_TRUE(w.isNull());
        EXPECT_TRUE(fresh) << "the window opened while the message waited was closed";
        EXPECT_EQ(windows::find<frmBlankSummary>(), fresh);
        // The fresh window is unloaded and its deletion flushed before the next case, so every
        // case starts with no blank window.
        windows::unload(fresh);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
