// On a real window system, a message box shows the whole of its text: every line inside the box's text area, on
// the screen, the question its buttons answer included.
#include "shell/frm_msgbox.h"
#include "shell/main_window.h"
#include "support/main_window_fixture.h"
#include "support/message_answers.h"
#include "support/user_input.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace qiv;

namespace {

class MessageOnScreen : public test::MainWindowFixture {
protected:
    // Each line of the box's text lies inside the text area, which lies on
    // the screen, clear of the buttons.
    static void expectEveryLineShown(frmMSGBOX &box)
    {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        ASSERT_TRUE(QTest::qWaitFor([&box] { return box.frameGeometry() != box.geometry(); }));
        QPlainTextEdit *text = box.lblMessage->isVisible() ? box.lblMessage : box.lblscrollbars;
        const QWidget *area = text->viewport();
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_TRUE(screen.contains(box.frameGeometry())) << "the box off the screen";
        const QRect onBox(area->mapTo(&box, QPoint()), area->size());
        for (const QWidget *button : box.visibleButtons())
            EXPECT_FALSE(button->geometry().intersects(onBox)) << "a button over the text";

        int lines = 0;
        for (QTextBlock block = text->document()->begin(); block.isValid(); block = block.next()) {
            text->cursorRect(QTextCursor(block)); // lays the paragraph out
            const QTextLayout *layout = block.layout();
            for (int i = 0; i < layout->lineCount(); ++i) {
                const QTextLine line = layout->lineAt(i);
                QTextCursor at(block);
                at.setPosition(block.position() + line.textStart());
                const QRect place = text->cursorRect(at);
                const std::string words = block.text().mid(line.textStart(), line.textLength()).toStdString();
                EXPECT_TRUE(area->rect().contains(place)) << "\"" << words << "\" is not in the text area";
                EXPECT_TRUE(screen.contains(QRect(area->mapToGlobal(place.topLeft()), place.size())))
                    << "\"" << words << "\" is off the screen";
                ++lines;
            }
        }
        EXPECT_GT(lines, 5) << "a text long enough to need more than the designed area";
    }

    static void answer(frmMSGBOX &box, const QString &caption)
    {
        for (Message::MessageButton *button : box.visibleButtons())
            if (button->caption() == caption) {
                test::clickWidget(button);
                return;
            }
        ADD_FAILURE() << "no button " << caption.toStdString();
    }
};

// The program folder's lock names a copy on another computer: the start asks
// whether to start anyway, and the user reads all of it before answering.
TEST_F(MessageOnScreen, TheQuestionOfACopyOnAnotherComputerShowsWhole)
{
    home.writeFile(u"home/Qiv.lock"_s, "4242\nqiv\nfar-away.example.org\n");
    bool asked = false;
    test::onNextMessage([&asked](frmMSGBOX &box) {
        asked = true;
        EXPECT_EQ(box.Label2->text(), u"Qiv Is Running On Another Computer"_s);
        EXPECT_TRUE(box.lblMessage->toPlainText().endsWith(u"Start anyway?"_s));
        expectEveryLineShown(box);
        answer(box, u"Yes"_s);
    });
    EXPECT_NE(start(), nullptr);
    EXPECT_TRUE(asked);
}

} // namespace
