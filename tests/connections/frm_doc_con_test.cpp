// The documents-connections window: its start timer, the browse buttons and a run.
#include "connections/frm_doc_con.h"
#include "controls/skin_button.h"
#include "platform/services.h"
#include "support/failing_step.h"
#include "support/fake_word_converter.h"
#include "support/user_input.h"
#include "window_test_support.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <QTimer>

using namespace qiv;
using namespace qiv::test;
using namespace Qt::StringLiterals;

namespace {

QStringList rows(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text());
    return texts;
}

QStringList items(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts.append(box->itemText(i));
    return texts;
}

class FrmDocConTest : public ConnectionWindowsTest {
protected:
    // Opens the window and lets its start timer run.
    frmDocCon *open()
    {
        frmDocCon *w = windows::show<frmDocCon>();
        if (w)
            w->Timer1_Timer();
        return windows::find<frmDocCon>();
    }
};

} // namespace

TEST_F(FrmDocConTest, TimerRefusesWithoutADatabaseInEnglish)
{
    useHebrew();
    frmDocCon *w = windows::show<frmDocCon>();
    ASSERT_TRUE(w); // the refusal waits for the timer
    EXPECT_TRUE(w->Timer1->isActive());
    EXPECT_EQ(w->Timer1->interval(), 1000);
    answerNextMessage(u"OK"_s);
    w->Timer1_Timer();
    EXPECT_EQ(windows::find<frmDocCon>(), nullptr);
    EXPECT_EQ(lastMessage().Text, u"Please load database. "_s);
    EXPECT_EQ(lastMessage().Heading, u"Database"_s);
    EXPECT_EQ(lastMessage().Subheading, u"No Database Loaded"_s);
    EXPECT_EQ(lastMessage().Icon, 3);
}

TEST_F(FrmDocConTest, ListsTheDatabaseDocumentsOfTheSharedKeywords)
{
    TestDatabase description;
    description.documents = {
        documentWith(u"/db/bridges.txt"_s, { u"river"_s, u"bridge"_s }),
        documentWith(u"/db/towers.txt"_s, { u"tower"_s, u"bridge"_s }),
        documentWith(u"/db/floods.txt"_s, { u"river"_s }),
        documentWith(u"/db/castles.txt"_s, { u"tower"_s }),
    };
    loadDatabase(description);
    const QString doc1 = home.writeFile(u"one.txt"_s, "river river river bridge bridge castle walls \n");
    const QString doc2 = home.writeFile(u"two.htm"_s, "<p>bridge bridge river lonely</p>\n");

    frmDocCon *w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), u"Documents Connections"_s);
    EXPECT_EQ(w->Label1->text(), u"Document 1:"_s);
    EXPECT_EQ(w->cmdGo->caption(), u"Start"_s);
    EXPECT_EQ(items(w->cmbDoc1),
        (QStringList { u"/db/bridges.txt"_s, u"/db/towers.txt"_s, u"/db/floods.txt"_s, u"/db/castles.txt"_s }));
    EXPECT_EQ(items(w->cmbDoc2), items(w->cmbDoc1));

    w->cmbDoc1->setEditText(doc1);
    w->cmbDoc2->setEditText(doc2);
    QTest::mouseClick(w->cmdGo, Qt::LeftButton);
    // Document 2's order: bridge (two database documents), then river (two).
    EXPECT_EQ(rows(w->List1),
        (QStringList { u"/db/bridges.txt"_s, u"/db/towers.txt"_s, QString(), u"/db/bridges.txt"_s, u"/db/floods.txt"_s,
            QString() }));
    for (QWidget *c :
        std::initializer_list<QWidget *> { w->cmdGo, w->cmdClear, w->cmdClose, w->List1, w->cmbDoc1, w->cmbDoc2 })
        EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
    saveArtifact(w, u"frmDocCon.png"_s);

    // Nothing shared: the list stays empty, no message.
    const int shown = messagesShown();
    w->cmbDoc2->setEditText(home.writeFile(u"three.txt"_s, "lonely words only \n"));
    QTest::mouseClick(w->cmdGo, Qt::LeftButton);
    EXPECT_EQ(w->List1->count(), 0);
    EXPECT_EQ(messagesShown(), shown);

    QTest::mouseClick(w->cmdClear, Qt::LeftButton);
    EXPECT_EQ(w->cmbDoc1->currentText(), QString());
    EXPECT_EQ(w->cmbDoc1->count(), 4); // the lists stay
    QTest::mouseClick(w->cmdClose, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(windows::find<frmDocCon>(), nullptr);
}

TEST_F(FrmDocConTest, BrowseButtons)
{
    loadDatabase({ .documents = { documentWith(u"/db/a.txt"_s, { u"word"_s }) } });
    frmDocCon *w = open();
    ASSERT_TRUE(w);
    const QString chosen = home.writeFile(u"chosen.txt"_s, "text \n");

    // A chosen file that exists goes into the list and the box.
    onNextModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        ASSERT_TRUE(dialog);
        EXPECT_TRUE(dialog->nameFilters().join(u';').contains(u"*.html"_s));
        dialog->selectFile(chosen);
        static_cast<QDialog *>(dialog)->accept();
    });
    QTest::mouseClick(w->cmdPath2, Qt::LeftButton);
    EXPECT_EQ(w->cmbDoc2->currentText(), chosen);
    EXPECT_EQ(items(w->cmbDoc2).last(), chosen);
    EXPECT_EQ(main->CommonDialog1.FileName, chosen);

    // Cancelling does nothing; a name that does not exist is refused with a message.
    onNextModal([](QWidget *modal) { qobject_cast<QDialog *>(modal)->reject(); });
    QTest::mouseClick(w->cmdPath1, Qt::LeftButton);
    EXPECT_EQ(w->cmbDoc1->currentText(), QString());
    answerNextMessage(u"OK"_s);
    onNextModal([&](QWidget *modal) {
        // Typed into the name box, as a user would.
        auto *name = modal->findChild<QLineEdit *>(u"fileNameEdit"_s);
        ASSERT_TRUE(name);
        name->setText(home.path() + u"/gone.txt"_s);
        static_cast<QDialog *>(modal)->accept();
    });
    QTest::mouseClick(w->cmdPath1, Qt::LeftButton);
    EXPECT_EQ(lastMessage().Text, u"File does not exist. "_s);
    EXPECT_EQ(lastMessage().Heading, u"File Error"_s);
    EXPECT_EQ(lastMessage().Subheading, u"File not exist"_s);
    EXPECT_EQ(w->cmbDoc1->count(), 1);
}

// The user closes the window by its title bar while a word-processor document
// converts: the run stops there, nothing is listed, and the window goes once
// the run has unwound.
TEST_F(FrmDocConTest, ClosingDuringAConversionStopsTheRunAndThenCloses)
{
    TestDatabase description;
    description.documents = { documentWith(u"/db/bridges.txt"_s, { u"river"_s, u"bridge"_s }) };
    loadDatabase(description);
    auto converter = std::make_shared<FakeWordConverter>("<p>river bridge river</p>");
    services::Scoped<WordConverter> installed(converter);
    frmDocCon *w = open();
    ASSERT_TRUE(w);
    QPointer<frmDocCon> alive(w);
    w->cmbDoc1->setEditText(home.writeFile(u"one.doc"_s, "word processor bytes"));
    w->cmbDoc2->setEditText(home.writeFile(u"two.txt"_s, "river bridge \n"));
    converter->duringNextConversion = [w] { w->close(); };
    ASSERT_TRUE(clickWidget(w->cmdGo));
    EXPECT_EQ(converter->conversions, 1);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(windows::find<frmDocCon>(), nullptr);
}

// A word-processor document that cannot be converted, as either document:
// the box says why, never lists no connection as if the two shared nothing.
TEST_F(FrmDocConTest, ADocumentThatCannotBeConvertedIsSaid)
{
    TestDatabase description;
    description.documents = { documentWith(u"/db/bridges.txt"_s, { u"river"_s, u"bridge"_s }) };
    loadDatabase(description);
    auto converter = std::make_shared<FakeWordConverter>("");
    converter->failure = Status::corruption(u"LibreOffice could not convert it"_s);
    services::Scoped<WordConverter> installed(converter);
    const QString memo = home.writeFile(u"memo.doc"_s, "Root Entry river bridge");
    const QString text = home.writeFile(u"two.txt"_s, "river bridge \n");
    frmDocCon *w = open();
    ASSERT_TRUE(w);
    for (const bool first : { true, false }) {
        SCOPED_TRACE(first ? "document 1" : "document 2");
        w->cmbDoc1->setEditText(first ? memo : text);
        w->cmbDoc2->setEditText(first ? text : memo);
        const int shown = messagesShown();
        answerNextMessage(u"OK"_s);
        ASSERT_TRUE(clickWidget(w->cmdGo));
        EXPECT_EQ(messagesShown(), shown + 1);
        EXPECT_EQ(lastMessage().Heading, u"Document Error"_s);
        EXPECT_EQ(lastMessage().Text,
            u"The document "_s + memo
                + u" cannot be read: its text could not be converted: "
                  u"LibreOffice could not convert it"_s);
        EXPECT_EQ(w->List1->count(), 0);
        EXPECT_TRUE(w->cmdGo->isEnabled());
    }
}

// The database's documents fill both boxes: a list that cannot be read is
// said under "Database Error" once the window's start timer runs, and the
// window goes rather than offering part of the documents as all of them.
TEST_F(FrmDocConTest, DocumentsThatCannotBeListedAreSaidAndTheWindowGoes)
{
    TestDatabase description;
    description.documents = { documentWith(u"/db/bridges.txt"_s, { u"river"_s, u"bridge"_s }),
        documentWith(u"/db/towers.txt"_s, { u"tower"_s }) };
    loadDatabase(description);
    const FailingStep failing("pread", 1);
    answerNextMessage(u"OK"_s);
    const int shown = messagesShown();
    const QPointer<frmDocCon> w = windows::show<frmDocCon>();
    ASSERT_TRUE(w);
    ASSERT_TRUE(waitUntil([&] { return w.isNull(); }));
    EXPECT_EQ(messagesShown(), shown + 1);
    EXPECT_EQ(lastMessage().Subheading, u"Database Error"_s);
    EXPECT_TRUE(lastMessage().Text.contains(u"Input/output error"_s)) << lastMessage().Text.toStdString();
    EXPECT_EQ(windows::find<frmDocCon>(), nullptr);
}

// The window is closed while its file dialog waits (by the program: the
// dialog keeps the user's clicks from it). The dialog goes with the window,
// and the browse ends without touching either.
TEST_F(FrmDocConTest, ClosedWhileItsFileDialogWaits)
{
    loadDatabase({ .documents = { documentWith(u"/db/a.txt"_s, { u"word"_s }) } });
    const QPointer<frmDocCon> w = open();
    ASSERT_TRUE(w);
    QPointer<QWidget> dialog;
    onNextModal([&dialog](QWidget *modal) {
        dialog = modal;
        closeWindowsNamed({ u"frmDocCon"_s });
    });
    ASSERT_TRUE(clickWidget(w->cmdPath1));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(dialog.isNull());
}
