// The question window: its Hebrew layout, its refusal, and questions through its controls.
#include "connections/frm_query.h"
#include "controls/frm_tip.h"
#include "controls/skin_button.h"
#include "controls/twips.h"
#include "platform/services.h"
#include "platform/word_converter.h"
#include "support/fake_word_converter.h"
#include "support/user_input.h"
#include "window_test_support.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

using namespace qiv;
using namespace qiv::test;
using namespace Qt::StringLiterals;

namespace {

// The colour of the answer's character at the start of the first occurrence of the text.
QColor colourAt(QTextEdit *box, const QString &text, int offset = 0)
{
    const qsizetype at = box->toPlainText().indexOf(text);
    if (at < 0)
        return {};
    QTextCursor cursor(box->document());
    cursor.setPosition(int(at + offset) + 1);
    return cursor.charFormat().foreground().color();
}

// A conversion during which the user closes the question window.
struct ClosingConverter : WordConverter {
    Result<QByteArray> convertToHtml(const QString &, const KeepWaiting &keepWaiting) override
    {
        ++calls;
        if (frmQuery *w = windows::find<frmQuery>())
            w->close();
        const bool goOn = keepGoing(keepWaiting);
        windowKept = windows::find<frmQuery>() != nullptr;
        if (!goOn)
            return Status::cancelled();
        return QByteArray("<p>Valentine is a saint. </p>");
    }
    int calls = 0;
    bool windowKept = false;
};

// A conversion during which the user changes the question and clicks Clear.
struct MeddlingConverter : WordConverter {
    Result<QByteArray> convertToHtml(const QString &, const KeepWaiting &) override
    {
        if (frmQuery *w = windows::find<frmQuery>()) {
            w->optWhenIs->setChecked(true);
            w->txtQueryKeyword->setText(u"february"_s);
            QTest::mouseClick(w->cmdClear, Qt::LeftButton);
        }
        return QByteArray("<p>Saint Valentine is a saint of February. </p>");
    }
};

class FrmQueryTest : public ConnectionWindowsTest {
protected:
    // "valentine" in two documents; only the second says where.
    void loadLetters()
    {
        first = home.writeFile(u"first.txt"_s, "Valentine sent roses. Valentine was kind.\n");
        second = home.writeFile(u"second.txt"_s,
            "Roses bloom in spring. Valentine lived in Rome. Valentine is a saint. Valentine wrote on Monday. "
            "Letters came. Rain fell. Night came. The end.\n");
        TestDatabase description;
        description.documents = { documentWith(first, { u"valentine"_s, u"roses"_s }),
            documentWith(second, { u"valentine"_s, u"rome"_s }) };
        loadDatabase(description);
    }
    QString first, second;
};

} // namespace

TEST_F(FrmQueryTest, RefusesWithoutADatabaseAndTheMenuLeavesNoKeyword)
{
    main->cmbSearch->setEditText(u"valentine"_s);
    answerNextMessage(u"OK"_s);
    main->itmQuery_Click();
    EXPECT_EQ(windows::find<frmQuery>(), nullptr);
    EXPECT_EQ(lastMessage().Text, u"Please load database. "_s);
    EXPECT_EQ(lastMessage().Icon, 3);

    useHebrew();
    answerNextMessage(u"OK"_s);
    EXPECT_EQ(windows::show<frmQuery>(), nullptr);
    EXPECT_EQ(lastMessage().Text, u"נא טען מסד נתונים. "_s);
}

TEST_F(FrmQueryTest, QuestionsThroughTheControls)
{
    loadLetters();
    main->cmbSearch->setEditText(u"VALENTINE"_s);
    main->itmQuery_Click();
    frmQuery *w = windows::find<frmQuery>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->txtQueryKeyword->text(), u"VALENTINE"_s); // copied from the search box after the load
    EXPECT_EQ(w->windowTitle(), u"Database Query"_s);
    EXPECT_TRUE(w->optWhatIs->isChecked());
    EXPECT_FALSE(w->txtAnswer->isEnabled());

    // Where: the second document answers; path and sentence follow each other directly.
    w->optWhereIs->setChecked(true);
    QTest::mouseClick(w->cmdQuery, Qt::LeftButton);
    EXPECT_TRUE(w->txtAnswer->isEnabled());
    EXPECT_EQ(w->txtAnswer->toPlainText(),
        u"From: "_s + second
            + u"Valentine lived in Rome. Valentine is a saint. Valentine wrote on Monday. Letters came. "
              u"Rain fell. Night came. "_s);
    // The keyword as typed is coloured blue wherever it stands after a blank, whatever its case.
    const QColor blue(0, 0, 255);
    EXPECT_EQ(colourAt(w->txtAnswer, u" Valentine is"_s, 1), blue);
    EXPECT_EQ(colourAt(w->txtAnswer, u" Valentine is"_s, 9), blue);
    EXPECT_NE(colourAt(w->txtAnswer, u"Rome"_s), blue);
    saveArtifact(w, u"frmQuery.png"_s);

    // When, by the Enter key: the time words are coloured, not the keyword.
    w->optWhenIs->setChecked(true);
    w->txtQueryKeyword->setText(u"valentine"_s);
    QTest::keyClick(w->txtQueryKeyword, Qt::Key_Return);
    EXPECT_EQ(w->txtAnswer->toPlainText(),
        u"From: "_s + second + u"Valentine wrote on Monday. Letters came. Rain fell. Night came. The end. "_s);
    EXPECT_EQ(colourAt(w->txtAnswer, u"Monday"_s), blue);
    EXPECT_NE(colourAt(w->txtAnswer, u" came"_s, 1), blue);

    // What: the first document; no answer: an empty, disabled box.
    w->optWhatIs->setChecked(true);
    QTest::mouseClick(w->cmdQuery, Qt::LeftButton);
    EXPECT_EQ(w->txtAnswer->toPlainText(), u"From: "_s + first + u"Valentine sent roses. Valentine was kind. "_s);
    w->optWhoIs->setChecked(true);
    w->txtQueryKeyword->setText(u"roses"_s);
    QTest::mouseClick(w->cmdQuery, Qt::LeftButton);
    EXPECT_FALSE(w->txtAnswer->isEnabled());
    EXPECT_EQ(w->txtAnswer->toPlainText(), QString());

    QTest::mouseClick(w->cmdClear, Qt::LeftButton);
    EXPECT_EQ(w->txtQueryKeyword->text(), QString());
    EXPECT_TRUE(w->optWhatIs->isChecked());
}

TEST_F(FrmQueryTest, HebrewLayoutAndHelp)
{
    loadLetters();
    useHebrew();
    frmQuery *w = windows::show<frmQuery>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), u"שאילתא"_s);
    EXPECT_EQ(w->optWhenIs->text(), u"מתי"_s);
    EXPECT_EQ(w->cmdQuery->caption(), u"אישור"_s);
    EXPECT_EQ(w->txtAnswer->toPlainText(), u".במקום זה תופיע התשובה לשאילתא"_s);
    EXPECT_EQ(w->layoutDirection(), Qt::RightToLeft);
    // The labels and buttons are mirrored: what stood at the left stands at the right.
    EXPECT_EQ(w->Label1->x() + w->Label1->width(), w->width() - twipsToPixels(240));
    EXPECT_EQ(w->cmdWhat->x() + w->cmdWhat->width(), w->width() - twipsToPixels(240));
    saveArtifact(w, u"frmQuery_hebrew.png"_s);

    QTest::mouseClick(w->cmdWhat, Qt::LeftButton);
    frmTip *tip = windows::find<frmTip>();
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->lblTipTitle->text(), u"שאילתא מתקדמת"_s);
    EXPECT_EQ(tip->lblTip->text(), u"ניתן להשתמש ביכולת זאת כדי\"לשאול\"את מסד הנתונים שאלה. "_s);
    // The pointer moving over the window takes the balloon away.
    QTest::mouseMove(w, QPoint(5, 5));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(windows::find<frmTip>(), nullptr);
}

TEST_F(FrmQueryTest, ClosingDuringAQuestionStopsItFirst)
{
    auto converter = std::make_shared<ClosingConverter>();
    services::Scoped<WordConverter> installed(converter);
    TestDatabase description;
    description.documents = { documentWith(home.writeFile(u"a.doc"_s, "x"), { u"valentine"_s }),
        documentWith(home.writeFile(u"b.doc"_s, "y"), { u"valentine"_s }) };
    loadDatabase(description);
    frmQuery *w = windows::show<frmQuery>();
    ASSERT_TRUE(w);
    QPointer<frmQuery> alive(w);
    w->txtQueryKeyword->setText(u"valentine"_s);
    w->optWhoIs->setChecked(true);
    QTest::mouseClick(w->cmdQuery, Qt::LeftButton);
    // The run ended at the first document, with the window still there; it goes afterwards.
    EXPECT_EQ(converter->calls, 1);
    EXPECT_TRUE(converter->windowKept);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(alive);
    EXPECT_EQ(windows::find<frmQuery>(), nullptr);
}

TEST_F(FrmQueryTest, TheQuestionAskedIsTheOneAnsweredAndColoured)
{
    services::Scoped<WordConverter> installed(std::make_shared<MeddlingConverter>());
    TestDatabase description;
    description.documents = { documentWith(home.writeFile(u"a.doc"_s, "x"), { u"valentine"_s }) };
    loadDatabase(description);
    frmQuery *w = windows::show<frmQuery>();
    ASSERT_TRUE(w);
    w->txtQueryKeyword->setText(u"valentine"_s);
    w->optWhoIs->setChecked(true);
    QTest::mouseClick(w->cmdQuery, Qt::LeftButton);
    // Clear meant nothing while the question ran; the who-answer is coloured as one.
    EXPECT_TRUE(w->txtAnswer->isEnabled());
    EXPECT_TRUE(w->txtAnswer->toPlainText().endsWith(u"Saint Valentine is a saint of February. "_s));
    EXPECT_EQ(colourAt(w->txtAnswer, u" Valentine"_s, 1), QColor(0, 0, 255));
    EXPECT_NE(colourAt(w->txtAnswer, u"February"_s), QColor(0, 0, 255));
    EXPECT_TRUE(w->cmdClear->isEnabled());
}

// A word-processor document that cannot be converted has no answer, and is
// named once the question has gone through the others: never taken for a
// document without one.
TEST_F(FrmQueryTest, ADocumentThatCannotBeConvertedIsNamedAndTheOthersAnswer)
{
    loadLetters();
    auto converter = std::make_shared<FakeWordConverter>("");
    converter->failure = Status::corruption(u"LibreOffice could not convert it"_s);
    services::Scoped<WordConverter> installed(converter);
    const QString memo = home.writeFile(u"memo.doc"_s, "Root Entry Valentine lived in Rome.");
    TestDatabase description;
    description.documents
        = { documentWith(memo, { u"valentine"_s, u"rome"_s }), documentWith(second, { u"valentine"_s, u"rome"_s }) };
    loadDatabase(description);
    frmQuery *w = windows::show<frmQuery>();
    ASSERT_TRUE(w);
    w->txtQueryKeyword->setText(u"valentine"_s);
    ASSERT_TRUE(clickWidget(w->optWhereIs));
    const int shown = messagesShown();
    answerNextMessage(u"OK"_s);
    ASSERT_TRUE(clickWidget(w->cmdQuery));
    EXPECT_EQ(converter->conversions, 1);
    EXPECT_TRUE(w->txtAnswer->toPlainText().startsWith(u"From: "_s + second))
        << w->txtAnswer->toPlainText().toStdString();
    EXPECT_EQ(messagesShown(), shown + 1);
    EXPECT_EQ(lastMessage().Subheading, u"Documents Not Read"_s);
    const QString text = lastMessage().Text;
    EXPECT_TRUE(text.startsWith(u"These documents could not be read, so the question did not read them:"_s));
    EXPECT_TRUE(text.contains(memo + u": its text could not be converted: LibreOffice could not convert it"_s))
        << text.toStdString();
    EXPECT_FALSE(text.contains(second)) << text.toStdString();
    EXPECT_TRUE(w->cmdQuery->isEnabled());
}
