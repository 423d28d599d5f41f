// The connection window of four words, driven through its buttons.
#include "connections/frm_connect.h"
#include "controls/block_progress_bar.h"
#include "controls/skin_button.h"
#include "support/user_input.h"
#include "window_test_support.h"

#include <QInputDialog>
#include <QPointer>
#include <QTest>

using namespace qiv;
using namespace qiv::test;
using namespace Qt::StringLiterals;

namespace {

class FrmConnectTest : public ConnectionWindowsTest {
protected:
    // milk: documents 1, 2; bone: 3; cats: 1, 3; zebra: 4.
    void loadPets()
    {
        TestDatabase description;
        description.documents = {
            documentWith(u"/p/1"_s, { u"milk"_s, u"cats"_s, u"food"_s, u"bowl"_s, u"fish"_s, u"mice"_s }),
            documentWith(u"/p/2"_s, { u"milk"_s, u"home"_s, u"yard"_s, u"toys"_s }),
            documentWith(u"/p/3"_s, { u"bone"_s, u"cats"_s, u"food"_s, u"bowl"_s, u"fish"_s, u"mice"_s, u"yard"_s }),
            documentWith(u"/p/4"_s, { u"zebra"_s, u"stripes"_s }),
        };
        loadDatabase(description);
    }

    // Types the word into the input box that a right click on the word button opens.
    static void setWord(frmConnect *w, int index, const QString &word, bool cancel = false)
    {
        onNextModal([word, cancel](QWidget *modal) {
            auto *box = qobject_cast<QInputDialog *>(modal);
            ASSERT_TRUE(box);
            EXPECT_EQ(box->labelText(), u"Enter word:"_s);
            box->setTextValue(word);
            cancel ? box->reject() : box->accept();
        });
        QTest::mouseClick(w->cmdWord[size_t(index)], Qt::RightButton);
    }

    static QStringList captions(frmConnect *w, int first, int count)
    {
        QStringList shown;
        for (int i = first; i < first + count; ++i)
            shown.append(w->cmdCommon[size_t(i)]->caption());
        return shown;
    }
};

} // namespace

TEST_F(FrmConnectTest, RefusesWithoutADatabaseInTheInterfaceLanguage)
{
    for (bool hebrew : { false, true }) {
        main->itmEnglish->setChecked(!hebrew);
        answerNextMessage(u"OK"_s);
        EXPECT_EQ(windows::show<frmConnect>(), nullptr);
        EXPECT_EQ(windows::find<frmConnect>(), nullptr);
        const ShownMessage shown = lastMessage();
        EXPECT_EQ(shown.Text, hebrew ? u"נא טען מסד נתונים. "_s : u"Please load database. "_s);
        EXPECT_EQ(shown.Heading, hebrew ? u"מסד נתונים"_s : u"Database"_s);
        EXPECT_EQ(shown.Subheading, hebrew ? u"טעינה"_s : u"No Database Loaded"_s);
        EXPECT_EQ(shown.Icon, 3);
        EXPECT_EQ(shown.Buttons, QStringList { u"OK"_s });
    }
}

// The window is closed while a word's input box waits (by the program: the
// box keeps the user's clicks from it). The box goes with the window, and
// the command ends without touching either.
TEST_F(FrmConnectTest, ClosedWhileAWordIsAsked)
{
    loadPets();
    const QPointer<frmConnect> w = windows::show<frmConnect>();
    ASSERT_TRUE(w);
    QPointer<QWidget> box;
    onNextModal([&box](QWidget *modal) {
        box = modal;
        closeWindowsNamed({ u"frmConnect"_s });
    });
    ASSERT_TRUE(clickWidget(w->cmdWord[0], Qt::RightButton));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(box.isNull());
}

TEST_F(FrmConnectTest, PairsOfSetWordsFillTheirGroups)
{
    loadPets();
    frmConnect *w = windows::show<frmConnect>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), u"Connections"_s);
    EXPECT_EQ(w->cmdConnect->caption(), u"Start Connecting"_s);

    // Only words 0 and 1: only buttons 10 to 14 are filled, with five of the six shared keywords.
    setWord(w, 0, u"milk"_s);
    setWord(w, 1, u"bone"_s);
    EXPECT_EQ(w->cmdWord[0]->caption(), u"milk"_s);
    QTest::mouseClick(w->cmdConnect, Qt::LeftButton);
    EXPECT_EQ(captions(w, 10, 5), (QStringList { u"cats"_s, u"food"_s, u"bowl"_s, u"fish"_s, u"mice"_s }));
    EXPECT_EQ(captions(w, 0, 10), QStringList(10));
    EXPECT_EQ(captions(w, 15, 5), QStringList(5));
    EXPECT_FALSE(w->BlockProgressBar1->isVisible());
    EXPECT_EQ(w->BlockProgressBar1->value(), 4);
    EXPECT_TRUE(w->cmdConnect->isEnabled());

    // All four words. Pairs that share nothing say so on their first button;
    // a query word that is a shared keyword (bone) is shown as it is.
    setWord(w, 3, u"zebra"_s);
    setWord(w, 2, u"cats"_s);
    setWord(w, 2, u"ignored"_s, true); // cancelling unsets the word
    EXPECT_EQ(w->cmdWord[2]->caption(), QString());
    setWord(w, 2, u"cats"_s);
    QTest::mouseClick(w->cmdConnect, Qt::LeftButton);
    EXPECT_EQ(captions(w, 0, 5), (QStringList { u"milk--><--zebra"_s, {}, {}, {}, {} }));
    EXPECT_EQ(captions(w, 5, 5), (QStringList { u"bone"_s, u"cats"_s, u"food"_s, u"bowl"_s, u"fish"_s }));
    EXPECT_EQ(captions(w, 10, 5), (QStringList { u"cats"_s, u"food"_s, u"bowl"_s, u"fish"_s, u"mice"_s }));
    EXPECT_EQ(captions(w, 15, 5), (QStringList { u"zebra--><--cats"_s, {}, {}, {}, {} }));
    saveArtifact(w, u"frmConnect.png"_s);

    // Two shared keywords: both shown, the rest of the group blank. A left click asks nothing.
    setWord(w, 3, u"stripes"_s);
    setWord(w, 2, u"zebra"_s);
    QTest::mouseClick(w->cmdWord[2], Qt::LeftButton);
    EXPECT_EQ(w->cmdWord[2]->caption(), u"zebra"_s);
    QTest::mouseClick(w->cmdConnect, Qt::LeftButton);
    EXPECT_EQ(captions(w, 15, 5), (QStringList { u"zebra"_s, u"stripes"_s, {}, {}, {} }));
}
