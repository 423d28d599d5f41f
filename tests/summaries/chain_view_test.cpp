// The chain view over several results, and the summary it asks for.
#include "summary_test_support.h"

#include "platform/vb.h"
#include "summaries/frm_chain.h"
#include "summaries/frm_summary.h"
#include "support/user_input.h"

#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QSlider>
#include <QTextEdit>
#include <QTreeWidget>

using namespace qiv;
using namespace Qt::StringLiterals;

namespace {

// row() gives each result both a date value and the text shown for it, so sorting by value can be
// told apart from sorting by text.
class ChainViewTest : public test::SummaryWindowsTest {
protected:
    // Three results rows whose dates, read as text, sort in another order
    // than by their value.
    void addThreeRows(frmChain *w, const QStringList &categories = { u"C1"_s, u"C2"_s, u"C3"_s })
    {
        // The rows are added as b, a, c. By date value the order is a, b, c. As text, "1/1/2006" <
        // "12/1/2004" < "2/1/2005" (because '/' sorts before '2'), which would give c, a, b.
        w->addResult(row(u"/b.txt"_s, u"S2"_s, categories.value(0), QDate(2005, 2, 1)));
        w->addResult(row(u"/a.txt"_s, u"S1"_s, categories.value(1), QDate(2004, 12, 1)));
        w->addResult(row(u"/c.txt"_s, u"S3"_s, categories.value(2), QDate(2006, 1, 1)));
    }

    static search::ResultRow row(const QString &path, const QString &source, const QString &category, QDate date)
    {
        search::ResultRow r { .path = path, .source = source, .category = category };
        // date holds the OLE date value. dateText is month/day/year without zero padding, which is
        // what makes text order differ from date order.
        r.date = vb::ToOleDate(QDateTime(date, QTime(0, 0)));
        r.dateText = u"%1/%2/%3"_s.arg(date.month()).arg(date.day()).arg(date.year());
        return r;
    }

    test::StandInMainWindow main;
};

} // namespace

TEST_F(ChainViewTest, ListTicksSortingAndLevel)
{
    frmChain *w = windows::show<frmChain>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Label1->text(), u"Summary Ratio:  5%"_s);
    EXPECT_EQ(w->windowTitle(), u"Chain Summary"_s);
    EXPECT_EQ(w->lstSol->headerItem()->text(3), u"Date"_s);
    addThreeRows(w);
    // Rows start unchecked. cmdCheck_Click checks every row, and after cmdUncheck_Click the first
    // row is unchecked.
    for (const summaries::ChainRow &row : w->chainRows())
        EXPECT_FALSE(row.Checked);
    w->cmdCheck_Click();
    for (const summaries::ChainRow &row : w->chainRows())
        EXPECT_TRUE(row.Checked);
    w->cmdUncheck_Click();
    EXPECT_FALSE(w->chainRows().first().Checked);

    // The date column sorts by the date value, and a second click sorts the same way.
    w->lstSol_ColumnClick(3);
    w->lstSol_ColumnClick(3);
    QStringList dates;
    for (int i = 0; i < 3; ++i)
        dates.append(w->lstSol->topLevelItem(i)->text(3));
    EXPECT_EQ(dates, (QStringList { u"12/1/2004"_s, u"2/1/2005"_s, u"1/1/2006"_s }));

    // Moving the slider only rewrites the label, with two spaces before the percentage; no summary
    // is built.
    w->FlatScrollBar1->setValue(40);
    EXPECT_EQ(w->Label1->text(), u"Summary Ratio:  40%"_s);
    EXPECT_EQ(windows::find<frmSummary>(), nullptr) << "the slider builds nothing";
    saveArtifact(w, u"chain_view.png"_s);
}

// Each click on a header sorts by its column, ascending, however many came
// before it: a person compares the rows by category and then by date.
TEST_F(ChainViewTest, EveryHeaderClickSortsByItsColumn)
{
    frmChain *w = windows::show<frmChain>();
    ASSERT_TRUE(w);
    addThreeRows(w, { u"C1"_s, u"C3"_s, u"C2"_s });
    const auto column = [w](int c) {
        QStringList texts;
        for (int i = 0; i < w->lstSol->topLevelItemCount(); ++i)
            texts.append(w->lstSol->topLevelItem(i)->text(c));
        return texts.join(u' ').toStdString();
    };
    struct Click {
        int section;
        std::string sorted;
    };
    // The date column sorts by the date value, as the results list does; a
    // second click on a column sorts it the same way.
    const Click clicks[] = {
        { 2, "C1 C2 C3" },
        { 3, "12/1/2004 2/1/2005 1/1/2006" },
        { 3, "12/1/2004 2/1/2005 1/1/2006" },
        { 0, "/a.txt /b.txt /c.txt" },
    };
    for (const Click &c : clicks) {
        // The click goes through the header section itself, as a person's would, rather than
        // calling lstSol_ColumnClick.
        ASSERT_TRUE(test::clickHeaderSection(w->lstSol->header(), c.section)) << c.section;
        EXPECT_EQ(column(c.section), c.sorted) << "after a click on column " << c.section;
    }
}

// Two documents of one long folder read apart in the Article column.
TEST_F(ChainViewTest, LongPathsOfOneFolderShowTheirOwnFileNames)
{
    frmChain *w = windows::show<frmChain>();
    ASSERT_TRUE(w);
    const QString folder = u"/home/ann/harbour authority of the northern district/minutes and reports of every "
                           u"meeting held from two thousand and four to two thousand and six/"_s;
    w->addResult({ .path = folder + u"january meeting.txt"_s });
    w->addResult({ .path = folder + u"february meeting.txt"_s });
    // The folder alone is wider than column 0, so both cells begin with the same text that does
    // not fit. The check below then needs the file names to show.
    ASSERT_GT(w->lstSol->fontMetrics().horizontalAdvance(folder), w->lstSol->columnWidth(0));
    // Clearing the selection and the current index keeps highlight and focus drawing from making
    // the two cells differ on their own.
    w->lstSol->clearSelection();
    w->lstSol->selectionModel()->clearCurrentIndex();
    const auto cell = [w](int row) {
        // Each cell is compared by its grabbed pixels, so the check is on what is drawn, not on
        // the item text.
        return w->lstSol->viewport()->grab(w->lstSol->visualRect(w->lstSol->model()->index(row, 0))).toImage();
    };
    EXPECT_NE(cell(0), cell(1)) << "both rows show the same text";
}

TEST_F(ChainViewTest, SummaryOfTwoDocumentsAndAMissingOne)
{
    const QString a = writeDocument(u"a.txt"_s, u"The harbour was full of ships. The judge came late."_s);
    const QString b = writeDocument(u"b.htm"_s, u"<p>Ships left the harbour at dawn.</p>"_s);
    const QString gone = home.path() + u"/gone.txt"_s;
    // The search box text is carried into appState().SearchKeyword when the chain summary is asked
    // for.
    main.cmbSearch->setEditText(u"harbour"_s);
    frmChain *w = windows::show<frmChain>();
    w->addResult({ .path = a });
    w->addResult({ .path = gone });
    w->addResult({ .path = b });
    w->cmdCheck_Click();
    test::answerNextMessage(u"OK"_s);
    w->cmdSummary_Click();

    EXPECT_EQ(test::lastMessage().Text, u"The file "_s + gone + u" does not exist."_s);
    EXPECT_TRUE(appState().ChainSummary);
    EXPECT_EQ(appState().SearchKeyword, u"harbour"_s);
    EXPECT_FALSE(w->isVisible()) << "hidden, not closed";
    EXPECT_EQ(windows::find<frmChain>(), w);
    frmSummary *summary = windows::find<frmSummary>();
    ASSERT_TRUE(summary);
    const QString text = summary->txtAbstract->toPlainText();
    // The abstract opens with a space and a newline. Each readable document then gets its path, a
    // dashed rule and its summary. The missing file gets no section, and its only sign is the
    // message.
    EXPECT_TRUE(text.startsWith(u" \n"_s + a + u"\n---------------------\nThe harbour"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"\n"_s + b + u"\n---------------------\nShips left the harbour at dawn."_s));
    EXPECT_FALSE(text.contains(gone));
    // Neither expanding nor rearranging is offered on a chain summary.
    EXPECT_FALSE(summary->itmExpand->isEnabled());
    EXPECT_FALSE(summary->itmRearrange->isEnabled());
    saveArtifact(summary, u"chain_summary.png"_s);

    // Closing the summary window closes the chain view with it.
    summary->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(windows::find<frmChain>(), nullptr);
}

TEST_F(ChainViewTest, AVerySmallWindowKeepsItsControls)
{
    frmChain *w = windows::show<frmChain>();
    const QSize list = w->lstSol->size();
    // Shrinking to 40 by 40 leaves lstSol at its size, while growing the window widens it.
    w->resize(40, 40);
    EXPECT_EQ(w->lstSol->size(), list);
    w->resize(700, 500);
    EXPECT_GT(w->lstSol->width(), list.width());
}
