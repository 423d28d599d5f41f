// The window colour-scheme block: the scheme table, which scheme a window takes, its buttons and gradient.
#include "controls/colour_scheme_block.h"
#include "controls/colour_schemes.h"
#include "controls/skin_button.h"
#include "controls/style_button.h"
#include "database/app_state.h"

#include "button_test_support.h"

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace qiv;
using namespace qiv::test;

namespace {

// The window's own palette fill, so a pixel that still reads it was left unpainted by the scheme.
constexpr unsigned kWindowGround = 0xFF00FF; // where no step painted

// Gives the step colour as 0xRRGGBB so it compares directly with rgbAt.
unsigned step(int k, int i)
{
    return SchemeStepColour(k, i).rgb() & 0xFFFFFFu;
}

// A 400 by 300 pixel window (6000 by 4500 twips) with some of every kind of control.
struct TestWindow {
    // Three StyleButtons named after the window's buttons and two SkinButtons sit in columns at x
    // 150 and 250. A radio button, a label named Picture1 and a child dialog with one button of
    // each kind complete the window.
    explicit TestWindow(const QString &name)
    {
        window.setObjectName(name);
        window.resize(400, 300);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, hex(kWindowGround));
        window.setPalette(palette);
        window.setAutoFillBackground(true);
        for (const char *buttonName : { "cmdExit", "cmdExitQiv", "cmdGo" }) {
            auto *b = new StyleButton(QString::fromLatin1(buttonName), &window);
            b->setObjectName(QString::fromLatin1(buttonName));
            // The list size is read before the append, so the buttons land at y 40, 70 and 100.
            b->setGeometry(150, 40 + 30 * int(styleButtons.size()), 80, 25);
            styleButtons.append(b);
        }
        for (int i = 0; i < 2; ++i) {
            auto *s = new SkinButton(QStringLiteral("Skin"), &window);
            s->setGeometry(250, 40 + 30 * i, 80, 25);
            // Starting every SkinButton at scheme 2 shows which windows change its colorScheme and
            // which leave it.
            s->setColorScheme(2);
            skinButtons.append(s);
        }
        option = new QRadioButton(QStringLiteral("What"), &window);
        option->setGeometry(150, 200, 80, 20);
        picture = new QLabel(&window);
        picture->setObjectName(QStringLiteral("Picture1"));
        picture->setGeometry(250, 200, 40, 40);
        // A dialog of the window's own keeps its looks.
        other = new QDialog(&window);
        otherButton = new StyleButton(QStringLiteral("Other"), other);
        otherSkin = new SkinButton(QStringLiteral("Other"), other);
    }

    // grab renders the window together with its children, so the probes see the painted
    // background.
    QImage picture_() { return window.grab().toImage(); }

    QWidget window;
    QList<StyleButton *> styleButtons;
    QList<SkinButton *> skinButtons;
    QRadioButton *option = nullptr;
    QLabel *picture = nullptr;
    QDialog *other = nullptr;
    StyleButton *otherButton = nullptr;
    SkinButton *otherSkin = nullptr;
};

} // namespace

// Each channel grows with the step and stops at 255. Scheme 2 runs from (31, 71, 21) at step 1 to
// (201, 241, 191) at step 171. Scheme 9's red reaches 254 at step 104 and 255 at step 105.
TEST(ColourSchemes, StepColoursAreCappedAt255)
{
    const struct {
        int k, i;
        QColor colour;
    } cases[] = {
        { 2, 1, QColor(31, 71, 21) },
        { 2, 170, QColor(200, 240, 190) },
        { 2, 171, QColor(201, 241, 191) },
        { 1, 155, QColor(205, 205, 255) },
        { 1, 171, QColor(221, 221, 255) },
        { 3, 115, QColor(145, 185, 255) },
        { 5, 155, QColor(255, 255, 255) },
        { 5, 171, QColor(255, 255, 255) },
        { 6, 171, QColor(255, 181, 255) },
        { 9, 104, QColor(254, 104, 104) },
        { 9, 105, QColor(255, 105, 105) },
    };
    for (const auto &c : cases)
        EXPECT_EQ(SchemeStepColour(c.k, c.i), c.colour) << c.k << " step " << c.i;
    // Scheme numbers 0 and 10 give an invalid colour.
    EXPECT_FALSE(SchemeStepColour(0, 5).isValid());
    EXPECT_FALSE(SchemeStepColour(10, 5).isValid());
}

// SchemesToApply returns the schemes to apply and may rewrite the saved string. MenuElseSaved
// takes the checked item and clears saved to "0". With nothing checked it uses the leading number
// of saved, such as 7 from "7 and more", and applies nothing for "0", an empty string or "blue".
// ClearedSaved always clears saved, MenuOnly never touches it, and both apply only a checked item.
TEST(ColourSchemes, WhichSchemeARuleTakes)
{
    using enum SchemeRule;
    const struct {
        SchemeRule rule;
        int checked;
        const char *savedBefore;
        QList<int> applied;
        const char *savedAfter;
    } cases[] = {
        { MenuElseSaved, 0, "0", {}, "0" },
        { MenuElseSaved, 0, "", {}, "" },
        { MenuElseSaved, 4, "7", { 4 }, "0" },
        { MenuElseSaved, 0, "7", { 7 }, "7" },
        { MenuElseSaved, 0, "7 and more", { 7 }, "7 and more" },
        { MenuElseSaved, 0, "blue", {}, "blue" },
        { ClearedSaved, 0, "7", {}, "0" },
        { ClearedSaved, 3, "7", { 3 }, "0" },
        { MenuOnly, 0, "7", {}, "7" },
        { MenuOnly, 2, "7", { 2 }, "7" },
    };
    // For each row, both the returned list and the rewritten saved string are checked.
    for (const auto &c : cases) {
        QString saved = QString::fromLatin1(c.savedBefore);
        EXPECT_EQ(SchemesToApply(c.rule, c.checked, saved), c.applied) << int(c.rule) << c.checked << c.savedBefore;
        EXPECT_EQ(saved, QString::fromLatin1(c.savedAfter)) << int(c.rule) << c.checked << c.savedBefore;
    }
}

TEST(ColourSchemeBlock, StyleButtonsAndGradientBands)
{
    // The desktop colour override lasts until the end of the test, when the destructor clears it.
    FixedSystemColors fixed;
    TestWindow w(QStringLiteral("frmOpen"));
    QString saved = QStringLiteral("0");
    // Scheme 2 on frmOpen gives every StyleButton of the window style 5. The child dialog's button
    // keeps 3 and the SkinButtons keep type 2.
    ApplyColourScheme(&w.window, colourSchemeParamsFor(w.window.objectName()), 2, saved);
    for (StyleButton *b : w.styleButtons)
        EXPECT_EQ(b->buttonStyle(), 5);
    EXPECT_EQ(w.otherButton->buttonStyle(), 3);
    EXPECT_EQ(w.skinButtons[0]->buttonType(), 2); // not a SkinButton window
    EXPECT_EQ(w.styleButtons[0]->captionAlign(), 2);

    // Left and top: pixel p takes step 15p + 7 until step 170. The outer
    // size is 6120 by 4905 twips; the steps end 100 twips inside its right
    // edge and 380 inside its bottom edge.
    const QImage image = w.picture_();
    // At 15 twips a pixel, x 5 gives 15 × 5 + 7 = 82, and x 11 would give 172, which is held at
    // 170. The right and bottom bands fall by 15 per pixel towards the edge: x 392 is step 147 and
    // x 399 is step 42, while y 298 is 62 and y 299 is 47.
    const struct {
        int x, y, step; // step 0: not painted
    } probes[] = {
        { 0, 100, 7 },
        { 5, 100, 82 },
        { 11, 100, 170 },
        { 100, 100, 170 },
        { 100, 0, 7 },
        { 0, 0, 7 },
        { 390, 100, 170 },
        { 392, 100, 147 },
        { 397, 100, 72 },
        { 398, 100, 57 },
        { 399, 100, 42 },
        { 100, 290, 170 },
        { 100, 298, 62 },
        { 100, 299, 47 },
    };
    // A probe step of 0 expects the window ground instead of a scheme colour.
    for (const auto &p : probes)
        EXPECT_EQ(rgbAt(image, p.x, p.y), p.step ? step(2, p.step) : kWindowGround) << p.x << "," << p.y;
}

TEST(ColourSchemeBlock, SkinButtonsOptionButtonsAndTheTopOffset)
{
    TestWindow query(QStringLiteral("frmQuery"));
    QString saved;
    // Scheme 4 on frmQuery gives the window's SkinButtons type 4 and colorScheme 1. The dialog's
    // SkinButton stays type 2 and the StyleButtons keep style 3.
    ApplyColourScheme(&query.window, colourSchemeParamsFor(QStringLiteral("frmQuery")), 4, saved);
    for (SkinButton *s : query.skinButtons) {
        EXPECT_EQ(s->buttonType(), 4);
        EXPECT_EQ(s->colorScheme(), 1);
    }
    EXPECT_EQ(query.otherSkin->buttonType(), 2);
    EXPECT_EQ(query.styleButtons[0]->buttonStyle(), 3);
    // The radio button takes a scheme colour and fills its own background.
    EXPECT_EQ(query.option->palette().color(QPalette::Window), QColor(241, 255, 255));
    EXPECT_TRUE(query.option->autoFillBackground());
    // 480 twips at the bottom: row 295 is the last one painted.
    const QImage image = query.picture_();
    EXPECT_EQ(rgbAt(image, 100, 295), step(4, 7));
    EXPECT_EQ(rgbAt(image, 100, 296), kWindowGround);

    // Scheme 3 changes the look but leaves the palette a button had.
    ApplyColourScheme(&query.window, colourSchemeParamsFor(QStringLiteral("frmQuery")), 3, saved);
    // The type becomes 5 while colorScheme stays 1, the value the scheme 4 pass gave.
    EXPECT_EQ(query.skinButtons[0]->buttonType(), 5);
    EXPECT_EQ(query.skinButtons[0]->colorScheme(), 1);

    TestWindow wizard(QStringLiteral("frmWizard6"));
    // Scheme 9 on frmWizard6 leaves the second SkinButton at type 2 but gives it colorScheme 3.
    // The label's palette takes (255, 171, 171), and the radio button is not filled.
    ApplyColourScheme(&wizard.window, colourSchemeParamsFor(QStringLiteral("frmWizard6")), 9, saved);
    EXPECT_EQ(wizard.skinButtons[1]->buttonType(), 2);
    EXPECT_EQ(wizard.skinButtons[1]->colorScheme(), 3);
    EXPECT_EQ(wizard.picture->palette().color(QPalette::Window), QColor(255, 171, 171));
    EXPECT_FALSE(wizard.option->autoFillBackground());

    // The summary window's gradient starts 699 twips down, under its tool bar.
    TestWindow summary(QStringLiteral("frmSummary"));
    ApplyColourScheme(&summary.window, colourSchemeParamsFor(QStringLiteral("frmSummary")), 2, saved);
    const QImage top = summary.picture_();
    // Rows 0 to 46 keep the window ground. Row 47 is step 13 and row 48 is step 28, fifteen steps
    // further.
    EXPECT_EQ(rgbAt(top, 100, 46), kWindowGround);
    EXPECT_EQ(rgbAt(top, 100, 47), step(2, 13));
    EXPECT_EQ(rgbAt(top, 100, 48), step(2, 28));
    // The left band ignores the top offset, so column 0 still shows step 7.
    EXPECT_EQ(rgbAt(top, 0, 100), step(2, 7));
    // The bottom band ends higher than frmOpen's: row 278 is step 2 and row 279 is unpainted.
    EXPECT_EQ(rgbAt(top, 100, 278), step(2, 2));
    EXPECT_EQ(rgbAt(top, 100, 279), kWindowGround);
}

TEST(ColourSchemeBlock, NoSchemeKeepsTheLookButCaptionsStillMoveDown)
{
    TestWindow w(QStringLiteral("frmIntegratorDatabase"));
    QString saved = QStringLiteral("0");
    // Scheme 0 with saved "0" leaves styles and background alone. Every StyleButton of the window
    // except cmdExit still takes caption alignment 4.
    ApplyColourScheme(&w.window, colourSchemeParamsFor(w.window.objectName()), 0, saved);
    EXPECT_EQ(w.styleButtons[1]->buttonStyle(), 3);
    EXPECT_EQ(rgbAt(w.picture_(), 0, 0), kWindowGround);
    EXPECT_EQ(w.styleButtons[0]->captionAlign(), 2); // cmdExit is left out
    EXPECT_EQ(w.styleButtons[1]->captionAlign(), 4); // cmdExitQiv is not
    EXPECT_EQ(w.styleButtons[2]->captionAlign(), 4);
    EXPECT_EQ(w.otherButton->captionAlign(), 2);

    // The saved number shows until a check mark takes over.
    saved = QStringLiteral("7");
    // With nothing checked, scheme 7 comes from the saved "7". That gives style 0 and step 7 at
    // the corner, and saved stays "7".
    ApplyColourScheme(&w.window, colourSchemeParamsFor(w.window.objectName()), 0, saved);
    EXPECT_EQ(w.styleButtons[1]->buttonStyle(), 0);
    EXPECT_EQ(rgbAt(w.picture_(), 0, 0), step(7, 7));
    EXPECT_EQ(saved, QStringLiteral("7"));
}

TEST(ColourSchemeBlock, WindowsAskTheMainWindowsMenu)
{
    // The global state is reset so that a SchemeNumber from another test cannot leak in.
    appState() = AppState {};
    appState().SchemeNumber = QStringLiteral("5");
    TestWindow w(QStringLiteral("frmUseMode"));
    // The one-argument call asks CheckedSchemeItem, which returns 0 without a provider. So the
    // saved "5" applies and the button takes style 9.
    ApplyColourScheme(&w.window); // no main window yet: the saved number
    EXPECT_EQ(w.styleButtons[0]->buttonStyle(), 9);

    setSchemeMenuProvider([] { return 8; });
    EXPECT_EQ(CheckedSchemeItem(), 8);
    ApplyColourScheme(&w.window);
    // The checked item 8 gives style 6 and clears the saved number to "0".
    EXPECT_EQ(w.styleButtons[0]->buttonStyle(), 6);
    EXPECT_EQ(appState().SchemeNumber, QStringLiteral("0"));
    setSchemeMenuProvider(nullptr);
    EXPECT_EQ(CheckedSchemeItem(), 0);
    // Reset again so that the state left here reaches no later test.
    appState() = AppState {};

    // Resizing these windows repaints the background only.
    EXPECT_EQ(colourSchemeParamsFor(QStringLiteral("frmChain"), SchemeMoment::Resize).buttons, SchemeButtons::None);
    EXPECT_EQ(colourSchemeParamsFor(QStringLiteral("frmEditResearch"), SchemeMoment::Resize).buttons,
        SchemeButtons::SkinButtons);
    EXPECT_EQ(colourSchemeParamsFor(QStringLiteral("frmEditResearch")).buttons, SchemeButtons::StyleButtons);
}
