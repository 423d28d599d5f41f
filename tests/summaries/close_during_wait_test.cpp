// Closing the summary window (and the window that asked for it) while a command waits on a message box or a
// word-processor conversion: the command unwinds without touching what is gone.
#include "summary_test_support.h"

#include "controls/skin_button.h"
#include "platform/services.h"
#include "shell/frm_msgbox.h"
#include "shell/message_button.h"
#include "summaries/frm_chain.h"
#include "summaries/frm_keyword.h"
#include "summaries/frm_summary.h"
#include "support/fake_word_converter.h"
#include "support/user_input.h"

#include <QFont>
#include <QLineEdit>
#include <QPointer>
#include <QPrinter>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>

using namespace qiv;
using namespace Qt::StringLiterals;

namespace {

void clickButton(frmMSGBOX &box, const QString &caption)
{
    for (Message::MessageButton *button : box.visibleButtons())
        if (button->caption() == caption) {
            QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
            return;
        }
    box.close();
}

enum class Wait { MessageBox, Conversion };

class CloseDuringWait : public test::SummaryWindowsTest {
protected:
    void SetUp() override
    {
        SummaryWindowsTest::SetUp();
        services::install<WordConverter>(converter);
        main.cmbSearch->setEditText(u"harbour"_s);
    }
    void TearDown() override
    {
        services::install<WordConverter>(nullptr);
        SummaryWindowsTest::TearDown();
    }

    // Closes `names` during the next wait of this kind.
    void closeDuring(Wait wait, const QStringList &names)
    {
        if (wait == Wait::Conversion) {
            converter->duringNextConversion = [names] { test::closeWindowsNamed(names); };
            return;
        }
        test::onNextMessage([names](frmMSGBOX &box) {
            test::closeWindowsNamed(names);
            clickButton(box, u"OK"_s);
        });
    }

    // The first row of a chain waits: a missing file's message, or a
    // word-processor document's conversion; a readable document follows.
    frmChain *chainOf(Wait wait)
    {
        const QString first = wait == Wait::MessageBox ? home.path() + u"/gone.txt"_s
                                                       : home.writeFile(u"first.doc"_s, "word processor bytes");
        const QString later = writeDocument(u"later.txt"_s, test::storyText());
        frmChain *chain = windows::show<frmChain>();
        chain->addResult({ .path = first });
        chain->addResult({ .path = later });
        chain->cmdCheck_Click();
        return chain;
    }

    // The chain's summary, opened past the missing file's message; the next
    // message box closes it.
    void openChainSummary(QPointer<frmChain> &chain, QPointer<frmSummary> &summary)
    {
        chain = chainOf(Wait::MessageBox);
        test::answerNextMessage(u"OK"_s);
        QTest::mouseClick(chain->cmdSummary, Qt::LeftButton, {}, chain->cmdSummary->rect().center());
        summary = windows::find<frmSummary>();
        ASSERT_TRUE(summary);
        closeDuring(Wait::MessageBox, { u"frmSummary"_s });
    }

    static void expectFlagsLowered()
    {
        EXPECT_FALSE(appState().SummaryBuilding);
        EXPECT_FALSE(appState().SummaryScrollBusy);
    }

    test::StandInMainWindow main;
    std::shared_ptr<test::FakeWordConverter> converter = std::make_shared<test::FakeWordConverter>(
        "<html><body><p>" + test::storyText().toUtf8() + "</p></body></html>");
};

const struct {
    const char *what;
    Wait wait;
    QStringList closed;
} kChainCases[] = {
    { "the summary during the missing file's message", Wait::MessageBox, { u"frmSummary"_s } },
    { "the summary during a conversion", Wait::Conversion, { u"frmSummary"_s } },
    { "both during the missing file's message", Wait::MessageBox, { u"frmChain"_s, u"frmSummary"_s } },
    { "both during a conversion", Wait::Conversion, { u"frmChain"_s, u"frmSummary"_s } },
};

} // namespace

TEST_F(CloseDuringWait, TheChainSummary)
{
    for (const auto &c : kChainCases) {
        QPointer<frmChain> chain = chainOf(c.wait);
        closeDuring(c.wait, c.closed);
        QTest::mouseClick(chain->cmdSummary, Qt::LeftButton, {}, chain->cmdSummary->rect().center());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(chain.isNull()) << c.what;
        EXPECT_EQ(windows::find<frmSummary>(), nullptr) << c.what;
        expectFlagsLowered();
    }
}

TEST_F(CloseDuringWait, TheChainsOriginalText)
{
    QPointer<frmChain> chain;
    QPointer<frmSummary> summary;
    ASSERT_NO_FATAL_FAILURE(openChainSummary(chain, summary));
    summary->itmOriginal->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(summary.isNull());
    EXPECT_TRUE(chain.isNull());
    expectFlagsLowered();
}

TEST_F(CloseDuringWait, TheKeywordDialogsSummary)
{
    const struct {
        const char *what;
        QStringList closed;
        bool citation;
    } cases[] = {
        { "the summary", { u"frmSummary"_s }, false },
        { "the citation", { u"frmSummary"_s }, true },
    };
    int n = 0;
    for (const auto &c : cases) {
        appState().CitationMode = c.citation;
        main.selectRow(home.writeFile(u"report%1.doc"_s.arg(++n), "word processor bytes"));
        QPointer<frmKeyword> dialog = windows::show<frmKeyword>();
        ASSERT_TRUE(dialog);
        dialog->txtKeyword->setEditText(u"judge"_s);
        closeDuring(Wait::Conversion, c.closed);
        QTest::mouseClick(dialog->cmdSummarize, Qt::LeftButton, {}, dialog->cmdSummarize->rect().center());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(converter->conversions, n) << c.what;
        EXPECT_TRUE(dialog.isNull()) << c.what;
        EXPECT_EQ(windows::find<frmSummary>(), nullptr) << c.what;
        expectFlagsLowered();
    }
}

TEST_F(CloseDuringWait, TheSummaryLevelBar)
{
    appState().SummarySourcePath = home.writeFile(u"report.doc"_s, "word processor bytes");
    appState().SearchKeyword = u"judge"_s;
    QPointer<frmSummary> summary = windows::show<frmSummary>();
    ASSERT_TRUE(summary);
    closeDuring(Wait::Conversion, { u"frmSummary"_s });
    QScrollBar *bar = summary->FlatScrollBar1;
    bar->setFocus();
    QTest::keyClick(bar, Qt::Key_End);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(converter->conversions, 1);
    EXPECT_TRUE(summary.isNull());
    expectFlagsLowered();
}

// A press on the bar's track moves it a page; the rebuild that follows waits
// on the missing file's message, during which the window (bar and all) goes.
TEST_F(CloseDuringWait, ThePointerOnTheChainSummaryLevelBar)
{
    QPointer<frmChain> chain;
    QPointer<frmSummary> summary;
    ASSERT_NO_FATAL_FAILURE(openChainSummary(chain, summary));
    QScrollBar *bar = summary->FlatScrollBar1;
    const int before = bar->value();
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - bar->height() - 4, bar->height() / 2));
    EXPECT_TRUE(test::waitUntil([&] { return summary.isNull(); }));
    if (summary)
        EXPECT_GT(summary->FlatScrollBar1->value(), before);
    EXPECT_TRUE(chain.isNull());
    expectFlagsLowered();
}

// View Original on a summary not saved yet: the user answers Yes to saving
// it, and closes the window (declining to save it after all) while the save
// dialog waits. The command ends there: no original is shown in a window
// that is gone.
TEST_F(CloseDuringWait, TheSaveDialogBeforeTheOriginal)
{
    appState().PromptSaveSummary = true;
    appState().SummarySourcePath = writeDocument(u"story.txt"_s, test::storyText());
    appState().SearchKeyword = u"judge"_s;
    QPointer<frmSummary> summary = windows::show<frmSummary>();
    ASSERT_TRUE(summary);
    summary->FlatScrollBar1_Change();
    const auto platformChooser = frmSummary::saveFileChooser();
    const auto restore = qScopeGuard([&platformChooser] { frmSummary::saveFileChooser() = platformChooser; });
    bool asked = false;
    frmSummary::saveFileChooser() = [&asked](QWidget *, const QString &, const QString &) {
        asked = true;
        // The dialog's own loop, in which the window goes; the user has
        // given up saving it, so its close asks nothing more.
        appState().PromptSaveSummary = false;
        test::closeWindowsNamedWhileADialogWaits({ u"frmSummary"_s });
        return QString();
    };
    test::answerNextMessage(u"Yes"_s);
    summary->itmOriginal->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(summary.isNull());
    expectFlagsLowered();
}

// The font and print dialogs: the window is closed while one waits, which
// then answers as if chosen. Nothing of the window is touched after.
TEST_F(CloseDuringWait, TheFontAndPrintDialogs)
{
    const auto platformFonts = frmSummary::fontChooser();
    const auto platformPrint = frmSummary::printChooser();
    const auto restore = qScopeGuard([&] {
        frmSummary::fontChooser() = platformFonts;
        frmSummary::printChooser() = platformPrint;
    });
    frmSummary::fontChooser() = [](QWidget *, const QFont &initial, bool *ok) {
        test::closeWindowsNamedWhileADialogWaits({ u"frmSummary"_s });
        *ok = true;
        return initial;
    };
    frmSummary::printChooser() = [](QWidget *, QPrinter *) {
        test::closeWindowsNamedWhileADialogWaits({ u"frmSummary"_s });
        return true;
    };
    appState().SummarySourcePath = writeDocument(u"story.txt"_s, test::storyText());
    appState().SearchKeyword = u"judge"_s;
    for (const bool printing : { false, true }) {
        SCOPED_TRACE(printing ? "print" : "font");
        QPointer<frmSummary> summary = windows::show<frmSummary>();
        ASSERT_TRUE(summary);
        summary->FlatScrollBar1_Change();
        (printing ? summary->itmPrint : summary->itmFont)->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(summary.isNull());
    }
}
