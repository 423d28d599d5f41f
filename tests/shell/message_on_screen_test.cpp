// On a real window system, a message box shows the whole of its text: every line inside the box's text area, on
// the screen, the question its buttons answer included.
#include "building/frm_submit.h"
#include "building/window_parts.h"
#include "controls/style_button.h"
#include "maintenance/frm_info.h"
#include "shell/frm_msgbox.h"
#include "shell/main_window.h"
#include "support/main_window_fixture.h"
#include "support/message_answers.h"
#include "support/test_database.h"
#include "support/user_input.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <QScopeGuard>

#include <gtest/gtest.h>

#include <deque>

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

// A Submit names the documents it stored without text in a box whose text
// scrolls: the area grows as the box's own text does, and the user reads
// every name without scrolling while the screen has room.
TEST_F(MessageOnScreen, TheDocumentsSubmittedWithoutTextShowWhole)
{
    test::TestDatabase contents;
    contents.documents
        = { { home.writeFile(u"docs/a.txt"_s, "The harbour dues rose. end "), { { u"harbour"_s, 2 } } } };
    appState().LoadedDatabasePath = test::writeDatabase(home.path() + u"/Databases"_s, u"Law"_s, contents);
    frmMain *main = start();
    ASSERT_TRUE(main);

    // Qiv reads no text of these: each goes in without a keyword.
    std::deque<QString> chosen;
    for (const char *name : { "report", "minutes", "letter", "budget" })
        chosen.push_back(home.writeFile(u"one/"_s + QLatin1String(name) + u".docx"_s, "PK\x03\x04 word/document.xml"));
    const building::PlatformDialogs saved = building::platformDialogs();
    const auto restore = qScopeGuard([&saved] { building::platformDialogs() = saved; });
    building::platformDialogs().openFile = [&chosen](QWidget *, const QString &, const QString &, const QString &) {
        std::optional<QString> next;
        if (!chosen.empty()) {
            next = chosen.front();
            chosen.pop_front();
        }
        return next;
    };

    ASSERT_TRUE(test::clickWidget(main->cmdSubmit));
    frmSubmit *submit = windows::find<frmSubmit>();
    ASSERT_TRUE(submit);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(submit));
    while (!chosen.empty())
        ASSERT_TRUE(test::clickWidget(submit->cmdAddFile));

    // The first document's information window: Skip All.
    test::whenReady(submit, [] {
        const frmInfo *review = windows::find<frmInfo>();
        return review && review->isVisible();
    }, [] { test::clickWidget(windows::find<frmInfo>()->cmdSkipAll); });
    bool told = false;
    test::onNextMessage([&told](frmMSGBOX &box) {
        told = true;
        EXPECT_EQ(box.Label2->text(), u"Documents Without Text"_s);
        expectEveryLineShown(box);
        answer(box, u"OK"_s);
    });
    ASSERT_TRUE(test::clickWidget(submit->cmdSubmit));
    EXPECT_TRUE(told);
}

} // namespace
