// The system's message box: its button sets, answers, keys, time-out, other windows and nested calls.
#include "shell/frm_msgbox.h"
#include "shell/message.h"
#include "shell/message_pictures.h"

#include "controls/twips.h"
#include "database/add_journal_check.h"
#include "database/app_state.h"
#include "database/opened_database.h"
#include "platform/services.h"
#include "platform/text_file.h"
#include "platform/user_notifier.h"
#include "shell/message_notifier.h"
#include "shell/program_log.h"
#include "support/message_answers.h"
#include "support/temp_home.h"
#include "support/test_database.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <QTextCursor>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace qiv;
using qiv::test::answerNextMessage;
using qiv::test::lastMessage;
using qiv::test::onNextMessage;

namespace {

struct MessageBoxTest : ::testing::Test {
    void SetUp() override { appState() = AppState {}; }
    void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

struct StyleCase {
    int style;
    QStringList buttons;
    QString defaultButton;
    // What Escape and the close box answer.
    int closeAnswer;
};

TEST_F(MessageBoxTest, EachStyleShowsItsButtonsAndDefaultAndClosesWithItsEscapeAnswer)
{
    const QList<StyleCase> cases = {
        { 0, { u"OK"_s }, u"OK"_s, 1 },
        { 1, { u"Ignore"_s, u"Abort"_s, u"Retry"_s }, {}, 6 },
        { 2, { u"Help"_s }, {}, 5 },
        { 3, { u"OK"_s, u"Cancel"_s }, {}, 0 },
        { 4, { u"OK"_s }, u"OK"_s, 1 },
        { 5, { u"Retry"_s, u"Cancel"_s }, {}, 0 },
        { 6, { u"Yes"_s, u"No"_s }, {}, 4 },
        { 7, { u"Yes"_s, u"No"_s, u"Cancel"_s }, {}, 0 },
        { 8, {}, {}, -1 },
        { 9, {}, {}, -1 },
        { 14, { u"OK"_s }, u"OK"_s, 1 },
        { 26, { u"Yes"_s, u"No"_s }, u"No"_s, 4 },
        { 17, { u"Yes"_s, u"No"_s, u"Cancel"_s }, u"No"_s, 0 },
        { 47, { u"Yes"_s, u"No"_s, u"Cancel"_s }, u"Yes"_s, 0 },
        // The default flag on a button the set does not show answers nothing.
        { 37, { u"Yes"_s, u"No"_s, u"Cancel"_s }, {}, 0 },
        { 10, {}, {}, -1 },
        { 20, {}, {}, -1 },
        { 30, {}, {}, -1 },
        { 40, {}, {}, -1 },
        { 19, {}, {}, -1 },
    };
    for (const StyleCase &c : cases) {
        SCOPED_TRACE(c.style);
        // No answer queued: the test guard closes the box by its title bar.
        EXPECT_EQ(Message::ShowMessage(u"text"_s, c.style), c.closeAnswer);
        EXPECT_EQ(lastMessage().Buttons, c.buttons);
        EXPECT_EQ(lastMessage().DefaultButton, c.defaultButton);
        EXPECT_EQ(appState().MessageAnswer, c.closeAnswer);
    }
}

TEST_F(MessageBoxTest, StyleZeroAndAnEmptyCaptionAreWrittenBack)
{
    Message::MessageArgs args;
    args.Text = u"Line one\nline two"_s;
    args.Style = 0;
    args.Heading = u"Database"_s;
    args.Subheading = u"No Database Loaded"_s;
    answerNextMessage(u"OK"_s);
    EXPECT_EQ(Message::ShowMessage(args), 1);
    EXPECT_EQ(args.Style, 4);
    EXPECT_EQ(args.Caption, QGuiApplication::applicationDisplayName());
    EXPECT_FALSE(args.Caption.isEmpty());
    EXPECT_EQ(lastMessage().Caption, args.Caption);
    EXPECT_EQ(lastMessage().Text, args.Text);
    EXPECT_EQ(lastMessage().Heading, u"Database"_s);
    EXPECT_EQ(lastMessage().Subheading, u"No Database Loaded"_s);
    EXPECT_FALSE(lastMessage().ScrollBox);

    // A given caption and style stay as they were; nothing is left of the last box.
    Message::MessageArgs next { u"long"_s, 6, 2, u"Title"_s };
    next.UseScrollBox = 1;
    answerNextMessage(u"Yes"_s);
    EXPECT_EQ(Message::ShowMessage(next), 3);
    EXPECT_EQ(next.Style, 6);
    EXPECT_EQ(next.Caption, u"Title"_s);
    EXPECT_EQ(lastMessage().Heading, QString());
    EXPECT_TRUE(lastMessage().ScrollBox);
    EXPECT_EQ(lastMessage().Icon, 2);
}

TEST_F(MessageBoxTest, TheAnswerComesFromTheCaptionOfThePressedButton)
{
    struct Case {
        int style;
        QString caption;
        int answer;
    };
    const QList<Case> cases = {
        { 3, u"Cancel"_s, 0 },
        { 4, u"OK"_s, 1 },
        { 5, u"Retry"_s, 2 },
        { 6, u"Yes"_s, 3 },
        { 7, u"Yes"_s, 3 },
        { 7, u"No"_s, 4 },
        { 6, u"No"_s, 4 },
        { 2, u"Help"_s, 5 },
        { 1, u"Abort"_s, 6 },
        { 1, u"Ignore"_s, 7 },
        { 1, u"Retry"_s, 2 },
        { 27, u"Cancel"_s, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.style);
        SCOPED_TRACE(c.caption.toStdString());
        answerNextMessage(c.caption);
        EXPECT_EQ(Message::ShowMessage(u"?"_s, c.style, 4), c.answer);
        EXPECT_EQ(appState().MessageAnswer, c.answer);
    }
}

TEST_F(MessageBoxTest, KeysAnswerAsTheFlagsAndTheFocusSay)
{
    struct Case {
        int style;
        Qt::Key key;
        int answer;
    };
    const QList<Case> cases = {
        { 7, Qt::Key_Escape, 0 }, // Cancel, never Yes
        { 6, Qt::Key_Escape, 4 },
        { 4, Qt::Key_Escape, 1 },
        { 4, Qt::Key_Return, 1 },
        { 26, Qt::Key_Return, 4 },
        { 16, Qt::Key_Enter, 3 },
        { 47, Qt::Key_Return, 3 },
        // Without a default flag the focus starts on the first button in tab order.
        { 7, Qt::Key_Return, 0 },
        { 6, Qt::Key_Return, 4 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.style);
        onNextMessage([key = c.key](frmMSGBOX &box) { QTest::keyClick(&box, key); });
        EXPECT_EQ(Message::ShowMessage(u"?"_s, c.style), c.answer);
    }
    // The title bar's close box answers what Escape answers.
    onNextMessage([](frmMSGBOX &box) { box.close(); });
    EXPECT_EQ(Message::ShowMessage(u"?"_s, 7), 0);
}

// A short text keeps the designed box. A longer one grows the text area,
// and the box with it, until its last line shows; one taller than the
// screen scrolls in a box that fits on the screen. The box asked with a
// scroll bar grows alike.
TEST_F(MessageBoxTest, TheBoxShowsItsWholeTextAsFarAsTheScreenAllows)
{
    struct Case {
        const char *what;
        int lines;
        int scrollBox;
        bool grows;
        bool scrolls;
    };
    const Case cases[] = {
        { "a short text", 2, 0, false, false },
        { "a longer text", 12, 0, true, false },
        { "a text taller than the screen", 200, 0, true, true },
        { "a short text with a scroll bar", 2, 1, false, true },
        { "a longer text with a scroll bar", 12, 1, true, true },
        { "a text taller than the screen with a scroll bar", 200, 1, true, true },
    };
    const QSize designed = twipsToPixelsSize(5580, 3435);
    for (const Case &c : cases) {
        QStringList lines;
        for (int i = 1; i <= c.lines; ++i)
            lines.append(u"Line %1"_s.arg(i));
        QSize size;
        bool lastLineShown = false, onScreen = false, scrolls = false;
        onNextMessage([&](frmMSGBOX &box) {
            size = box.size();
            scrolls = box.lblMessage->isHidden();
            QPlainTextEdit *text = scrolls ? box.lblscrollbars : box.lblMessage;
            QTextCursor end(text->document());
            end.movePosition(QTextCursor::End);
            lastLineShown = text->viewport()->rect().contains(text->cursorRect(end));
            onScreen = box.screen()->availableGeometry().contains(box.frameGeometry());
            QTest::mouseClick(box.Command1[0], Qt::LeftButton);
        });
        EXPECT_EQ(Message::ShowMessage(lines.join(u"\r\n"_s), 4, 0, QString(), 0, c.scrollBox), 1) << c.what;
        EXPECT_EQ(size.width(), designed.width()) << c.what;
        EXPECT_EQ(size.height() > designed.height(), c.grows) << c.what;
        EXPECT_EQ(scrolls, c.scrolls) << c.what;
        EXPECT_EQ(lastLineShown, c.lines < 200) << c.what;
        EXPECT_TRUE(onScreen) << c.what;
        EXPECT_EQ(lastMessage().ScrollBox, c.scrolls) << c.what;
    }
}

TEST_F(MessageBoxTest, TheTimeOutAnswersMinusOne)
{
    test::leaveNextMessageOpen();
    EXPECT_EQ(Message::ShowMessage(u"gone soon"_s, 4, 0, {}, 0, 0, {}, {}, 30), -1);
    EXPECT_EQ(appState().MessageAnswer, -1);
    // A box without buttons ends by its time-out.
    test::leaveNextMessageOpen();
    EXPECT_EQ(Message::ShowMessage(u"working"_s, 8, 0, {}, 0, 0, {}, {}, 30), -1);
    // A button pressed first wins, and the time-out answers nothing later.
    answerNextMessage(u"OK"_s);
    EXPECT_EQ(Message::ShowMessage(u"quick"_s, 4, 0, {}, 0, 0, {}, {}, 30), 1);
    QTest::qWait(60);
    EXPECT_EQ(appState().MessageAnswer, 1);
}

TEST_F(MessageBoxTest, OnlyOneDisablesTheOtherWindowsAndEachGetsItsOwnStateBack)
{
    QWidget enabled;
    enabled.setObjectName(u"enabled"_s);
    QWidget disabled;
    disabled.setEnabled(false);
    QWidget hidden;
    enabled.show();
    disabled.show();

    for (int disableOthers : { 1, -1, 0 }) {
        SCOPED_TRACE(disableOthers);
        bool enabledDuring = true;
        bool hiddenDuring = true;
        bool boxEnabled = false;
        onNextMessage([&](frmMSGBOX &box) {
            enabledDuring = enabled.isEnabled();
            hiddenDuring = hidden.isEnabled();
            boxEnabled = box.isEnabled();
            QTest::mouseClick(box.Command1[0], Qt::LeftButton);
        });
        EXPECT_EQ(Message::ShowMessage(u"?"_s, 4, 0, {}, disableOthers), 1);
        EXPECT_EQ(enabledDuring, disableOthers != 1);
        EXPECT_EQ(hiddenDuring, disableOthers != 1);
        EXPECT_TRUE(boxEnabled);
        EXPECT_TRUE(enabled.isEnabled());
        EXPECT_TRUE(hidden.isEnabled());
        EXPECT_FALSE(disabled.isEnabled());
    }
}

TEST_F(MessageBoxTest, NestedBoxesEachReturnTheirOwnAnswer)
{
    QWidget other;
    other.show();
    int inner = 99;
    bool outerDisabledByInner = false;
    QPointer<frmMSGBOX> outerBox;
    onNextMessage([&](frmMSGBOX &outer) {
        outerBox = &outer;
        inner = Message::ShowMessage(u"inner"_s, 6, 0, {}, 1);
    });
    // The outer box is answered while the inner one still waits.
    onNextMessage([&](frmMSGBOX &innerBox) {
        outerDisabledByInner = outerBox && !outerBox->isEnabled();
        outerBox->Command1_Click(0);
        QTest::mouseClick(innerBox.Command1[1], Qt::LeftButton);
    });
    EXPECT_EQ(Message::ShowMessage(u"outer"_s, 6, 0, {}, 1), 3);
    EXPECT_EQ(inner, 4);
    EXPECT_TRUE(outerDisabledByInner);
    EXPECT_TRUE(other.isEnabled());
    EXPECT_EQ(appState().MessageAnswer, 3);
}

TEST_F(MessageBoxTest, ThePlaceInTwipsMovesOnlyTheGivenEdge)
{
    QPoint centred;
    QPoint moved;
    onNextMessage([&](frmMSGBOX &box) {
        centred = box.pos();
        box.close();
    });
    Message::ShowMessage(u"?"_s);
    onNextMessage([&](frmMSGBOX &box) {
        moved = box.pos();
        box.close();
    });
    Message::ShowMessage(u"?"_s, 4, 0, {}, 0, 0, {}, {}, 0, 0, 1500, -1);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_NEAR(centred.x() + 186, screen.center().x(), 2);
    EXPECT_EQ(moved, QPoint(100, centred.y()));
}

// The box is where it belongs when it first shows: a window manager frames
// a window where it was mapped, and a box placed only after it was shown
// appears at the screen's corner, over the main window's title bar, and
// then jumps to the middle.
TEST_F(MessageBoxTest, TheBoxIsInItsPlaceWhenItFirstShows)
{
    struct FirstShow : QObject {
        QPoint at { -1, -1 };
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Show && qobject_cast<frmMSGBOX *>(watched) && at == QPoint(-1, -1))
                at = static_cast<QWidget *>(watched)->pos();
            return false;
        }
    } firstShow;
    qApp->installEventFilter(&firstShow);
    QPoint placed;
    onNextMessage([&](frmMSGBOX &box) {
        placed = box.pos();
        box.close();
    });
    Message::ShowMessage(u"?"_s);
    qApp->removeEventFilter(&firstShow);
    // Once framed it moves by the frame's own width and title bar at most.
    EXPECT_LE((firstShow.at - placed).manhattanLength(), 40) << firstShow.at.x() << ", " << firstShow.at.y();
}

TEST_F(MessageBoxTest, HebrewReadsRightToLeftWhenTheMainWindowChecksIt)
{
    QWidget main;
    main.setObjectName(u"frmMain"_s);
    auto *hebrew = new QAction(&main);
    hebrew->setObjectName(u"itmHebrew"_s);
    hebrew->setCheckable(true);
    for (bool checked : { false, true }) {
        hebrew->setChecked(checked);
        Qt::LayoutDirection direction {};
        onNextMessage([&](frmMSGBOX &box) {
            direction = box.lblscrollbars->layoutDirection();
            box.close();
        });
        Message::ShowMessage(u"שלום עולם"_s, 4, 0, {}, 0, 1);
        EXPECT_EQ(direction, checked ? Qt::RightToLeft : Qt::LeftToRight);
    }
}

TEST(MessagePictures, EveryPictureIsOurOwnAndDistinct)
{
    EXPECT_EQ(Message::messagePicture(0).size(), QSize(53, 43));
    QList<QImage> seen;
    for (int icon = 0; icon <= 12; ++icon) {
        const QImage image = Message::messagePicture(icon).toImage();
        EXPECT_EQ(image.size(), icon == 0 ? QSize(53, 43) : QSize(32, 32)) << icon;
        EXPECT_FALSE(seen.contains(image)) << icon;
        seen.append(image);
    }
    // An icon outside the range shows the default picture.
    EXPECT_EQ(Message::messagePicture(13).toImage(), seen.front());
    EXPECT_EQ(Message::messagePicture(-2).toImage(), seen.front());
}

// Pictures to look at: the box in every style, with every icon.
TEST_F(MessageBoxTest, ScreenshotsOfEveryStyle)
{
    const QString folder = QStringLiteral(QIV_ARTIFACT_DIR) + u"/message_box"_s;
    QDir().mkpath(folder);
    QImage sheet(13 * 70, 60, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    for (int icon = 0; icon <= 12; ++icon)
        painter.drawPixmap(icon * 70 + 4, 8, Message::messagePicture(icon));
    painter.end();
    EXPECT_TRUE(sheet.save(folder + u"/pictures.png"_s));
    for (int style = 1; style <= 8; ++style) {
        for (int icon : { 0, style + 4 > 12 ? 12 : style + 4, style }) {
            onNextMessage([&](frmMSGBOX &box) {
                QApplication::processEvents();
                EXPECT_TRUE(box.grab().save(u"%1/style%2_icon%3.png"_s.arg(folder).arg(style).arg(icon)));
                box.close();
            });
            Message::ShowMessage(u"The message of a box of style %1.\nA second line."_s.arg(style), style, icon, {}, 0,
                style == 8 ? 1 : 0, u"Heading"_s, u"The subheading"_s, 0, style % 2);
        }
    }
}

} // namespace

// What the core tells the user (here a reader that sets aside an add
// journal of another database's history) reaches the program's log and a
// message box of its own, shown once the reader's work is done, never in
// the middle of it.
TEST_F(MessageBoxTest, TheProgramsNotifierLogsANoticeAndShowsItOnceTheWorkIsDone)
{
    test::TempHome home;
    test::TestDatabase contents;
    contents.documents = { { .path = u"/a"_s, .keywords = { { u"river"_s } } } };
    const QString db = test::writeDatabase(home.path(), u"Law"_s, contents);
    home.writeFile(u"Law/.Law.add"_s, dbfiles::journalHeader(dbfiles::AddStates::drawn({ { 12345, 0, 1 }, {} }), {}));
    services::Scoped<UserNotifier> notifier(makeMessageNotifier());
    const int shownBefore = test::messagesShown();
    {
        const OpenedDatabase opened(db);
        ASSERT_TRUE(opened) << opened.status().message().toStdString();
        EXPECT_EQ(test::messagesShown(), shownBefore) << "no box while the reader works";
    }
    answerNextMessage(u"OK"_s);
    QTRY_COMPARE(test::messagesShown(), shownBefore + 1);
    EXPECT_TRUE(lastMessage().Text.contains(u"set-aside"_s)) << lastMessage().Text.toStdString();
    EXPECT_TRUE(lastMessage().Text.contains(home.path() + u"/Law/.Law.add"_s)) << lastMessage().Text.toStdString();
    const QStringList log = textfile::readSystemLines(programlog::logPath()).value_or(QStringList {});
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.back().contains(u"set-aside"_s)) << log.back().toStdString();
}
