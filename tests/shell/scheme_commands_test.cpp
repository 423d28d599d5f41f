// The main window's colour-scheme commands, and other windows following its check mark.
#include "shell/scheme_commands.h"

#include "controls/colour_scheme_block.h"
#include "controls/colour_schemes.h"
#include "controls/skin_button.h"
#include "controls/style_button.h"
#include "controls/system_colors.h"
#include "shell/form_load.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QMainWindow>
#include <QMenuBar>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace qiv;

namespace {

// SchemeWindow sets this as the window's background, so a pixel still showing it was left
// unpainted by the gradient.
const QColor kGround(255, 0, 255); // where nothing is painted

// Colours as "#rrggbb", so that a failure says which.
QString pixel(const QImage &image, int x, int y)
{
    // QImage::pixel gives an ARGB value, and QColor::name without a format gives only "#rrggbb",
    // so alpha never takes part in a comparison.
    return QColor(image.pixel(x, y)).name();
}

QString rgb(int r, int g, int b)
{
    return QColor(r, g, b).name();
}

// A main window as the shell lays one out: the Color Schemes menu, own
// buttons, and the status box.
struct SchemeWindow {
    // The object names are the shell's own; the tests find the itmDisable item by its name.
    SchemeWindow()
    {
        window.setObjectName(u"frmMain"_s);
        window.resize(600, 400);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, kGround);
        window.setPalette(palette);
        QMenu *menu = window.menuBar()->addMenu(u"Color &Schemes"_s);
        menu->setObjectName(u"mnuSchemes"_s);
        // Items 1 to 9 become itmScheme1 to itmScheme9 and item 10 becomes itmDisable, all
        // checkable, so checkedCount can see whether exactly one carries the check.
        for (int n = 1; n <= 10; ++n) {
            QAction *item = menu->addAction(n <= 9 ? u"Color Scheme %1"_s.arg(n) : u"Disable Color Schemes"_s);
            item->setObjectName(n <= 9 ? u"itmScheme%1"_s.arg(n) : u"itmDisable"_s);
            item->setCheckable(true);
        }
        auto *central = new QWidget(&window);
        window.setCentralWidget(central);
        // The buttons carry no object names; every one must follow the scheme the same way.
        for (int i = 0; i < 3; ++i) {
            auto *button = new StyleButton(u"&Search %1"_s.arg(i), central);
            button->setCaptionAlign(0);
            button->setGeometry(40, 40 + 40 * i, 120, 30);
            buttons.append(button);
        }
        lblDoc = new QTextEdit(central);
        lblDoc->setObjectName(u"lblDoc"_s);
        lblDoc->setPlainText(u"Ready"_s);
        lblDoc->setGeometry(200, 40, 300, 80);
        // Another window's button keeps its look.
        other = new QDialog(&window);
        otherButton = new StyleButton(u"Other"_s, other);
        // Showing the window gives the menu bar its real height and lets grab() paint the
        // gradient.
        window.show();
    }

    // This counts every QAction under the window, so a stale check left on any item makes the
    // count 2 or more.
    int checkedCount() const
    {
        int count = 0;
        for (QAction *a : window.findChildren<QAction *>())
            count += a->isChecked() ? 1 : 0;
        return count;
    }
    // The gradient starts under the menu bar, so the pixel tests measure from this height.
    int menuHeight() const { return window.menuBar()->height(); }
    QImage picture() { return window.grab().toImage(); }

    QMainWindow window;
    QList<StyleButton *> buttons;
    QTextEdit *lblDoc = nullptr;
    QDialog *other = nullptr;
    StyleButton *otherButton = nullptr;
};

// The table is indexed by scheme number minus one; all three buttons must take that scheme's style
// together.
TEST(SchemeCommands, EachSchemeChecksItsItemAloneAndSetsTheButtonsAndStatusBox)
{
    SchemeWindow w;
    const int styles[] = { 10, 5, 8, 8, 9, 7, 0, 6, 2 };
    for (int n = 1; n <= 9; ++n) {
        SCOPED_TRACE(n);
        schemes::itmScheme_Click(&w.window, n);
        EXPECT_EQ(schemes::checkedSchemeItem(&w.window), n);
        EXPECT_EQ(w.checkedCount(), 1);
        for (StyleButton *b : w.buttons)
            EXPECT_EQ(b->buttonStyle(), styles[n - 1]);
        // Scheme 1 takes step 271 for the status box and every other scheme takes step 171.
        EXPECT_EQ(w.lblDoc->palette().color(QPalette::Base), SchemeStepColour(n, n == 1 ? 271 : 171));
    }
    EXPECT_EQ(w.otherButton->buttonStyle(), 3);

    // The concrete colours pin SchemeStepColour itself: scheme 2 at step 171 and scheme 1 at step
    // 271.
    schemes::itmScheme_Click(&w.window, 2);
    EXPECT_EQ(w.lblDoc->palette().color(QPalette::Base), QColor(201, 241, 191));
    schemes::itmScheme_Click(&w.window, 1);
    EXPECT_EQ(w.lblDoc->palette().color(QPalette::Base), QColor(255, 255, 255));

    // A fixed button face makes the plain look's status box colour the same on any platform; the
    // override is cleared right after, so later tests see the real palette.
    SystemColors fixed = SystemColors::fromPalette(w.window.palette());
    fixed.buttonFace = QColor(0xEC, 0xE9, 0xD8);
    SystemColors::setOverride(fixed);
    schemes::itmDisable_Click(&w.window);
    SystemColors::setOverride(std::nullopt);
    EXPECT_EQ(schemes::checkedSchemeItem(&w.window), 0);
    EXPECT_TRUE(w.window.findChild<QAction *>(u"itmDisable"_s)->isChecked());
    EXPECT_EQ(w.checkedCount(), 1);
    for (StyleButton *b : w.buttons)
        EXPECT_EQ(b->buttonStyle(), 0);
    EXPECT_EQ(w.lblDoc->palette().color(QPalette::Base), QColor(0xEC, 0xE9, 0xD8));

    // Out of range: nothing changes.
    schemes::itmScheme_Click(&w.window, 10);
    EXPECT_TRUE(w.window.findChild<QAction *>(u"itmDisable"_s)->isChecked());
}

TEST(SchemeCommands, TheGradientRunsAlongTheEdgesBelowTheMenuBar)
{
    SchemeWindow w;
    const int top = w.menuHeight();
    // This row lies halfway between the bottom of the menu bar and the bottom of the 400-pixel
    // window.
    const int midY = top + (400 - top) / 2;

    schemes::itmScheme_Click(&w.window, 2);
    QImage image = w.picture();
    // A pixel takes the last of the 15 steps of a twip-drawn ring that land on it.
    EXPECT_EQ(pixel(image, 0, midY), rgb(37, 77, 27));
    EXPECT_EQ(pixel(image, 300, top), rgb(37, 77, 27));
    // Going inward from the left edge, pixel 11 and row 389 reach the same inner colour, so the
    // ring is as thick on both axes.
    EXPECT_EQ(pixel(image, 10, midY), rgb(187, 227, 177));
    EXPECT_EQ(pixel(image, 11, midY), rgb(200, 240, 190));
    EXPECT_EQ(pixel(image, 300, 389), rgb(200, 240, 190));
    EXPECT_EQ(pixel(image, 300, 390), rgb(187, 227, 177));
    // The outermost bottom row and right column show steps 22 and 32, not the left edge's colour.
    EXPECT_EQ(pixel(image, 300, 399), SchemeStepColour(2, 22).name());
    EXPECT_EQ(pixel(image, 599, midY), SchemeStepColour(2, 32).name());

    // Scheme 1: 270 steps; white from step 205 on, so from pixel 14.
    schemes::itmScheme_Click(&w.window, 1);
    image = w.picture();
    EXPECT_EQ(pixel(image, 0, midY), rgb(57, 57, 107));
    EXPECT_EQ(pixel(image, 13, midY), rgb(252, 252, 255));
    EXPECT_EQ(pixel(image, 14, midY), rgb(255, 255, 255));
    EXPECT_EQ(pixel(image, 300, 300), rgb(255, 255, 255));

    // The plain look takes the gradient away.
    schemes::itmDisable_Click(&w.window);
    image = w.picture();
    // The disabled look leaves both the edge and the middle showing the window's own background.
    EXPECT_EQ(pixel(image, 0, midY), kGround.name());
    EXPECT_EQ(pixel(image, 300, 300), kGround.name());
}

TEST(SchemeCommands, OtherWindowsFollowTheMainWindowsCheckMark)
{
    SchemeWindow w;
    // The provider lets formLoad::applyScheme find which item the main window has checked.
    schemes::installSchemeMenuProvider();
    schemes::itmScheme_Click(&w.window, 3);

    QWidget dialog;
    dialog.setObjectName(u"frmEditPaths"_s);
    dialog.resize(300, 200);
    auto *skin = new SkinButton(u"OK"_s, &dialog);
    skin->setColorScheme(2);
    auto *label = new SkinButton(u"Path"_s, &dialog);
    label->setObjectName(u"lblPath"_s);
    auto *labelToo = new SkinButton(u"Name"_s, &dialog);
    labelToo->setObjectName(u"labelName"_s);
    // With scheme 3 checked, the unnamed button takes type 5 and the two named buttons take type
    // 2.
    formLoad::applyScheme(&dialog);
    EXPECT_EQ(skin->buttonType(), 5);
    EXPECT_EQ(skin->colorScheme(), 2); // scheme 3 keeps the palette
    EXPECT_EQ(label->buttonType(), 2);
    EXPECT_EQ(labelToo->buttonType(), 2);
    // The dialog's middle is painted with step 170 of scheme 3.
    EXPECT_EQ(QColor(dialog.grab().toImage().pixel(150, 100)), SchemeStepColour(3, 170));

    // With the plain look checked a window keeps its designed look.
    schemes::itmDisable_Click(&w.window);
    QWidget plain;
    plain.setObjectName(u"frmEditPaths"_s);
    auto *designed = new SkinButton(u"OK"_s, &plain);
    formLoad::applyScheme(&plain);
    EXPECT_EQ(designed->buttonType(), 2);
    // The provider is cleared because it points at this test's window, which is destroyed when the
    // test ends.
    setSchemeMenuProvider(nullptr);
}

// Pictures to look at: the main window and a dialog in every scheme and the plain look.
TEST(SchemeCommands, ScreenshotsOfEveryScheme)
{
    // QIV_ARTIFACT_DIR is given when the test is built; mkpath creates the folder when it is
    // missing.
    const QString folder = QStringLiteral(QIV_ARTIFACT_DIR) + u"/colour_schemes"_s;
    QDir().mkpath(folder);
    SchemeWindow w;
    // The default palette replaces kGround, so the pictures show the real background.
    w.window.setPalette(QPalette());
    schemes::installSchemeMenuProvider();
    // Pass 0 stands for the plain look, so the files are numbered 0 to 9.
    for (int n = 0; n <= 9; ++n) {
        if (n == 0)
            schemes::itmDisable_Click(&w.window);
        else
            schemes::itmScheme_Click(&w.window, n);
        EXPECT_TRUE(w.window.grab().save(u"%1/main_scheme%2.png"_s.arg(folder).arg(n)));

        // Each pass scheme-loads a fresh dialog, so no look carries over from the scheme before.
        QWidget dialog;
        dialog.setObjectName(u"frmDocCon"_s);
        dialog.resize(360, 220);
        for (int i = 0; i < 2; ++i)
            (new SkinButton(i == 0 ? u"&OK"_s : u"&Cancel"_s, &dialog))->setGeometry(60 + 130 * i, 120, 100, 28);
        formLoad::applyScheme(&dialog);
        EXPECT_TRUE(dialog.grab().save(u"%1/dialog_scheme%2.png"_s.arg(folder).arg(n)));
    }
    setSchemeMenuProvider(nullptr);
}

} // namespace
