// A contact sheet of every Style in every state, written to the build folder.
#include "controls/style_button.h"

#include "button_test_support.h"

#include <QDir>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

using namespace qiv;

namespace {

enum class Column { Normal, Hot, Pressed, Disabled, Focused };

// A button in one of its states, as the events of a real desktop put it there.
QImage buttonIn(int style, Column column, QWidget *host)
{
    auto *button = new StyleButton(QStringLiteral("&Caption"), host);
    button->setCaptionAlign(0);
    button->setStyle(style);
    button->resize(100, 25);
    button->show();
    switch (column) {
    case Column::Normal:
        break;
    case Column::Hot: {
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(button, &enter);
        break;
    }
    case Column::Pressed:
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(50, 12));
        break;
    case Column::Disabled:
        button->setEnabled(false);
        break;
    case Column::Focused: {
        QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(button, &focus);
        break;
    }
    }
    // The shape is the window's: what the mask cuts away shows the window behind.
    const QPixmap face = button->grab();
    QImage shaped(button->size(), QImage::Format_ARGB32_Premultiplied);
    shaped.fill(Qt::transparent);
    QPainter painter(&shaped);
    if (!button->mask().isEmpty())
        painter.setClipRegion(button->mask());
    painter.drawPixmap(0, 0, face);
    painter.end();
    delete button;
    return shaped;
}

} // namespace

// Every Style in every state side by side, for a person to look at.
TEST(ContactSheet, ElevenStylesInEveryState)
{
    test::FixedSystemColors fixed;
    QWidget host;
    host.resize(200, 100);

    const char *columns[] = { "normal", "hot", "pressed", "disabled", "focused" };
    constexpr int cellW = 112;
    constexpr int cellH = 33;
    constexpr int labelW = 64;
    QImage sheet(labelW + 5 * cellW, 20 + 11 * cellH, QImage::Format_RGB32);
    sheet.fill(QColor(200, 200, 240)); // a scheme-like window background, so the shapes show
    QPainter painter(&sheet);
    painter.setPen(Qt::black);
    for (int c = 0; c < 5; ++c)
        painter.drawText(QRect(labelW + c * cellW, 0, cellW, 20), Qt::AlignCenter, QString::fromLatin1(columns[c]));
    for (int style = 0; style <= 10; ++style) {
        const int y = 20 + style * cellH;
        painter.drawText(
            QRect(0, y, labelW, cellH), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral(" Style %1").arg(style));
        for (int c = 0; c < 5; ++c) {
            const QImage cell = buttonIn(style, Column(c), &host);
            EXPECT_EQ(cell.size(), QSize(100, 25));
            painter.drawImage(labelW + c * cellW + 6, y + 4, cell);
        }
    }
    painter.end();

    const QString dir = QStringLiteral(QIV_ARTIFACT_DIR);
    ASSERT_TRUE(QDir().mkpath(dir));
    EXPECT_TRUE(sheet.save(dir + QStringLiteral("/style_button_sheet.png")));
    EXPECT_TRUE(sheet.scaled(sheet.size() * 3, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                    .save(dir + QStringLiteral("/style_button_sheet_x3.png")));
}
