// The main window's connection panel: a chain between two words, paged ten words at a time.
#include "controls/style_button.h"
#include "window_test_support.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>

using namespace qiv;
using namespace qiv::test;
using namespace Qt::StringLiterals;

namespace {

class ConnectionPanelTest : public ConnectionWindowsTest {
protected:
    // alpha and omega documents share w00 to w22 (and each other's word);
    // the block list holds W05.
    void loadChainDatabase()
    {
        QStringList shared;
        for (int i = 0; i < 23; ++i)
            shared.append(u"w%1"_s.arg(i, 2, 10, QChar(u'0')));
        TestDatabase description;
        description.documents = {
            documentWith(u"/c/1.txt"_s, QStringList { u"alpha"_s, u"omega"_s } + shared.mid(0, 12)),
            documentWith(u"/c/2.txt"_s, QStringList { u"alpha"_s, u"beta"_s } + shared.mid(12)),
            documentWith(u"/c/3.txt"_s, QStringList { u"omega"_s, u"alpha"_s } + shared),
        };
        loadDatabase(description);
        appState().BlackListWords = u" W05 BETA"_s;
    }

    QString shown() const
    {
        QStringList captions;
        for (StyleButton *b : main->cmdCommonWord)
            captions.append(b->isEnabled() == !b->caption().isEmpty() ? b->caption() : u"<bad state>"_s);
        return captions.join(u'/');
    }

    void setWords(const QString &first, const QString &second)
    {
        main->txtFirstWord->setEditText(first);
        main->txtSecondWord->setEditText(second);
    }
};

} // namespace

TEST_F(ConnectionPanelTest, ChainPagedTenWordsAtATime)
{
    loadChainDatabase();
    main->cmdSeeAlso[0]->setCaption(u"Related"_s);
    const bool searchBefore = main->cmdSearch->isEnabled();
    setWords(u"Alpha"_s, u"OMEGA"_s);
    // While the chain is looked up the window's events run, with the busy
    // caption and the working controls off.
    QString busyCaption;
    bool lockedDuringRun = false;
    QTimer::singleShot(0, main.get(), [&] {
        busyCaption = main->cmdViewConnection->caption();
        lockedDuringRun = !main->cmbSearch->isEnabled() && !main->txtSecondWord->isEnabled()
            && !main->itmEnglish->isEnabled() && !main->cmdNextCon->isEnabled();
    });
    // Enter in a word box runs the command.
    QTest::keyClick(main->txtFirstWord->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(busyCaption, appState().InterfaceText[301]);
    EXPECT_TRUE(lockedDuringRun);

    // The query words are not shown; W05 is blocked on the first page only.
    EXPECT_EQ(shown(), u"W00/W01/W02/W03/W04/W06/W07/W08/W09/W10"_s);
    EXPECT_TRUE(main->cmdNextCon->isEnabled());
    EXPECT_FALSE(main->cmdBackCon->isEnabled());
    EXPECT_EQ(appState().ConnectionChain.count(u','), 23);
    EXPECT_EQ(main->cmdViewConnection->caption(), u"Find Connection"_s);
    EXPECT_EQ(main->txtFirstWord->itemText(0), u"Alpha"_s); // the history
    EXPECT_EQ(main->txtSecondWord->itemText(0), u"OMEGA"_s);
    EXPECT_TRUE(main->cmdSeeAlso[0]->isEnabled());
    EXPECT_FALSE(main->cmdSeeAlso[1]->isEnabled());
    // Each locked control has its own state back; the run's last steps on top.
    EXPECT_EQ(main->cmdSearch->isEnabled(), searchBefore);
    EXPECT_TRUE(main->cmbSearch->isEnabled());
    EXPECT_TRUE(main->itmEnglish->isEnabled());
    EXPECT_FALSE(main->itmOpenS->isEnabled());
    saveArtifact(main->Frame1, u"connection_panel.png"_s);

    QTest::mouseClick(main->cmdNextCon, Qt::LeftButton);
    EXPECT_EQ(shown(), u"W10/W11/W12/W13/W14/W15/W16/W17/W18/W19"_s);
    EXPECT_TRUE(main->cmdNextCon->isEnabled());
    EXPECT_TRUE(main->cmdBackCon->isEnabled());
    main->cmdNextCon_Click();
    EXPECT_EQ(shown(), u"W20/W21/W22///////"_s);
    EXPECT_FALSE(main->cmdNextCon->isEnabled());
    main->cmdBackCon_Click();
    main->cmdBackCon_Click();
    // Pages cut from the whole chain show the blocked word.
    EXPECT_EQ(shown(), u"W00/W01/W02/W03/W04/W05/W06/W07/W08/W09"_s);
    EXPECT_FALSE(main->cmdBackCon->isEnabled());
    EXPECT_TRUE(main->cmdNextCon->isEnabled());
}

TEST_F(ConnectionPanelTest, EmptyBoxesNoChainAndNoDatabase)
{
    loadChainDatabase();
    main->cmdCommonWord[0]->setCaption(u"Kept"_s);
    main->cmdCommonWord[0]->setEnabled(true);

    // One box empty: nothing at all changes.
    setWords(u"alpha"_s, QString());
    main->cmdViewConnection_Click();
    EXPECT_EQ(main->cmdCommonWord[0]->caption(), u"Kept"_s);
    EXPECT_EQ(main->txtFirstWord->count(), 0);

    // No shared keyword: blank, disabled buttons, no paging, no message.
    const int messages = messagesShown();
    setWords(u"alpha"_s, u"zebra"_s);
    main->cmdViewConnection_Click();
    EXPECT_EQ(shown(), u"/////////"_s);
    EXPECT_FALSE(main->cmdNextCon->isEnabled());
    EXPECT_FALSE(main->cmdBackCon->isEnabled());

    // No database: the same, and nothing that needs one is switched on.
    appState().LoadedDatabasePath.clear();
    main->cmdOpen->setEnabled(false);
    setWords(u"alpha"_s, u"omega"_s);
    main->cmdViewConnection_Click();
    EXPECT_EQ(shown(), u"/////////"_s);
    EXPECT_FALSE(main->cmdOpen->isEnabled());
    EXPECT_EQ(messagesShown(), messages);
}
