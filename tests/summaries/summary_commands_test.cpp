// The summary window's longer commands: a bar change during a slow rebuild, topics, regrouping, the quick summary.
#include "summary_test_support.h"

#include "platform/fault_point.h"
#include "platform/services.h"
#include "platform/word_converter.h"
#include "summaries/frm_summary.h"
#include "summaries/frm_translate.h"
#include "summaries/known_keywords.h"
#include "support/failing_step.h"
#include "support/test_database.h"
#include "support/user_input.h"

#include <QAction>
#include <QLabel>
#include <QProcess>
#include <QScrollBar>
#include <QTextEdit>

using namespace qiv;
using namespace Qt::StringLiterals;

namespace {

// A converter that lets the window's events run while it "converts", and
// moves the summary window's bar meanwhile, as a user dragging it would.
class SlowConverter : public WordConverter {
public:
    Result<QByteArray> convertToHtml(const QString &, const KeepWaiting &keepWaiting) override
    {
        ++conversions;
        if (duringConversion)
            duringConversion();
        if (keepWaiting)
            keepWaiting();
        return QByteArray("<html><body><p>" + test::storyText().toUtf8() + "</p></body></html>");
    }
    std::function<void()> duringConversion;
    int conversions = 0;
};

QColor colourAt(const QTextEdit *box, qsizetype position)
{
    QTextCursor cursor(box->document());
    cursor.setPosition(int(position) + 1);
    return cursor.charFormat().foreground().color();
}

class SummaryCommandsTest : public test::SummaryWindowsTest {
protected:
    // The summary of the story over a database whose keywords are "harbour" and "judge".
    frmSummary *showOverHarbourAndJudge()
    {
        AppState &state = appState();
        state.LoadedDatabasePath
            = test::writeDatabase(home.path(), u"Db"_s, { { { u"/a.txt"_s, { { u"harbour"_s }, { u"judge"_s } } } } });
        state.SummarySourcePath = writeDocument(u"story.txt"_s, test::storyText());
        return windows::show<frmSummary>();
    }
};

} // namespace

TEST_F(SummaryCommandsTest, ABarChangeDuringASlowRebuildIsPutBack)
{
    auto converter = std::make_shared<SlowConverter>();
    services::Scoped<WordConverter> scoped(converter);
    AppState &state = appState();
    state.SummarySourcePath = home.writeFile(u"report.doc"_s, "binary word processor bytes");
    state.SearchKeyword = u"judge"_s;
    frmSummary *w = windows::show<frmSummary>();
    converter->duringConversion = [w] { w->FlatScrollBar1->setValue(250); };
    w->FlatScrollBar1->setValue(300);
    EXPECT_EQ(converter->conversions, 1) << "one rebuild, one text";
    EXPECT_EQ(w->FlatScrollBar1->value(), 300);
    EXPECT_EQ(w->Label1->text(), u"Summary Ratio: 100%"_s);
    EXPECT_TRUE(w->txtAbstract->toPlainText().contains(u"Everyone slept."_s));
    EXPECT_FALSE(state.SummaryScrollBusy);
    EXPECT_FALSE(state.SummaryBuilding);
}

TEST_F(SummaryCommandsTest, HighlightTopicsColoursTheDatabasesKeywords)
{
    AppState &state = appState();
    state.LoadedDatabasePath = test::writeDatabase(
        home.path(), u"Db"_s, { { { u"/a.txt"_s, { { u"harbour"_s }, { u"judge"_s }, { u"the"_s } } } } });
    state.BlackListWords = u" THE "_s;
    EXPECT_EQ(summaries::KnownKeywords(state.LoadedDatabasePath, { u"Judge"_s, u"ship"_s, QString(), u"harbour"_s })
                  .valueOr({}),
        (QList<bool> { true, false, false, true }));

    state.SummarySourcePath = writeDocument(u"story.txt"_s, test::storyText());
    frmSummary *w = windows::show<frmSummary>();
    w->setTextPlain(u"The judge saw the harbour and a ship. end"_s);
    w->itmHyperlinks_Click();
    const QString text = w->txtAbstract->toPlainText();
    EXPECT_EQ(colourAt(w->txtAbstract, text.indexOf(u"judge"_s)), QColor(255, 0, 0));
    EXPECT_EQ(colourAt(w->txtAbstract, text.indexOf(u"harbour"_s)), QColor(255, 0, 0));
    EXPECT_NE(colourAt(w->txtAbstract, text.indexOf(u"the harbour"_s)), QColor(255, 0, 0)) << "blocked";
    EXPECT_NE(colourAt(w->txtAbstract, text.indexOf(u"ship"_s)), QColor(255, 0, 0));
    EXPECT_TRUE(w->cmdStop->isHidden());
    EXPECT_TRUE(w->FlatScrollBar1->isEnabled());
    EXPECT_FALSE(state.SummaryStop);
}

// Keywords that cannot be read are said under "Database Error": no word is
// coloured as if the database knew none of them.
TEST_F(SummaryCommandsTest, HighlightTopicsWhoseKeywordsCannotBeReadSaysSo)
{
    frmSummary *w = showOverHarbourAndJudge();
    w->setTextPlain(u"The judge saw the harbour and a ship. end"_s);
    const int shown = test::messagesShown();
    test::answerNextMessage(u"OK"_s);
    {
        const test::FailingStep failing("pread", 1);
        ASSERT_TRUE(test::chooseMenuAction(w->itmHyperlinks));
        EXPECT_EQ(failing.seen(), 1);
    }
    EXPECT_EQ(test::messagesShown(), shown + 1);
    EXPECT_EQ(test::lastMessage().Heading, u"Database Error"_s);
    EXPECT_TRUE(test::lastMessage().Text.contains(u"Input/output error"_s)) << test::lastMessage().Text.toStdString();
    const QString text = w->txtAbstract->toPlainText();
    EXPECT_NE(colourAt(w->txtAbstract, text.indexOf(u"judge"_s)), QColor(255, 0, 0));
    EXPECT_TRUE(w->cmdStop->isHidden());
    EXPECT_TRUE(w->FlatScrollBar1->isEnabled());

    ASSERT_TRUE(test::chooseMenuAction(w->itmHyperlinks));
    EXPECT_EQ(colourAt(w->txtAbstract, text.indexOf(u"judge"_s)), QColor(255, 0, 0));
}

TEST_F(SummaryCommandsTest, HighlightTopicsLeavesWordsFoundInTheBlockListTextBlack)
{
    frmSummary *w = showOverHarbourAndJudge();
    const struct {
        const char *why;
        QString blackListWords;
        bool judgeRed, harbourRed;
    } cases[] = {
        { "a whole entry", u" JUDGE"_s, false, true },
        { "a part of a longer entry", u" HARBOURS"_s, true, false },
        { "the end of an entry", u" SHIP PREJUDGE"_s, false, true },
        { "entries in lower case", u" judge harbour"_s, true, true },
        { "no entry holds either", u" JUDG HARBOR"_s, true, true },
        { "an empty list", QString(), true, true },
    };
    for (const auto &c : cases) {
        appState().BlackListWords = c.blackListWords;
        w->setTextPlain(u"The judge saw the harbour and a ship. end"_s);
        w->itmHyperlinks->trigger();
        const QString text = w->txtAbstract->toPlainText();
        EXPECT_EQ(colourAt(w->txtAbstract, text.indexOf(u"judge"_s)) == QColor(255, 0, 0), c.judgeRed) << c.why;
        EXPECT_EQ(colourAt(w->txtAbstract, text.indexOf(u"harbour"_s)) == QColor(255, 0, 0), c.harbourRed) << c.why;
    }
}

// Regrouping a document of the loaded database takes its stored keywords: a
// read of them that fails is said, and the text stays as it was.
TEST_F(SummaryCommandsTest, RegroupingByKeywordsThatCannotBeReadSaysSo)
{
    AppState &state = appState();
    state.SummarySourcePath = writeDocument(u"story.txt"_s, u"The ship came in. The judge waited. The ship left."_s);
    state.LoadedDatabasePath = test::writeDatabase(
        home.path(), u"Db"_s, { { { state.SummarySourcePath, { { u"ship"_s }, { u"judge"_s } } } } });
    frmSummary *w = windows::show<frmSummary>();
    for (int n : { 1, 2 }) { // the path record, then the information record
        w->setTextPlain(u"As it was."_s);
        const int shown = test::messagesShown();
        test::answerNextMessage(u"OK"_s);
        {
            const test::FailingStep failing("pread", n);
            ASSERT_TRUE(test::chooseMenuAction(w->itmRearrange));
        }
        EXPECT_EQ(test::messagesShown(), shown + 1) << n;
        EXPECT_EQ(test::lastMessage().Heading, u"Database Error"_s) << n;
        EXPECT_EQ(w->txtAbstract->toPlainText(), u"As it was."_s) << n;
    }
    ASSERT_TRUE(test::chooseMenuAction(w->itmRearrange));
    EXPECT_TRUE(w->txtAbstract->toPlainText().contains(u"SHIP\n"_s)) << w->txtAbstract->toPlainText().toStdString();
}

// The document's number and its keywords come from one opening of the
// database (one listing of its folder, one lock, one look for what a dead
// program left), never one opening for each.
TEST_F(SummaryCommandsTest, RegroupingOpensTheDatabaseOnce)
{
    AppState &state = appState();
    state.SummarySourcePath = writeDocument(u"story.txt"_s, u"The ship came in. The judge waited. The ship left."_s);
    state.LoadedDatabasePath = test::writeDatabase(
        home.path(), u"Db"_s, { { { state.SummarySourcePath, { { u"ship"_s }, { u"judge"_s } } } } });
    frmSummary *w = windows::show<frmSummary>();
    int listings = 0;
    {
        const test::FailingStep counting("list", 0);
        ASSERT_TRUE(test::chooseMenuAction(w->itmRearrange));
        listings = counting.seen();
    }
    EXPECT_TRUE(w->txtAbstract->toPlainText().contains(u"SHIP\n"_s)) << w->txtAbstract->toPlainText().toStdString();
    EXPECT_EQ(listings, 1);
}

// The document's number is found by its path and its keywords read at that
// number under one reader lock: another program's rebuild cannot land
// between, which would give the number to another document.
TEST_F(SummaryCommandsTest, RegroupingTakesTheDocumentsOwnKeywordsWhileAnotherProgramRebuilds)
{
    const auto corpus = [this](const QString &name, const QString &sentences) {
        for (int n = 1; n <= 3; ++n)
            home.writeFile(name + u"/"_s + name + QString::number(n) + u".txt"_s, sentences.repeated(n).toUtf8());
        return home.path() + u'/' + name;
    };
    const QString alpha = corpus(u"alpha"_s, u"Harbour clerks count cargo. The ledger holds each receipt. "_s);
    const QString gamma = corpus(u"gamma"_s, u"Volcano ash covers basalt. The crater glows with magma. "_s);
    const QString dta = home.path() + u"/Databases/Port/Port.dta"_s;
    const auto build = [&dta](const QString &folder) {
        QProcess bench;
        bench.start(QStringLiteral(QIV_BENCH_PROGRAM), { u"build"_s, folder, dta });
        return bench.waitForFinished(60000) && bench.exitStatus() == QProcess::NormalExit && bench.exitCode() == 0;
    };
    ASSERT_TRUE(build(alpha));
    AppState &state = appState();
    state.LoadedDatabasePath = dta;
    state.SummarySourcePath = alpha + u"/alpha2.txt"_s;
    frmSummary *w = windows::show<frmSummary>();

    // The second record file opened is the information file, after the path
    // was found.
    int opens = 0;
    faults::setHook([&](const char *step) {
        if (qstrcmp(step, "open") == 0 && ++opens == 2)
            (void)build(gamma);
        return true;
    });
    ASSERT_TRUE(test::chooseMenuAction(w->itmRearrange));
    faults::setHook({});
    ASSERT_GE(opens, 2);
    const QString grouped = w->txtAbstract->toPlainText();
    EXPECT_TRUE(grouped.contains(u"HARBOUR\n"_s)) << grouped.toStdString();
}

TEST_F(SummaryCommandsTest, RegroupingFixingSpacesAndTheQuickSummary)
{
    AppState &state = appState();
    state.BlackListWords = u" THE OF END "_s;
    state.SummarySourcePath = writeDocument(u"Temp001.txt"_s,
        u"The ship came in. The judge waited. The ship left. Rain fell. The judge slept. End of it"_s);
    frmSummary *w = windows::show<frmSummary>();
    w->itmRearrange_Click();
    const QString grouped = w->txtAbstract->toPlainText();
    // Topics from the text itself (the clipboard's file is in no database).
    EXPECT_TRUE(grouped.contains(u"SHIP\nThe ship came in. The ship left. \n\n"_s)) << grouped.toStdString();
    EXPECT_TRUE(grouped.contains(u"JUDGE\nThe judge waited. The judge slept. \n\n"_s));

    w->setTextPlain(u"a\tb   c\n---------------------\nd"_s);
    w->itmFixSpaces->trigger();
    EXPECT_TRUE(w->itmFixSpaces->isChecked());
    const QString fixed = w->txtAbstract->toPlainText();
    // Line feeds become blanks; the paragraph ends (CR) stay, and the rule
    // stands on a line of its own.
    EXPECT_EQ(fixed.toStdString(), "a b c\n \n---------------------\n\n d");
    w->itmFixSpaces->trigger(); // the second use only unticks
    EXPECT_FALSE(w->itmFixSpaces->isChecked());
    EXPECT_EQ(w->txtAbstract->toPlainText(), fixed);

    // A selection longer than 15 characters asks first; No leaves everything.
    w->setTextPlain(u"The judge waited a very long time."_s);
    w->txtAbstract->selectAll();
    test::answerNextMessage(u"No"_s);
    w->itmSummPop_Click();
    EXPECT_EQ(test::lastMessage().Subheading, u"Keyword Too Big"_s);
    EXPECT_EQ(state.SearchKeyword, QString());
    QTextCursor judge(w->txtAbstract->document());
    judge.setPosition(4);
    judge.setPosition(9, QTextCursor::KeepAnchor);
    w->txtAbstract->setTextCursor(judge);
    const int shown = test::messagesShown();
    w->itmSummPop_Click();
    EXPECT_EQ(test::messagesShown(), shown);
    EXPECT_EQ(state.SearchKeyword, u"judge"_s);
    EXPECT_EQ(state.HighlightWord, u"judge"_s);
    EXPECT_EQ(w->windowTitle(), u"Summary - [Keyword: \"judge\"] - [Source: Temp001.txt]"_s);
    EXPECT_TRUE(w->txtAbstract->toPlainText().contains(u"judge"_s));
}

TEST_F(SummaryCommandsTest, TranslationWindowFromTheMenusAndItsCloseBox)
{
    AppState &state = appState();
    frmSummary *w = windows::show<frmSummary>();
    EXPECT_TRUE(w->itmShowTranslation->isEnabled());
    EXPECT_FALSE(w->itmHideTranslation->isEnabled());
    w->itmShowTranslation_Click();
    frmTranslate *t = windows::find<frmTranslate>();
    ASSERT_TRUE(t);
    EXPECT_TRUE(w->toolbarButton(u"encoding"_s)->isChecked());
    EXPECT_TRUE(w->itmHideTranslation->isEnabled());
    t->close();
    EXPECT_TRUE(state.TranslationDismissed);
    EXPECT_FALSE(w->toolbarButton(u"encoding"_s)->isChecked());
}
