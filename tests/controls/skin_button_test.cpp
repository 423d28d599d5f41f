// The second own button as a widget: mouse, keys, access key, Default and Cancel, focus look, shape.
#include "controls/skin_button.h"

#include "button_test_support.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

using namespace qiv;
using namespace qiv::test;

namespace {

// The host holds a line edit and two buttons. Each button's Click adds the caption it was created
// with to clicks, so the order of entries records which button answered.
class SkinButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.resize(320, 120);
        edit = new QLineEdit(&host);
        edit->setGeometry(10, 60, 100, 22);
        first = add(QStringLiteral("&Yes"), 10);
        second = add(QStringLiteral("&No"), 120);
        host.show();
        host.activateWindow();
        // The focus and key tests only work once the window is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    }

    SkinButton *add(const QString &caption, int x)
    {
        auto *button = new SkinButton(caption, &host);
        button->setGeometry(x, 10, 100, 25);
        // The caption is captured by value, so the entry stays the same after a later setCaption.
        QObject::connect(button, &SkinButton::Click, button, [this, caption] { clicks << caption; });
        return button;
    }

    // Builds and sends the event synchronously. A release reports no buttons held, while a press
    // or move reports the given button as held.
    void mouse(SkinButton *button, QEvent::Type type, Qt::MouseButton which, QPoint at = QPoint(50, 12))
    {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(which);
        QMouseEvent event(type, at, button->mapToGlobal(at), which, held, Qt::NoModifier);
        QCoreApplication::sendEvent(button, &event);
    }

    // This is declared before host, so it is constructed before any button exists and destroyed
    // after all of them.
    FixedSystemColors fixed;
    QWidget host;
    QLineEdit *edit = nullptr;
    SkinButton *first = nullptr;
    SkinButton *second = nullptr;
    QStringList clicks;
};

} // namespace

TEST_F(SkinButtonTest, DefaultsAndNamedProperties)
{
    const SkinButton fresh;
    EXPECT_EQ(fresh.buttonType(), 2);
    EXPECT_EQ(fresh.colorScheme(), 1);
    EXPECT_TRUE(fresh.showFocusRect());
    EXPECT_TRUE(fresh.isEnabled());
    EXPECT_TRUE(fresh.caption().isEmpty());
    EXPECT_EQ(fresh.backColor(), fixedSystemColors().buttonFace);
    EXPECT_EQ(fresh.foreColor(), fixedSystemColors().buttonText);

    // Each named property must be accepted by setProperty, which returns true.
    EXPECT_TRUE(first->setProperty("ButtonType", 5));
    EXPECT_TRUE(first->setProperty("ColorScheme", 2));
    EXPECT_TRUE(first->setProperty("BackColor", QColor(200, 200, 200)));
    EXPECT_TRUE(first->setProperty("Caption", QStringLiteral("&Retry")));
    EXPECT_EQ(first->buttonType(), 5);
    // The access key is the letter after the single ampersand, in lower case.
    EXPECT_EQ(first->accessKey(), QChar(u'r'));
    EXPECT_EQ(first->colors().shadow, QColor(136, 136, 136));
    // The face is drawn 12 levels above the back colour: 200 + 12 = 212, or 0xD4.
    EXPECT_EQ(rgbAt(first->grab().toImage(), 5, 5), 0xD4D4D4u); // 200 + 12
    // An invalid colour falls back to the system button face.
    first->setBackColor(QColor());
    EXPECT_EQ(first->backColor(), fixedSystemColors().buttonFace);
}

TEST_F(SkinButtonTest, MouseButtonsAndWhereTheyAreLetGo)
{
    mouse(first, QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_EQ(first->drawnState(), SkinState::Pressed);
    // (150,12) lies off the 100-pixel-wide button, so the face rises again. (100,25), one pixel
    // past the far edges, still counts as on it.
    mouse(first, QEvent::MouseMove, Qt::LeftButton, QPoint(150, 12));
    EXPECT_EQ(first->drawnState(), SkinState::Normal);
    mouse(first, QEvent::MouseMove, Qt::LeftButton, QPoint(100, 25)); // the far edges still count as on it
    EXPECT_EQ(first->drawnState(), SkinState::Pressed);
    // Letting go off the button gives no click.
    mouse(first, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(150, 12));
    EXPECT_TRUE(clicks.isEmpty());

    QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(50, 12));
    EXPECT_EQ(clicks, QStringList { QStringLiteral("&Yes") });
    EXPECT_EQ(first->drawnState(), SkinState::Normal);

    // A right press leaves the face alone and does not count as the last button.
    clicks.clear();
    mouse(first, QEvent::MouseButtonPress, Qt::RightButton);
    EXPECT_EQ(first->drawnState(), SkinState::Normal);
    mouse(first, QEvent::MouseButtonRelease, Qt::RightButton);
    EXPECT_TRUE(clicks.isEmpty());

    // The middle button presses the face but does not click.
    mouse(first, QEvent::MouseButtonPress, Qt::MiddleButton);
    // The middle press draws the face down, but its release gives no click.
    EXPECT_EQ(first->drawnState(), SkinState::Pressed);
    mouse(first, QEvent::MouseButtonRelease, Qt::MiddleButton);
    EXPECT_EQ(first->drawnState(), SkinState::Normal);
    EXPECT_TRUE(clicks.isEmpty());
    // Keys stand for the left button even after a middle press.
    first->setFocus();
    // Return on the focused button clicks it, even though the middle button was the last one
    // pressed.
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_EQ(clicks, QStringList { QStringLiteral("&Yes") });

    first->setEnabled(false);
    // A disabled button takes no click, so the count stays at one.
    QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(50, 12));
    EXPECT_EQ(clicks.size(), 1);
}

TEST_F(SkinButtonTest, SpaceClicksOnReleaseArrowsMoveTheFocus)
{
    first->setFocus();
    // Space draws the face down on press but clicks only on release.
    QTest::keyPress(first, Qt::Key_Space);
    EXPECT_EQ(first->drawnState(), SkinState::Pressed);
    EXPECT_TRUE(clicks.isEmpty());
    QTest::keyRelease(first, Qt::Key_Space);
    EXPECT_EQ(first->drawnState(), SkinState::Normal);
    EXPECT_EQ(clicks, QStringList { QStringLiteral("&Yes") });

    // Space let go after the focus has moved on leaves no face down and no click.
    QTest::keyPress(first, Qt::Key_Space);
    // Moving the focus raises the face and cancels the pending Space.
    second->setFocus();
    EXPECT_EQ(first->drawnState(), SkinState::Normal);
    QTest::keyRelease(first, Qt::Key_Space);
    EXPECT_EQ(clicks.size(), 1);

    first->setFocus();
    // Right moves the focus to the next button and Up moves it back.
    QTest::keyClick(first, Qt::Key_Right);
    EXPECT_TRUE(second->hasFocus());
    QTest::keyClick(second, Qt::Key_Up);
    EXPECT_TRUE(first->hasFocus());
}

TEST_F(SkinButtonTest, DefaultAnswersEnterCancelAnswersEscape)
{
    first->setDefault(true);
    second->setCancel(true);
    edit->setFocus();
    // Return and keypad Enter from the edit each click the default button, and Escape clicks the
    // Cancel button.
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(clicks, (QStringList { QStringLiteral("&Yes"), QStringLiteral("&Yes"), QStringLiteral("&No") }));

    // Enter on a focused button is that button's; Escape still goes to Cancel.
    clicks.clear();
    second->setFocus();
    QTest::keyClick(second, Qt::Key_Return);
    QTest::keyClick(second, Qt::Key_Escape);
    EXPECT_EQ(clicks, (QStringList { QStringLiteral("&No"), QStringLiteral("&No") }));

    // One default per window; a disabled default answers nothing.
    clicks.clear();
    // Making second the default clears first. Then, with second disabled, neither Return nor
    // Shift+Return clicks anything.
    second->setDefault(true);
    EXPECT_FALSE(first->isDefault());
    second->setEnabled(false);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_TRUE(clicks.isEmpty());
}

TEST_F(SkinButtonTest, DefaultLookFollowsTheFocus)
{
    first->setDefault(true);
    edit->setFocus();
    // While the focus is on a widget that is not a button, the default button shows the default
    // look. Once another button takes the focus, that button shows it instead.
    EXPECT_TRUE(first->displaysAsDefault());
    EXPECT_EQ(rgbAt(first->grab().toImage(), 0, 0), 0x716F64u); // dark outer frame
    second->setFocus();
    EXPECT_FALSE(first->displaysAsDefault());
    EXPECT_TRUE(second->displaysAsDefault());
    EXPECT_EQ(rgbAt(first->grab().toImage(), 0, 0), 0xFFFFFFu);
    // The focused button draws black focus dots at (4,4).
    EXPECT_EQ(rgbAt(second->grab().toImage(), 4, 4), 0x000000u); // focus dots
}

TEST_F(SkinButtonTest, AccessKeyClicks)
{
    edit->setFocus();
    // Alt+N clicks the button whose caption marks N. After the new caption, the doubled ampersand
    // is a literal ampersand and marks no key, so Alt+N does nothing.
    QTest::keyClick(edit, Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(clicks, QStringList { QStringLiteral("&No") });
    second->setCaption(QStringLiteral("Save && Exit"));
    QTest::keyClick(edit, Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(clicks.size(), 1);
}

TEST_F(SkinButtonTest, WindowShapeFollowsTheLook)
{
    // The default button type uses no mask. Type 3 cuts the corners, resizing recomputes the mask
    // at the new size, and type 7 removes it again.
    EXPECT_TRUE(first->mask().isEmpty());
    first->setButtonType(3);
    EXPECT_FALSE(first->mask().contains(QPoint(1, 0)));
    EXPECT_TRUE(first->mask().contains(QPoint(2, 0)));
    first->resize(80, 30);
    EXPECT_FALSE(first->mask().contains(QPoint(79, 28)));
    EXPECT_TRUE(first->mask().contains(QPoint(78, 28)));
    first->setButtonType(7);
    EXPECT_TRUE(first->mask().isEmpty());
}
