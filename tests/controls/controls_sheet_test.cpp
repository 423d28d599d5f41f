// A contact sheet of the second button's looks, the progress bar, a balloon and a scheme, for a person to look at.
#include "controls/balloon_tip.h"
#include "controls/block_progress_draw.h"
#include "controls/button_regions.h"
#include "controls/colour_scheme_block.h"
#include "controls/frm_tip.h"
#include "controls/mod_balloon.h"
#include "controls/skin_button.h"
#include "controls/skin_button_painter.h"

#include "button_test_support.h"

#include <QDir>
#include <QLabel>
#include <QPainter>

#include <gtest/gtest.h>

using namespace qiv;
using namespace qiv::test;

namespace {

// What the window's mask cuts away shows the sheet behind.
void drawShaped(QPainter &painter, QPoint at, const QImage &image, const QRegion &shape)
{
    // save and restore keep the clip from reaching the next drawing. The shape is translated
    // because the region is in the image's own coordinates.
    painter.save();
    painter.setClipRegion(shape.translated(at));
    painter.drawImage(at, image);
    painter.restore();
}

void heading(QPainter &painter, const QRect &box, const QString &text)
{
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, text);
}

} // namespace

// The sheet holds three schemes of five state columns each, with rows for types 1 to 7. Progress
// bars, a balloon, the help window and a scheme window go below them. The test checks only sizes
// and that saving succeeds.
TEST(ContactSheet, SkinButtonsProgressBarsBalloonAndScheme)
{
    FixedSystemColors fixed;
    constexpr int cellW = 92;
    constexpr int cellH = 31;
    constexpr int labelW = 80;
    const char *states[] = { "normal", "pressed", "focused", "default", "disabled" };
    const int schemes[] = { 1, 2, 3 };
    const QSize buttonSize(84, 25);

    // The width fits the label column, 15 cells and a margin. The height fits two header rows,
    // seven button rows and 360 pixels for the rest.
    QImage sheet(labelW + 15 * cellW + 10, 40 + 7 * cellH + 360, QImage::Format_RGB32);
    sheet.fill(QColor(200, 200, 240));
    QPainter painter(&sheet);
    painter.setPen(Qt::black);
    for (int s = 0; s < 3; ++s)
        heading(
            painter, QRect(labelW + s * 5 * cellW, 0, 5 * cellW, 20), QStringLiteral("ColorScheme %1").arg(schemes[s]));
    // states[c % 5] repeats the five state names under each scheme.
    for (int c = 0; c < 15; ++c)
        painter.drawText(QRect(labelW + c * cellW, 20, cellW, 20), Qt::AlignCenter, QString::fromLatin1(states[c % 5]));

    for (int type = 1; type <= 7; ++type) {
        const int y = 40 + (type - 1) * cellH;
        heading(painter, QRect(4, y, labelW, cellH), QStringLiteral("Type %1").arg(type));
        for (int c = 0; c < 15; ++c) {
            SkinPaintInput in;
            in.size = buttonSize;
            in.buttonType = type;
            in.caption = QStringLiteral("&Caption");
            in.font = QFont(QStringLiteral("DejaVu Sans"), 8);
            // c / 5 picks the scheme and c % 5 picks the state, so column 7 is scheme 2, focused.
            in.colors = SkinPalette(schemes[c / 5], QColor(170, 200, 235), QColor(0, 0, 90), fixedSystemColors());
            switch (c % 5) {
            case 1:
                in.state = SkinState::Pressed;
                break;
            case 2:
                // The focused column is also shown as the default button.
                in.focused = true;
                in.displayAsDefault = true;
                break;
            case 3:
                in.displayAsDefault = true;
                break;
            case 4:
                in.enabled = false;
                break;
            default:
                break;
            }
            const QImage cell = DrawSkinButton(in);
            // The cell must match buttonSize, or the region from skinButtonRegion would not fit
            // it.
            ASSERT_EQ(cell.size(), buttonSize);
            drawShaped(painter, QPoint(labelW + c * cellW + 4, y + 3), cell,
                skinButtonRegion(type, buttonSize.width(), buttonSize.height()));
        }
    }

    // Progress bars: empty, one, half, full, beyond, continuous with text, marquee, vertical.
    int y = 40 + 7 * cellH + 10;
    // The bars start ten pixels below the last button row. Each row gives a label, a value against
    // a range of 0 to 100, a scrolling mode and whether text shows.
    const struct {
        const char *label;
        qint32 value;
        int scrolling;
        bool text;
    } bars[] = {
        { "0", 0, 0, false },
        { "1", 1, 0, false },
        { "half", 50, 0, true },
        { "Max", 100, 0, false },
        { "beyond", 250, 0, false },
        { "continuous", 33, 1, true },
        { "marquee", 40, 2, true },
    };
    ProgressLook look;
    look.color = QColor(10, 36, 106);
    look.font = QFont(QStringLiteral("DejaVu Sans"), 8);
    for (const auto &bar : bars) {
        heading(painter, QRect(4, y, labelW, 20), QString::fromLatin1(bar.label));
        look.scrolling = bar.scrolling;
        look.showText = bar.text;
        // The values run 0, 1, 50, 100 and 250, so the "beyond" row shows what a value above the
        // maximum draws.
        const double f = ProgressFraction(bar.value, 0, 100, 0);
        drawShaped(
            painter, QPoint(labelW, y), DrawBlockProgress(QSize(300, 20), look, f), ClippedCornersRegion(300, 20));
        // Each bar takes 20 pixels plus a 6 pixel gap.
        y += 26;
    }
    // The vertical bar goes to the right of the 300 pixel horizontal bars, level with the first of
    // them.
    look.orientation = 1;
    look.scrolling = 0;
    look.showText = false;
    drawShaped(painter, QPoint(labelW + 320, 40 + 7 * cellH + 10), DrawBlockProgress(QSize(20, 170), look, 0.45),
        ClippedCornersRegion(20, 170));

    // A balloon with a title, and the help balloon window.
    QWidget host;
    host.resize(200, 100);
    auto *control = new QLabel(QStringLiteral("Databases"), &host);
    modBalloon::ShowBalloonTip(control, QStringLiteral("Choose the database to search, then press Enter."),
        modBalloon::kBalloonStyle, false, QStringLiteral("&Databases"), 1);
    BalloonTip *tip = modBalloon::BalloonTipOf(control);
    // The tip must exist before popUp is called on it.
    ASSERT_NE(tip, nullptr);
    // popUp places the tip before it is grabbed.
    tip->popUp(QPoint(100, 100));
    drawShaped(painter, QPoint(labelW + 360, 40 + 7 * cellH + 10), tip->grab().toImage(), tip->mask());

    frmTip help;
    // Form_Load runs before the labels are set, and the grab is clipped to the window's own mask.
    help.Form_Load();
    help.lblTipTitle->setText(QStringLiteral("Question"));
    help.lblTip->setText(QStringLiteral("Type a keyword, choose what you want to know, and press Ask."));
    drawShaped(painter, QPoint(labelW + 360, 40 + 7 * cellH + 110), help.grab().toImage(), help.mask());

    // A window in scheme 1 with its own buttons.
    QWidget window;
    // The object name selects the frmDocCon parameters from colourSchemeParamsFor.
    window.setObjectName(QStringLiteral("frmDocCon"));
    window.resize(260, 150);
    for (int i = 0; i < 2; ++i)
        (new SkinButton(i ? QStringLiteral("&Cancel") : QStringLiteral("&OK"), &window))
            ->setGeometry(40 + 100 * i, 60, 84, 25);
    QString saved;
    ApplyColourScheme(&window, colourSchemeParamsFor(window.objectName()), 1, saved);
    // The scheme window is drawn whole, with no clip region.
    painter.drawImage(QPoint(labelW + 720, 40 + 7 * cellH + 10), window.grab().toImage());
    painter.end();

    // QIV_ARTIFACT_DIR comes from the build, and mkpath creates the folder if it is missing.
    const QString dir = QStringLiteral(QIV_ARTIFACT_DIR);
    ASSERT_TRUE(QDir().mkpath(dir));
    EXPECT_TRUE(sheet.save(dir + QStringLiteral("/skin_button_sheet.png")));
    // The enlarged copy holds only the first two schemes' columns and the button rows, doubled
    // with nearest-pixel scaling.
    EXPECT_TRUE(
        sheet.copy(0, 0, labelW + 10 * cellW, 40 + 7 * cellH)
            .scaled(QSize(labelW + 10 * cellW, 40 + 7 * cellH) * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation)
            .save(dir + QStringLiteral("/skin_button_sheet_x2.png")));
}
