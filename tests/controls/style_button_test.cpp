// The own push button as a widget: its events, states, properties and painting.
#include "controls/button_looks.h"
#include "controls/button_regions.h"
#include "controls/style_button.h"

#include "button_test_support.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

using namespace qiv;
using namespace qiv::test;

namespace {

class StyleButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.resize(300, 120);
        // The button is a child of host, so it goes with host at the end of each test; its 100 by
        // 25 size matches skinned_look_test, so the centre colours probed there recur here.
        button = new StyleButton(&host);
        button->setGeometry(10, 10, 100, 25);
        // The caption is cleared so that the probed pixels show the face alone.
        button->setCaption(QString());
        host.show();
        // Painting and grab() are only checked once the window is exposed; the assertion stops the
        // test otherwise.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        // Showing the window may give the button focus; clearing it gives each test an unfocused
        // start, which the focus steps of later tests rely on.
        button->clearFocus();
        // The signals are connected after show and clearFocus, so events records only what the
        // test body does, in order.
        QObject::connect(button, &StyleButton::Click, button, [this] { events << QStringLiteral("click"); });
        QObject::connect(button, &StyleButton::MouseEnter, button, [this] { events << QStringLiteral("enter"); });
        QObject::connect(button, &StyleButton::MouseLeave, button, [this] { events << QStringLiteral("leave"); });
    }

    void enter()
    {
        // Local (5, 5) lies inside the button; the window and screen points (15, 15) add its (10,
        // 10) offset in host.
        QEnterEvent event(QPointF(5, 5), QPointF(15, 15), QPointF(15, 15));
        QCoreApplication::sendEvent(button, &event);
    }
    void leave()
    {
        QEvent event(QEvent::Leave);
        QCoreApplication::sendEvent(button, &event);
    }
    void mouse(QEvent::Type type)
    {
        // A release carries no buttons still held, as a real one does; the other event types hold
        // the left button.
        QMouseEvent event(type, QPointF(50, 12), QPointF(60, 22), QPointF(60, 22), Qt::LeftButton,
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(button, &event);
    }
    void key(QEvent::Type type, bool autoRepeat = false)
    {
        // The autoRepeat flag marks the event as one a held-down key repeats.
        QKeyEvent event(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), autoRepeat);
        QCoreApplication::sendEvent(button, &event);
    }
    // grab() paints the button afresh at each call, so every probe shows the state at that moment.
    unsigned pixel(int x, int y) { return rgbAt(button->grab().toImage(), x, y); }

    // Declared first, so it is built before host and the button and destroyed after them.
    FixedSystemColors fixed;
    QWidget host;
    StyleButton *button = nullptr;
    QStringList events;
};

// Office (Style 4) tells the states apart at one pixel away from the caption.
constexpr unsigned kOfficeNormal = 0xEEEBDC;
constexpr unsigned kOfficeHot = 0xBFD0ED;
constexpr unsigned kOfficePressed = 0x98B4E2;

} // namespace

TEST_F(StyleButtonTest, DefaultsAndNamedProperties)
{
    // A fresh unparented button shows the defaults, apart from the fixture's button whose caption
    // SetUp cleared.
    const StyleButton fresh;
    EXPECT_EQ(fresh.buttonStyle(), 3);
    EXPECT_EQ(fresh.caption(), QStringLiteral("StyleButton"));
    EXPECT_EQ(fresh.iconAlign(), 1);
    EXPECT_EQ(fresh.iconSize(), 16);
    EXPECT_EQ(fresh.captionAlign(), 2);
    EXPECT_EQ(fresh.nonThemeStyle(), 5);
    EXPECT_TRUE(fresh.isEnabled());
    EXPECT_FALSE(fresh.showFocus());
    EXPECT_FALSE(fresh.useCustomColors());
    EXPECT_EQ(fresh.buttonType(), 0);
    EXPECT_FALSE(fresh.value());
    EXPECT_EQ(fresh.toolTipType(), 1);
    EXPECT_EQ(fresh.toolTipIcon(), 0);
    EXPECT_EQ(fresh.version(), QStringLiteral("3.0"));
    // The colours follow the desktop until set, and again once reset.
    EXPECT_EQ(fresh.backColor(), hex(0xECE9D8));
    EXPECT_EQ(fresh.highlightColor(), hex(0x316AC5));
    EXPECT_EQ(fresh.fontColor(), hex(0x000000));
    EXPECT_EQ(fresh.fontHighlightColor(), hex(0x000000));
    EXPECT_EQ(fresh.toolTipBackColor(), hex(0xFFFFE1));
    EXPECT_EQ(fresh.toolTipForeColor(), hex(0x000001));
    // An explicit colour replaces the desktop one, and an invalid QColor makes it follow the
    // desktop again.
    button->setBackColor(hex(0x102030));
    EXPECT_EQ(button->backColor(), hex(0x102030));
    button->setBackColor(QColor());
    EXPECT_EQ(button->backColor(), hex(0xECE9D8));

    // Windows may set the properties by their names.
    const struct {
        const char *name;
        QVariant value;
    } named[] = {
        { "Style", 9 },
        { "Caption", QStringLiteral("&OK") },
        { "IconAlign", 3 },
        { "IconSize", 24 },
        { "CaptionAlign", 4 },
        { "NonThemeStyle", 7 },
        { "ShowFocus", true },
        { "UseCustomColors", true },
        { "BackColor", hex(0x123456) },
        { "ToolTipTitle", QStringLiteral("Title") },
        { "ButtonType", 1 },
        { "Value", true },
        { "ToolTip", QStringLiteral("Tip") },
        { "ToolTipBackColor", hex(0x654321) },
    };
    // QObject::setProperty returns true only for properties declared to the meta-object, so each
    // name must be declared, and reading it back must give the value written.
    for (const auto &p : named) {
        EXPECT_TRUE(button->setProperty(p.name, p.value)) << p.name;
        EXPECT_EQ(button->property(p.name), p.value) << p.name;
    }
    // Enabled is written by name too and reaches isEnabled, while Version is only read.
    EXPECT_TRUE(button->setProperty("Enabled", false));
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->property("Version").toString(), QStringLiteral("3.0"));
    // The ToolTip property is what the widget's toolTip() returns.
    EXPECT_EQ(button->toolTip(), QStringLiteral("Tip"));
}

TEST_F(StyleButtonTest, NeverSmallerThanThreeHundredTwips)
{
    // The floor is 20 pixels each way, 300 twips at 15 twips per pixel; a size below it in one
    // dimension leaves the other as asked.
    button->resize(10, 50);
    EXPECT_EQ(button->size(), QSize(20, 50));
    button->resize(60, 3);
    EXPECT_EQ(button->size(), QSize(60, 20));
    EXPECT_GE(button->sizeHint().width(), 20);
    // The size hint grows with the caption, past the width of its first two words.
    button->setCaption(QStringLiteral("A much longer caption"));
    EXPECT_GT(button->sizeHint().width(), QFontMetrics(button->font()).horizontalAdvance(QStringLiteral("A much")));
}

TEST_F(StyleButtonTest, LeftClickClicksOthersDoNot)
{
    button->setStyle(4);
    // A full left click over the button emits one click and leaves it hot, since the pointer is
    // still over it.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(50, 12));
    EXPECT_EQ(events, QStringList { QStringLiteral("click") });
    EXPECT_EQ(button->visualState(), ButtonState::Hot);
    EXPECT_EQ(pixel(3, 3), kOfficeHot);

    events.clear();
    // Right and middle clicks emit nothing.
    QTest::mouseClick(button, Qt::RightButton, {}, QPoint(50, 12));
    QTest::mouseClick(button, Qt::MiddleButton, {}, QPoint(50, 12));
    EXPECT_TRUE(events.isEmpty());

    // Pressed, then let go away from the button: no click, no pressed look left.
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(50, 12));
    EXPECT_EQ(pixel(3, 3), kOfficePressed);
    // (150, 12) lies beyond the button's 100-pixel width.
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(150, 12));
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(button->visualState(), ButtonState::Normal);

    // The second press of a double click presses again, and its release clicks again.
    mouse(QEvent::MouseButtonPress);
    mouse(QEvent::MouseButtonRelease);
    // The double-click event stands for the second press and sets Pressed; the release that
    // follows gives the second click.
    mouse(QEvent::MouseButtonDblClick);
    EXPECT_EQ(button->visualState(), ButtonState::Pressed);
    mouse(QEvent::MouseButtonRelease);
    EXPECT_EQ(events, (QStringList { QStringLiteral("click"), QStringLiteral("click") }));
}

TEST_F(StyleButtonTest, CheckButtonStaysPressedWhileChecked)
{
    button->setStyle(4);
    // Type 1 toggles value on each left click and keeps the pressed face while value is true.
    button->setButtonType(1);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(50, 12));
    EXPECT_TRUE(button->value());
    EXPECT_EQ(pixel(3, 3), kOfficePressed);
    enter(); // over it, still pressed
    // While checked, visualState follows the pointer but the drawn face stays pressed.
    EXPECT_EQ(button->visualState(), ButtonState::Hot);
    EXPECT_EQ(pixel(3, 3), kOfficePressed);

    // A right click leaves value as it is.
    QTest::mouseClick(button, Qt::RightButton, {}, QPoint(50, 12));
    EXPECT_TRUE(button->value());

    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(50, 12));
    EXPECT_FALSE(button->value());
    EXPECT_EQ(pixel(3, 3), kOfficeHot);
    // Both toggling clicks emit click.
    EXPECT_EQ(events.count(QStringLiteral("click")), 2);

    // Unchecked by a window, it no longer looks pressed.
    button->setValue(true);
    // Checked from code the face looks pressed, and unchecked from code it shows the hot face
    // again.
    EXPECT_EQ(pixel(3, 3), kOfficePressed);
    button->setValue(false);
    EXPECT_EQ(pixel(3, 3), kOfficeHot);
}

TEST_F(StyleButtonTest, SpaceKeyClicksOnce)
{
    button->setStyle(4);
    button->setButtonType(1);
    // The press itself clicks and toggles value.
    key(QEvent::KeyPress);
    EXPECT_EQ(events, QStringList { QStringLiteral("click") });
    EXPECT_TRUE(button->value());
    // A release and a press marked as repeats, as a held key sends, add no click; the final real
    // release leaves the button hot.
    key(QEvent::KeyRelease, true); // held down: the repeats do not click
    key(QEvent::KeyPress, true);
    key(QEvent::KeyRelease);
    EXPECT_EQ(events.size(), 1);
    EXPECT_EQ(button->visualState(), ButtonState::Hot);

    // keyClick sends press and release, so the value toggles back.
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(events.size(), 2);
    EXPECT_FALSE(button->value());
    EXPECT_EQ(pixel(3, 3), kOfficeHot); // unchecked by the key: not left pressed

    button->setFocus();
    key(QEvent::KeyPress);
    // Losing focus with the key still down resets the state to normal; the click came at the
    // press, making three.
    button->clearFocus(); // the release will never come
    EXPECT_EQ(button->visualState(), ButtonState::Normal);
    EXPECT_EQ(events.size(), 3);

    // Return and A emit nothing.
    QTest::keyClick(button, Qt::Key_Return);
    QTest::keyClick(button, Qt::Key_A);
    EXPECT_EQ(events.size(), 3);
}

TEST_F(StyleButtonTest, DisabledButtonIgnoresClicksAndDrawsDisabled)
{
    // The two custom colours are far apart, so the probe at the centre tells the disabled face
    // from the resting one.
    button->setStyle(0);
    button->setUseCustomColors(true);
    button->setBackColor(hex(0x808080));
    button->setHighlightColor(hex(0x00FF00));
    enter();
    // Disabling drops the hot state the enter gave.
    button->setEnabled(false);
    EXPECT_EQ(button->visualState(), ButtonState::Normal);
    // Neither the mouse nor space gives a click while disabled, so only the earlier enter is
    // recorded.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(50, 12));
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(events, QStringList { QStringLiteral("enter") });
    // Raised, disabled and custom: every state but normal takes HighlightColor.
    EXPECT_EQ(pixel(50, 12), 0x00FF00u);

    button->setEnabled(true);
    // Enabled again, the resting face shows BackColor, and a click counts once more.
    EXPECT_EQ(pixel(50, 12), 0x808080u);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(50, 12));
    EXPECT_EQ(events.count(QStringLiteral("click")), 1);
}

TEST_F(StyleButtonTest, PointerEntersAndLeavesOnce)
{
    button->setStyle(4);
    enter();
    // A second enter while already over the button, and a second leave after it left, add no
    // events.
    enter();
    EXPECT_EQ(button->visualState(), ButtonState::Hot);
    EXPECT_EQ(pixel(3, 3), kOfficeHot);
    leave();
    leave();
    EXPECT_EQ(button->visualState(), ButtonState::Normal);
    EXPECT_EQ(pixel(3, 3), kOfficeNormal);
    EXPECT_EQ(events, (QStringList { QStringLiteral("enter"), QStringLiteral("leave") }));

    // Pressed inside, then out: normal again, one more pair of events.
    enter();
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(50, 12));
    EXPECT_EQ(button->visualState(), ButtonState::Pressed);
    // Leaving while pressed drops straight to normal and still reports the leave, making enter,
    // leave, enter, leave.
    leave();
    EXPECT_EQ(button->visualState(), ButtonState::Normal);
    EXPECT_EQ(events.size(), 4);
}

TEST_F(StyleButtonTest, FocusTurnsTheSkinnedFaceHot)
{
    // These are the normal and hot centres of skinned_look_test, so focus alone switches the Style
    // 10 face to hot.
    button->setStyle(10);
    EXPECT_EQ(pixel(50, 12), 0xE8E7EAu);
    button->setFocus();
    EXPECT_EQ(pixel(50, 12), 0x6AA6E2u);
    button->clearFocus();
    EXPECT_EQ(pixel(50, 12), 0xE8E7EAu);
}

TEST_F(StyleButtonTest, ShapedStylesMaskTheWindow)
{
    button->setStyle(10);
    // The mask is rebuilt on each resize and each style change, and a style without a shape clears
    // it.
    EXPECT_EQ(button->mask(), CreateRoundRegion(100, 25));
    button->resize(120, 30);
    EXPECT_EQ(button->mask(), CreateRoundRegion(120, 30));
    button->setStyle(8);
    EXPECT_EQ(button->mask(), CreateShapeRegion2(120, 30));
    button->setStyle(5);
    EXPECT_EQ(button->mask(), CreateShapeRegion1(120, 30));
    button->setStyle(3);
    EXPECT_TRUE(button->mask().isEmpty());
}

TEST_F(StyleButtonTest, ThemedFaceFromTheDesktopStyle)
{
    button->setStyle(6);
    const QImage unfocused = button->grab().toImage();
    EXPECT_NE(rgbAt(unfocused, 50, 12), 0xECE9D8u); // not the plain fallback face
    button->setFocus();
    const QImage asDefault = button->grab().toImage();
    EXPECT_NE(asDefault, unfocused); // a focused resting button is drawn as the default button
    // With visual styles available the themed style is kept, unlike the fallback in the next test.
    EXPECT_EQ(button->buttonStyle(), 6);
}

TEST_F(StyleButtonTest, ThemedFaceFallsBackWithoutVisualStyles)
{
    // The destructor turns visual styles back on however the test ends, including an early return
    // from a failed assertion.
    struct Restore {
        ~Restore() { setVisualStylesAvailable(true); }
    } restore;
    setVisualStylesAvailable(false);
    button->setStyle(6);
    // The first paint without visual styles draws the plain ECE9D8 face over the whole button,
    // corners included, and buttonStyle becomes the fallback 5.
    const QImage first = button->grab().toImage();
    for (const auto &[x, y] : { std::pair { 0, 0 }, { 50, 0 }, { 50, 12 }, { 99, 24 } })
        EXPECT_EQ(rgbAt(first, x, y), 0xECE9D8u) << x << "," << y;
    EXPECT_EQ(button->buttonStyle(), 5);
    // Pending events are processed before the mask and the framed face are checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(button->mask(), CreateShapeRegion1(100, 25));
    EXPECT_EQ(pixel(50, 0), 0x003C74u); // the framed face from now on

    // A fallback that is itself themed draws the plain face and stays put.
    button->setNonThemeStyle(6);
    // When the fallback is itself themed, the plain face is drawn and buttonStyle stays 6 even
    // after pending events run.
    button->setStyle(6);
    EXPECT_EQ(pixel(50, 12), 0xECE9D8u);
    QCoreApplication::processEvents();
    EXPECT_EQ(button->buttonStyle(), 6);
}

TEST_F(StyleButtonTest, ColoursAreReadAtEveryPaint)
{
    button->setStyle(3);
    EXPECT_EQ(pixel(10, 10), 0xECE9D8u);
    SystemColors changed = fixedSystemColors();
    changed.buttonFace = hex(0x405060);
    SystemColors::setOverride(changed);
    // No call on the button comes between the override and the grab, so the new face shows the
    // colours are fetched while painting.
    EXPECT_EQ(pixel(10, 10), 0x405060u);
}

TEST_F(StyleButtonTest, ToolTipShowsTitleAndText)
{
    button->setToolTip(QStringLiteral("Open an existing database"));
    button->setToolTipTitle(QStringLiteral("Open <Existing> Database"));
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), button->mapToGlobal(QPoint(5, 5)));
    // A true result means the button handled the tooltip event.
    EXPECT_TRUE(QCoreApplication::sendEvent(button, &help));
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("Open an existing database")));
    // The title is HTML-escaped and set in bold ahead of the text.
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("<b>Open &lt;Existing&gt; Database</b>")));
    // Hiding the tip keeps it from lingering into later tests.
    QToolTip::hideText();
}
