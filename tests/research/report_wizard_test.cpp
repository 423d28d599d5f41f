// The report wizard's six pages: loading, moving between them, their commands, Cancel and the report Finish writes.
#include "research_fixture.h"

#include "controls/skin_button.h"
#include "database/app_state.h"
#include "platform/services.h"
#include "platform/word_converter.h"
#include "platform/text_file.h"
#include "research/report_wizard_pages.h"
#include "shell/window_registry.h"
#include "support/fake_desktop_opener.h"
#include "support/fake_word_converter.h"
#include "support/message_answers.h"
#include "support/user_input.h"
#include "text_engine/rtf_document.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace qiv::test {
namespace {

// Helpers over the research-window fixture: click presses the left button on a widget, walkTo
// reaches a page by clicking Next, and page finds the loaded page of a type, or null once it is
// gone.
class ReportWizardTest : public ResearchWindowTest {
protected:
    static void click(QWidget *button) { QTest::mouseClick(button, Qt::LeftButton); }
    // Walks from page 1 to page n with Next.
    static void walkTo(int n)
    {
        // Page 1 is shown first, and page n is reached after n-1 clicks, each on the Next of the
        // page found by its number.
        windows::show<frmWizard1>();
        for (int page = 1; page < n; ++page)
            click(static_cast<ReportWizardPage *>(ReportWizardPage::page(page, false))->cmdNext);
    }
    // Tests use a null result to check that a page has been unloaded.
    template <class W> static W *page() { return windows::find<W>(); }
};

// Stands in for the word processor: every document converts to this page.
class FakeConverter : public WordConverter {
public:
    // The hook runs before keepWaiting is asked, so a Cancel clicked inside it can be noticed by
    // this same conversion; when keepWaiting is set and returns false the call returns cancelled,
    // otherwise the fixed page.
    Result<QByteArray> convertToHtml(const QString &, const KeepWaiting &keepWaiting) override
    {
        ++conversions;
        if (duringConversion)
            duringConversion();
        if (keepWaiting && !keepWaiting())
            return Status::cancelled();
        return QByteArray("<html><body><p>Gold rose sharply today. Traders bought gold.</p></body></html>");
    }
    std::function<void()> duringConversion;
    // Counts calls, so tests can tell how many checked articles went through the converter.
    int conversions = 0;
};

TEST_F(ReportWizardTest, PagesLoadOnceAndKeepTheirInputsGoingBackAndForth)
{
    StandInMainWindow main;
    // The main window's search text and result list feed the wizard: the subject box starts as
    // gold and page 4 lists these two paths.
    main.cmbSearch->setEditText(u"gold"_s);
    main.setResults({ u"/d/a.txt"_s, u"/d/b.txt"_s });
    walkTo(2);
    frmWizard2 *general = page<frmWizard2>();
    ASSERT_TRUE(general);
    EXPECT_FALSE(page<frmWizard1>()->isVisible());
    EXPECT_TRUE(general->isVisible());
    EXPECT_EQ(general->windowTitle(), u"Make A Research - [General]"_s);
    EXPECT_EQ(general->txtSubject->text(), u"gold"_s);
    EXPECT_EQ(general->DTPicker1->date(), QDate(2004, 6, 11));
    EXPECT_EQ(general->Label1->text(), u"Summary Ratio: 50%"_s);
    EXPECT_FALSE(general->cmdFinish->isEnabled());
    // The label shows the bar's value divided by 3 with the remainder dropped: 5 gives 1%, 299
    // gives 99%, 300 gives 100% and 50 gives 16%.
    const struct {
        int value;
        QString label;
    } ratios[] = { { 5, u"Summary Ratio: 1%"_s }, { 300, u"Summary Ratio: 100%"_s }, { 299, u"Summary Ratio: 99%"_s },
        { 50, u"Summary Ratio: 16%"_s } };
    for (const auto &r : ratios) {
        general->FlatScrollBar1->setValue(r.value);
        EXPECT_EQ(general->Label1->text(), r.label);
    }
    screenshot(general, u"frmWizard2"_s);

    // One save name is queued, so the first click fills the path and the second gets no name and
    // leaves it unchanged.
    answers.saveNames = { u"/chosen/report.rtf"_s };
    click(general->cmdPath);
    EXPECT_EQ(general->txtPath->text(), u"/chosen/report.rtf"_s);
    click(general->cmdPath); // cancelled: no change
    EXPECT_EQ(general->txtPath->text(), u"/chosen/report.rtf"_s);

    click(general->cmdNext);
    page<frmWizard3>()->txtIntro->setPlainText(u"My intro"_s);
    click(page<frmWizard3>()->cmdNext);
    frmWizard4 *body = page<frmWizard4>();
    ASSERT_EQ(body->lstSol->count(), 2);
    EXPECT_EQ(body->lstSol->item(1)->text(), u"/d/b.txt"_s);
    // Check All sets every item to Checked, and the list keeps that when the user goes back and
    // returns.
    click(body->cmdCheckAll);
    EXPECT_EQ(body->lstSol->item(0)->checkState(), Qt::Checked);
    click(body->cmdNext);
    page<frmWizard5>()->txtFinale->setPlainText(u"My finale"_s);
    screenshot(page<frmWizard5>(), u"frmWizard5"_s);
    click(page<frmWizard5>()->cmdBack);
    click(page<frmWizard4>()->cmdBack);
    EXPECT_TRUE(page<frmWizard3>()->isVisible());
    EXPECT_EQ(page<frmWizard3>()->txtIntro->toPlainText(), u"My intro"_s);
    // The list keeps the results and the checks it had when first reached.
    main.setResults({ u"/d/other.txt"_s });
    click(page<frmWizard3>()->cmdNext);
    EXPECT_EQ(body->lstSol->count(), 2);
    EXPECT_EQ(body->lstSol->item(1)->checkState(), Qt::Checked);
    screenshot(body, u"frmWizard4"_s);
    click(body->cmdNext);
    EXPECT_EQ(page<frmWizard5>()->txtFinale->toPlainText(), u"My finale"_s);
    click(page<frmWizard5>()->cmdNext);
    frmWizard6 *last = page<frmWizard6>();
    ASSERT_TRUE(last);
    EXPECT_TRUE(last->cmdFinish->isEnabled());
    screenshot(last, u"frmWizard6"_s);
    // The last page's Next and the first page's Back do nothing.
    click(last->cmdNext);
    EXPECT_TRUE(last->isVisible());
    click(page<frmWizard1>()->cmdBack);
    EXPECT_FALSE(page<frmWizard1>()->isVisible());

    // Cancel unloads all six pages, so reopening starts with the ratio back at 50% and an empty
    // path.
    click(last->cmdCancel);
    for (int n = 1; n <= 6; ++n)
        EXPECT_FALSE(ReportWizardPage::page(n, false)) << n;
    walkTo(2);
    EXPECT_EQ(page<frmWizard2>()->Label1->text(), u"Summary Ratio: 50%"_s);
    EXPECT_TRUE(page<frmWizard2>()->txtPath->text().isEmpty());
}

// Closing the page in view by its title bar ends the wizard as Cancel does;
// the hidden pages used to stay loaded and the next report showed their inputs.
TEST_F(ReportWizardTest, ClosingAPageByItsTitleBarEndsTheWholeWizard)
{
    StandInMainWindow main;
    // Inputs are typed on two pages while moving back and forth, so both a hidden page and the
    // shown one hold state when the title bar closes page 3.
    walkTo(3);
    QTest::keyClicks(page<frmWizard3>()->txtIntro, u"My intro"_s);
    click(page<frmWizard3>()->cmdBack);
    QTest::keyClicks(page<frmWizard2>()->txtPath, u"/chosen/report.rtf"_s);
    click(page<frmWizard2>()->cmdNext);
    ASSERT_EQ(page<frmWizard3>()->txtIntro->toPlainText(), u"My intro"_s);
    ASSERT_TRUE(page<frmWizard3>()->isVisible());
    closeByTitleBar(page<frmWizard3>());
    for (int n = 1; n <= 6; ++n)
        EXPECT_FALSE(ReportWizardPage::page(n, false)) << n;
    // A new walk finds both boxes empty, so no closed page was kept.
    walkTo(3);
    EXPECT_TRUE(page<frmWizard2>()->txtPath->text().isEmpty());
    EXPECT_TRUE(page<frmWizard3>()->txtIntro->toPlainText().isEmpty());
}

TEST_F(ReportWizardTest, TextLoadsFromAFileOrSaysItIsMissing)
{
    walkTo(3);
    frmWizard3 *intro = page<frmWizard3>();
    ASSERT_TRUE(intro);
    screenshot(page<frmWizard1>(), u"frmWizard1"_s);
    screenshot(intro, u"frmWizard3"_s);
    // Each line break, CR LF or LF, becomes a space, and the last line also gets one: a, b and c
    // become "a b c ".
    answers.openNames = { home.writeFile(u"intro.txt"_s, "a\r\nb\nc") };
    click(intro->cmdIntroLoad);
    EXPECT_EQ(intro->txtIntro->toPlainText(), u"a b c "_s);

    answers.openNames = { home.path() + u"/missing.txt"_s };
    // The missing file gets a message answered No, and the intro keeps its earlier text.
    answerNextMessage(u"No"_s);
    click(intro->cmdIntroLoad);
    EXPECT_EQ(lastMessage().Text, u"File not found!"_s);
    EXPECT_EQ(intro->txtIntro->toPlainText(), u"a b c "_s);
}

TEST_F(ReportWizardTest, FinishWritesTheReportOverTheChosenFile)
{
    // Only first and third exist on disk and are checked as rows 0 and 2; rows 1 and 3 name files
    // that do not exist.
    const QString first = home.writeFile(u"docs/first.txt"_s, "Gold rose today. ");
    const QString third = home.writeFile(u"docs/third.txt"_s, "Silver fell today. ");
    StandInMainWindow main;
    main.cmbSearch->setEditText(u"gold"_s);
    main.setResults({ first, home.path() + u"/docs/second.txt"_s, third, home.path() + u"/docs/fourth.txt"_s });
    walkTo(4);
    frmWizard4 *body = page<frmWizard4>();
    body->lstSol->item(0)->setCheckState(Qt::Checked);
    body->lstSol->item(2)->setCheckState(Qt::Checked);
    // An older report already sits at the path, so Finish asks to replace it; the checks below
    // show the file then holds one RTF group and none of the old text.
    const QString path = home.writeFile(u"out/report.rtf"_s, "{\\rtf1 an older report}\r\n");
    page<frmWizard2>()->txtPath->setText(path);
    // At 300 the ratio is 100%, and the report is expected to carry each article's sentences
    // whole.
    page<frmWizard2>()->FlatScrollBar1->setValue(300);
    page<frmWizard3>()->txtIntro->setPlainText(u"Intro"_s);
    // walkTo shows page 1 again and clicks through, and the pages keep the inputs set directly
    // above.
    walkTo(6);
    frmWizard6 *last = page<frmWizard6>();
    ASSERT_TRUE(last);
    answerNextMessage(u"Yes"_s);
    click(last->cmdFinish);
    EXPECT_EQ(lastMessage().Subheading, u"Replace File"_s);
    // Finish closes page 6 while page 5 stays loaded.
    EXPECT_FALSE(page<frmWizard6>());
    EXPECT_TRUE(page<frmWizard5>());

    const QByteArray bytes = *textfile::readBytes(path);
    EXPECT_EQ(bytes.count("{\\rtf"), 1);
    EXPECT_FALSE(bytes.contains("older report"));
    QTextDocument report;
    ASSERT_TRUE(rtf::readDocument(bytes, report));
    const QString text = report.toPlainText();
    EXPECT_TRUE(text.startsWith(u" Research Subject: gold\n Research Date: 6/11/2004\n\n Table Of Contents 6/11/2004\n"
                                u" 1. first.txt\n\n 3. third.txt\n\n Introduction: \nIntro\n"_s))
        << text.toStdString();
    EXPECT_TRUE(text.contains(u"Gold rose today. "_s));
    EXPECT_TRUE(text.contains(u"Silver fell today. "_s));
    // The cursor goes one character past the start of the found text, and charFormat reads the
    // character before it, which is the found text's first.
    const auto sizeAt = [&](const QString &found) {
        QTextCursor cursor(&report);
        cursor.setPosition(int(text.indexOf(found)) + 1);
        return cursor.charFormat().fontPointSize();
    };
    // The base size is 8.5 points; the composer's spans add 2 for entries, giving 10.5, and 5 for
    // headings, giving 13.5.
    EXPECT_EQ(sizeAt(u"1. first.txt"_s), 10.5);
    EXPECT_EQ(sizeAt(u"3. third.txt"_s), 10.5);
    EXPECT_EQ(sizeAt(u"Table Of Contents"_s), 13.5);
    EXPECT_EQ(sizeAt(u"gold\n"_s), 8.5);

    // A second Finish replaces the file again, and opens it when asked.
    auto opener = std::make_shared<FakeDesktopOpener>();
    // The fake opener replaces the desktop opener until scoped leaves scope, so the open request
    // is recorded instead of carried out.
    services::Scoped<DesktopOpener> scoped(opener);
    walkTo(6);
    // With Open checked, Finish hands the written file's URL to the opener once.
    page<frmWizard6>()->chkOpen->setChecked(true);
    answerNextMessage(u"Yes"_s);
    click(page<frmWizard6>()->cmdFinish);
    EXPECT_EQ(textfile::readBytes(path)->count("{\\rtf"), 1);
    EXPECT_EQ(opener->opened, QList<QUrl>({ QUrl::fromLocalFile(path) }));
}

// A typed path of an existing file: Finish asks first, and No keeps the file and the page.
TEST_F(ReportWizardTest, FinishAsksBeforeReplacingATypedFile)
{
    const QByteArray older = "{\\rtf1 an older report}\r\n";
    const QString path = home.writeFile(u"out/report.rtf"_s, older);
    walkTo(2);
    QLineEdit *box = page<frmWizard2>()->txtPath;
    // Focus goes to the box first so that the typed keys land in it.
    box->setFocus();
    QTest::keyClicks(box, path);
    walkTo(6);
    // No leaves page 6 loaded and the old bytes in place, and the message names the path.
    answerNextMessage(u"No"_s);
    click(page<frmWizard6>()->cmdFinish);
    EXPECT_EQ(lastMessage().Subheading, u"Replace File"_s);
    EXPECT_TRUE(lastMessage().Text.contains(path));
    EXPECT_TRUE(page<frmWizard6>());
    EXPECT_EQ(textfile::readBytes(path), older);

    // Yes then replaces the file and closes page 6.
    answerNextMessage(u"Yes"_s);
    click(page<frmWizard6>()->cmdFinish);
    EXPECT_FALSE(page<frmWizard6>());
    EXPECT_NE(textfile::readBytes(path), older);
}

TEST_F(ReportWizardTest, FinishWithoutAFileSaysSoAndStays)
{
    // With no path set, Finish shows a Research Path message and stays on page 6.
    walkTo(6);
    answerNextMessage(u"OK"_s);
    click(page<frmWizard6>()->cmdFinish);
    EXPECT_TRUE(page<frmWizard6>());
    EXPECT_EQ(lastMessage().Subheading, u"Research Path"_s);

    // A path inside a folder that does not exist makes the write fail; the message says so and the
    // page stays.
    page<frmWizard2>()->txtPath->setText(home.path() + u"/no/such/folder/report.rtf"_s);
    answerNextMessage(u"OK"_s);
    click(page<frmWizard6>()->cmdFinish);
    EXPECT_TRUE(page<frmWizard6>());
    EXPECT_TRUE(lastMessage().Text.startsWith(u"The research could not be written"_s));
}

TEST_F(ReportWizardTest, ArticlesTakeTheirTextByTypeThroughTheWholeWalk)
{
    auto converter = std::make_shared<FakeConverter>();
    services::Scoped<WordConverter> scoped(converter);
    // A word-processor file (its bytes begin as such files do) and a page of markup.
    const QString doc = home.writeFile(u"docs/market.doc"_s, QByteArray("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1 binary", 15));
    const QString markup
        = home.writeFile(u"docs/copper.htm"_s, "<html><body><p>Copper and gold stayed flat.</p></body></html>");
    StandInMainWindow main;
    main.cmbSearch->setEditText(u"gold"_s);
    main.setResults({ doc, markup });
    const QString path = home.path() + u"/out.rtf"_s;

    // Every input given with the mouse and the keyboard, page by page.
    windows::show<frmWizard1>();
    click(page<frmWizard1>()->cmdNext);
    frmWizard2 *general = page<frmWizard2>();
    ASSERT_TRUE(general);
    // End moves the bar to its maximum, which reads 100%.
    QTest::keyClick(general->FlatScrollBar1, Qt::Key_End);
    EXPECT_EQ(general->Label1->text(), u"Summary Ratio: 100%"_s);
    typeText(general->txtPath, path);
    click(general->cmdNext);
    typeText(page<frmWizard3>()->txtIntro, u"Why gold"_s);
    click(page<frmWizard3>()->cmdNext);
    frmWizard4 *body = page<frmWizard4>();
    ASSERT_EQ(body->lstSol->count(), 2);
    // Each row is clicked, then Space toggles its check box on.
    for (int row : { 0, 1 }) {
        ASSERT_TRUE(clickItem(body->lstSol, body->lstSol->model()->index(row, 0)));
        pressKey(body->lstSol, Qt::Key_Space);
        EXPECT_EQ(body->lstSol->item(row)->checkState(), Qt::Checked) << row;
    }
    click(body->cmdNext);
    typeText(page<frmWizard5>()->txtFinale, u"The end"_s);
    click(page<frmWizard5>()->cmdNext);
    ASSERT_TRUE(page<frmWizard6>());
    click(page<frmWizard6>()->cmdFinish);
    EXPECT_FALSE(page<frmWizard6>());

    const auto bytes = textfile::readBytes(path);
    ASSERT_TRUE(bytes);
    // Copied raw bytes would appear as RTF hex escapes of the file's first two bytes.
    EXPECT_FALSE(bytes->contains("\\'d0\\'cf")) << "never the document's raw bytes";
    QTextDocument report;
    ASSERT_TRUE(rtf::readDocument(*bytes, report));
    const QString text = report.toPlainText();
    // Only the .doc goes through the converter; the .htm page is read for its text without it.
    EXPECT_EQ(converter->conversions, 1);
    EXPECT_TRUE(text.contains(u"Gold rose sharply today."_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Copper and gold stayed flat."_s)) << text.toStdString();
    EXPECT_FALSE(text.contains(u"<p>"_s)) << "markup gives its page text";
    EXPECT_TRUE(text.contains(u"Why gold"_s));
    EXPECT_TRUE(text.contains(u" The end"_s));
    // The entry shows the file name, not the whole path.
    EXPECT_TRUE(text.contains(u" 1. market.doc\n"_s));
}

// A checked article whose text cannot be converted has no summary in the
// report, and is named before the report is written: never summarised as
// an empty text.
TEST_F(ReportWizardTest, AnArticleThatCannotBeConvertedIsNamedAndTheOthersSummarised)
{
    // The converter is set to fail with a corruption status whose text reappears in the message.
    auto converter = std::make_shared<FakeWordConverter>("");
    converter->failure = Status::corruption(u"LibreOffice could not convert it"_s);
    services::Scoped<WordConverter> scoped(converter);
    const QString doc = home.writeFile(u"docs/market.doc"_s, "Root Entry. Gold fell.");
    const QString first = home.writeFile(u"docs/first.txt"_s, "Gold rose today. ");
    StandInMainWindow main;
    main.cmbSearch->setEditText(u"gold"_s);
    main.setResults({ doc, first });
    const QString path = home.path() + u"/out.rtf"_s;
    walkTo(2);
    typeText(page<frmWizard2>()->txtPath, path);
    walkTo(4);
    frmWizard4 *body = page<frmWizard4>();
    for (int row : { 0, 1 }) {
        ASSERT_TRUE(clickItem(body->lstSol, body->lstSol->model()->index(row, 0)));
        pressKey(body->lstSol, Qt::Key_Space);
    }
    walkTo(6);
    // Finish must show exactly one message, counted from here.
    const int shown = messagesShown();
    answerNextMessage(u"OK"_s);
    click(page<frmWizard6>()->cmdFinish);
    // The .doc is tried once; the .txt needs no conversion.
    EXPECT_EQ(converter->conversions, 1);
    EXPECT_EQ(messagesShown(), shown + 1);
    EXPECT_EQ(lastMessage().Subheading, u"Documents Not Read"_s);
    const QString said = lastMessage().Text;
    EXPECT_TRUE(said.startsWith(u"These documents could not be read, so the research does not summarise them:"_s));
    EXPECT_TRUE(said.contains(doc + u": its text could not be converted: LibreOffice could not convert it"_s))
        << said.toStdString();
    // Only the document that failed is named.
    EXPECT_FALSE(said.contains(first)) << said.toStdString();

    const auto bytes = textfile::readBytes(path);
    ASSERT_TRUE(bytes) << "the report of the others is written";
    QTextDocument report;
    ASSERT_TRUE(rtf::readDocument(*bytes, report));
    const QString text = report.toPlainText();
    // The readable article is summarised, and nothing of the failed one reaches the report.
    EXPECT_TRUE(text.contains(u"Gold rose today."_s)) << text.toStdString();
    EXPECT_FALSE(text.contains(u"Root Entry"_s)) << text.toStdString();
}

TEST_F(ReportWizardTest, CancelWhileAnArticleConvertsWritesNothing)
{
    auto converter = std::make_shared<FakeConverter>();
    services::Scoped<WordConverter> scoped(converter);
    const QString doc = home.writeFile(u"docs/market.doc"_s, "word processor bytes");
    StandInMainWindow main;
    main.setResults({ doc });
    walkTo(4);
    page<frmWizard4>()->lstSol->item(0)->setCheckState(Qt::Checked);
    const QString path = home.path() + u"/out.rtf"_s;
    page<frmWizard2>()->txtPath->setText(path);
    walkTo(6);
    frmWizard6 *last = page<frmWizard6>();
    // Runs in the middle of the conversion: Finish must already be disabled, and Cancel is clicked
    // from there.
    converter->duringConversion = [last] {
        EXPECT_FALSE(last->cmdFinish->isEnabled()) << "one Finish at a time";
        click(last->cmdCancel);
    };
    click(last->cmdFinish);
    // Pending deferred deletions run here, so pages scheduled for deletion are gone before the
    // lookups.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (int n = 1; n <= 6; ++n)
        EXPECT_FALSE(ReportWizardPage::page(n, false)) << n;
    // A cancelled conversion leaves no report file.
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
} // namespace qiv::test
