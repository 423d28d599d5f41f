// A word-processor document that cannot be converted, asked for in each of the summary windows: the user is told why.
#include "summary_test_support.h"

#include "platform/services.h"
#include "summaries/frm_blank_summary.h"
#include "summaries/frm_chain.h"
#include "summaries/frm_keyword.h"
#include "summaries/frm_summary.h"
#include "support/fake_word_converter.h"
#include "support/user_input.h"

#include <QLineEdit>
#include <QTextEdit>

#include <functional>

using namespace qiv;
using namespace Qt::StringLiterals;

namespace {

// A fake word converter that always fails with a corruption status stands in for the real one, and
// the temporary home gets a document whose bytes are not plain text. Each of five ways of asking
// for a summary then runs in turn against that one document. Each must raise exactly one "Document
// Error" box naming the path and the converter's reason. The summary window, if any, must show
// neither the raw bytes nor the keyword-not-found text, and the summary-building flag must end
// cleared. Windows are deleted between cases so each case starts with none loaded.
class UnreadDocumentTest : public test::SummaryWindowsTest {
protected:
    test::StandInMainWindow main;
};

// What each window showed of the document afterwards.
QString summaryText()
{
    // Null when no summary window is loaded, as when the request failed before opening one; the
    // empty string returned then passes both "contains" checks in the loop.
    const frmSummary *summary = windows::find<frmSummary>();
    return summary ? summary->txtAbstract->toPlainText() : QString();
}

} // namespace

// Never its bytes (the converter's container shows "Root Entry" and boxes),
// never a summary of nothing, never "Keyword Not Found!": the box names the
// document and why the converter could not read it.
TEST_F(UnreadDocumentTest, EachSummaryWindowSaysWhyTheDocumentCannotBeConverted)
{
    auto converter = std::make_shared<test::FakeWordConverter>(QByteArray());
    // With failure set, convertToHtml returns it after the keep-waiting check, so the empty html
    // given above is never handed back.
    converter->failure = Status::corruption(u"LibreOffice could not convert it"_s);
    const services::Scoped<WordConverter> scoped { converter };
    const QString memo = home.writeFile(u"memo.doc"_s, "\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1 Root Entry. The judge came.");
    main.cmbSearch->setEditText(u"judge"_s);

    const struct {
        const char *asked;
        std::function<void()> ask;
    } cases[] = {
        { "the keyword dialog's summary",
            [&] {
                main.selectRow(memo);
                frmKeyword *dialog = windows::show<frmKeyword>();
                ASSERT_TRUE(test::clickWidget(dialog->cmdSummarize));
            } },
        { "the keyword dialog's citations",
            [&] {
                // Only this case turns citation mode on; the loop clears it before every case, so
                // it cannot carry into the cases that follow.
                appState().CitationMode = true;
                main.selectRow(memo);
                frmKeyword *dialog = windows::show<frmKeyword>();
                ASSERT_TRUE(test::clickWidget(dialog->cmdSummarize));
            } },
        { "the chain view's summary",
            [&] {
                frmChain *chain = windows::show<frmChain>();
                chain->addResult({ .path = memo });
                ASSERT_TRUE(test::clickWidget(chain->cmdCheck));
                ASSERT_TRUE(test::clickWidget(chain->cmdSummary));
            } },
        { "the blank summary",
            [&] {
                frmBlankSummary *blank = windows::show<frmBlankSummary>();
                test::typeText(blank->txtPATH, memo);
                ASSERT_TRUE(test::clickWidget(blank->cmdSummarize));
            } },
        { "the summary window's original",
            [&] {
                appState().SummarySourcePath = memo;
                frmSummary *summary = windows::show<frmSummary>();
                ASSERT_TRUE(test::chooseMenuAction(summary->itmOriginal));
            } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.asked);
        // Cleared before each case because the citations case sets it and the other cases expect
        // plain summary mode.
        appState().CitationMode = false;
        const int shown = test::messagesShown();
        // The error box is answered by clicking OK; a box without an OK button fails the test and
        // is closed.
        test::answerNextMessage(u"OK"_s);
        c.ask();
        EXPECT_EQ(test::messagesShown(), shown + 1);
        EXPECT_EQ(test::lastMessage().Heading, u"Document Error"_s);
        EXPECT_EQ(test::lastMessage().Text,
            u"The document "_s + memo
                + u" cannot be read: its text could not be converted: "
                  u"LibreOffice could not convert it"_s);
        const QString shownText = summaryText();
        EXPECT_FALSE(shownText.contains(u"Root Entry"_s)) << shownText.toStdString();
        EXPECT_FALSE(shownText.contains(summaries::kKeywordNotFound)) << shownText.toStdString();
        EXPECT_FALSE(appState().SummaryBuilding);
        // Deleting every window and then flushing deferred deletes means windows::find in the next
        // case cannot find the previous case's summary window.
        qDeleteAll(windows::loadedWindows());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
