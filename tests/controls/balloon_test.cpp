// Balloon tips on controls, the help balloon window and the screen size.
#include "controls/frm_tip.h"
#include "controls/mod_balloon.h"
#include "controls/screen_size.h"
#include "shell/window_registry.h"

#include "button_test_support.h"

#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace qiv;
using namespace qiv::test;

namespace {

// A shown 300×200 window holding one 120×30 button at (20, 20), so that mapToGlobal gives real
// screen positions for the geometry checks.
class BalloonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(300, 200);
        control = new QPushButton(QStringLiteral("Databases"), &window);
        control->setGeometry(20, 20, 120, 30);
        window.show();
        // Waits for the window to be exposed, so that positions on screen are settled before any
        // balloon is placed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Balloons are children of their control, so counting the BalloonTip children counts the
    // balloons it carries.
    int balloonsOf(const QWidget *w) const { return int(w->findChildren<BalloonTip *>().size()); }

    // Sends the ToolTip help event the platform sends when the pointer rests, with the local point
    // and its global position. sendEvent delivers it synchronously.
    void restOn(QWidget *w, QPoint at)
    {
        QHelpEvent event(QEvent::ToolTip, at, w->mapToGlobal(at));
        QCoreApplication::sendEvent(w, &event);
    }

    // Held for the fixture's lifetime so that colour checks can compare with fixedSystemColors().
    FixedSystemColors fixed;
    QWidget window;
    QPushButton *control = nullptr;
};

} // namespace

TEST_F(BalloonTest, ShowingTwiceLeavesOneBalloon)
{
    using namespace modBalloon;
    // Arguments after the text: the style, not centred, a title, and title icon 1.
    ShowBalloonTip(control, QStringLiteral("first"), kBalloonStyle, false, QStringLiteral("Title"), 1);
    const BalloonHandle first = BalloonTipOf(control);
    ASSERT_TRUE(first);
    // BalloonWindow gives the balloon shown last.
    EXPECT_EQ(BalloonWindow(), first);

    // The windows' own order: remove what the control carries, then show.
    RemoveBalloonTip(BalloonTipOf(control));
    ShowBalloonTip(control, QStringLiteral("second"));
    ShowBalloonTip(control, QStringLiteral("third"));
    // A handle reads false once its balloon is gone: "second" replaced first, and "third" replaced
    // "second", leaving one balloon.
    EXPECT_FALSE(first);
    EXPECT_EQ(balloonsOf(control), 1);
    EXPECT_EQ(BalloonTipOf(control)->text(), QStringLiteral("third"));
    EXPECT_EQ(BalloonWindow(), BalloonTipOf(control));

    // A handle whose balloon is gone, or none at all, changes nothing.
    RemoveBalloonTip(first);
    RemoveBalloonTip(BalloonHandle());
    EXPECT_EQ(balloonsOf(control), 1);
    RemoveBalloonTip(BalloonTipOf(control));
    EXPECT_EQ(balloonsOf(control), 0);
    EXPECT_FALSE(BalloonTipOf(control));

    // The balloon goes with its control.
    ShowBalloonTip(control, QStringLiteral("last"));
    const BalloonHandle last = BalloonTipOf(control);
    // Deleting the control deletes its child balloon, and the handle then reads false.
    delete control;
    EXPECT_FALSE(last);
}

TEST_F(BalloonTest, TitleIconAndColours)
{
    using namespace modBalloon;
    ShowBalloonTip(control, QStringLiteral("Pick a database"), kBalloonStyle, false, QStringLiteral("&Open && &Go"), 1);
    const BalloonHandle titled = BalloonTipOf(control);
    // Every ampersand is dropped from the title: "&Open && &Go" becomes "Open" + " " + "" + " " +
    // "Go", so two blanks are left.
    EXPECT_EQ(titled->title(), QStringLiteral("Open  Go"));
    EXPECT_EQ(titled->titleIcon(), 1);
    // With no colours given, the balloon takes the system's info background and info text colours.
    EXPECT_EQ(titled->backColor(), fixedSystemColors().infoBackground);
    EXPECT_EQ(titled->textColor(), fixedSystemColors().infoText);
    const int titledHeight = titled->sizeHint().height();

    ShowBalloonTip(control, QStringLiteral("Pick a database"), kBalloonStyle, false, QString(), 1,
        QStringLiteral("255"), QStringLiteral("2147483663")); // red, and the desktop's button face
    const BalloonHandle plain = BalloonTipOf(control);
    EXPECT_TRUE(plain->title().isEmpty());
    EXPECT_EQ(plain->titleIcon(), 0);
    // Without a title, the balloon's hint is shorter.
    EXPECT_LT(plain->sizeHint().height(), titledHeight);
    EXPECT_EQ(plain->backColor(), QColor(255, 0, 0));
    EXPECT_EQ(plain->textColor(), fixedSystemColors().buttonFace);

    // "red" is not a number, so the background falls back to the info background.
    ShowBalloonTip(control, QStringLiteral("x"), kBalloonStyle, false, QString(), 1, QStringLiteral("red"));
    EXPECT_EQ(BalloonTipOf(control)->backColor(), fixedSystemColors().infoBackground);
}

TEST_F(BalloonTest, ShowsWhileThePointerRests)
{
    modBalloon::ShowBalloonTip(control, QStringLiteral("Pick a database"));
    BalloonTip *tip = modBalloon::BalloonTipOf(control);
    // Showing only attaches the balloon; it stays hidden until the pointer rests on the control.
    EXPECT_FALSE(tip->isVisible());
    restOn(control, QPoint(30, 10));
    EXPECT_TRUE(tip->isVisible());
    // The stem's point sits under the pointer, below it.
    EXPECT_LT(tip->geometry().left(), control->mapToGlobal(QPoint(30, 10)).x());
    EXPECT_GT(tip->geometry().top(), control->mapToGlobal(QPoint(30, 10)).y());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(control, &leave);
    // Leaving the control hides the balloon again.
    EXPECT_FALSE(tip->isVisible());

    // Centred: it points at the middle of the control's lower edge.
    modBalloon::ShowBalloonTip(control, QStringLiteral("Pick a database"), modBalloon::kBalloonStyle, true);
    tip = modBalloon::BalloonTipOf(control);
    restOn(control, QPoint(5, 5));
    // When centred, the top of the balloon sits on the control's lower edge, whatever point the
    // pointer rests on.
    EXPECT_EQ(tip->geometry().top(), control->mapToGlobal(QPoint(0, control->height())).y());
}

TEST(HelpBalloonWindow, LoadShowAndUnload)
{
    // Unloading when no window is loaded still reports success.
    EXPECT_TRUE(windows::unload<frmTip>()); // none loaded: nothing to do

    frmTip *tip = windows::load<frmTip>();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->size(), QSize(312, 127));
    EXPECT_EQ(tip->palette().color(QPalette::Window), QColor(192, 255, 192));
    EXPECT_EQ(tip->lblToolTip->text(), QStringLiteral("Tooltip"));
    EXPECT_EQ(tip->lblTipTitle->geometry(), QRect(16, 8, 273, 25));
    EXPECT_TRUE(tip->lblTipTitle->font().bold());
    // Round corners: the corner pixels are outside, the edges' middles inside.
    EXPECT_FALSE(tip->mask().contains(QPoint(1, 1)));
    EXPECT_FALSE(tip->mask().contains(QPoint(310, 125)));
    EXPECT_TRUE(tip->mask().contains(QPoint(156, 1)));
    EXPECT_TRUE(tip->mask().contains(QPoint(1, 63)));

    tip->lblTip->setText(QStringLiteral("Type a question."));
    tip->show();
    const QPointer<frmTip> shown = tip;
    // unload hides the window and drops it from the registry at once; it is deleted later, when
    // deferred deletes are processed.
    EXPECT_TRUE(windows::unload<frmTip>());
    EXPECT_FALSE(shown->isVisible());
    EXPECT_EQ(windows::find<frmTip>(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(shown);
}

TEST(ScreenSize, PrimaryScreenInPixels)
{
    qint32 width = -1;
    QString height;
    // Width comes back as a number and height as text; the expected 1024×768 is the screen these
    // tests run on.
    modResize::GetScreenResolution(width, height);
    EXPECT_EQ(width, 1024);
    EXPECT_EQ(height, QStringLiteral("768"));
}
