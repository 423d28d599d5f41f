// Pasting into the program's text boxes from the keyboard, whatever the clipboard holds.
#include "controls/text_boxes.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace qiv;
using namespace Qt::StringLiterals;

namespace {

// A box as the windows place it: in a shown window, with the keyboard's focus.
struct Box {
    // The window is owned here, and the editor, created as its child, goes with it.
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QWidget *editor = nullptr;
    // Reads the box's content as plain text, whichever editor type it holds.
    std::function<QString()> text;
};

Box richTextBox()
{
    Box box;
    auto *edit = new RichTextBox(box.window.get());
    // The cursor is put at the end, so a paste appends and the result is "harbour" followed by
    // what was pasted.
    edit->setPlainText(u"harbour"_s);
    edit->moveCursor(QTextCursor::End);
    box.editor = edit;
    box.text = [edit] { return edit->toPlainText(); };
    return box;
}

Box plainTextBox()
{
    Box box;
    auto *edit = new PlainTextBox(box.window.get());
    edit->setPlainText(u"harbour"_s);
    edit->moveCursor(QTextCursor::End);
    box.editor = edit;
    box.text = [edit] { return edit->toPlainText(); };
    return box;
}

class TextBoxPaste : public ::testing::Test {
protected:
    // Clearing after each test keeps one test's clipboard from reaching the next.
    void TearDown() override { QApplication::clipboard()->clear(); }

    static void focus(const Box &box)
    {
        box.window->resize(300, 200);
        box.editor->setGeometry(0, 0, 300, 200);
        box.window->show();
        // Keyboard focus needs an active window; both checks assert, so a box that cannot get
        // focus fails before any key is sent.
        box.window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(box.window.get()));
        box.editor->setFocus();
        ASSERT_TRUE(box.editor->hasFocus());
    }
};

const struct {
    const char *what;
    std::function<void()> fill;
    QString pasted; // what the paste adds at the end of "harbour"
} kClipboards[] = {
    { "an empty clipboard", [] { QApplication::clipboard()->clear(); }, QString() },
    { "a clipboard given no data", [] { QApplication::clipboard()->setMimeData(nullptr); }, QString() },
    // What a paste finds on an X server whose clipboard has no owner.
    { "a clipboard whose data holds no format", [] { QApplication::clipboard()->setMimeData(new QMimeData); },
        QString() },
    { "a clipboard whose text was cleared",
        [] {
            auto *data = new QMimeData;
            data->setText(u" town"_s);
            data->removeFormat(u"text/plain"_s);
            QApplication::clipboard()->setMimeData(data);
        },
        QString() },
    { "a clipboard holding text", [] { QApplication::clipboard()->setText(u" town"_s); }, u" town"_s },
};

const struct {
    const char *what;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
} kPasteKeys[] = {
    { "Ctrl+V", Qt::Key_V, Qt::ControlModifier },
    { "Shift+Insert", Qt::Key_Insert, Qt::ShiftModifier },
};

const struct {
    const char *what;
    Box (*make)();
} kBoxes[] = {
    { "rich-text box", richTextBox },
    { "plain-text box", plainTextBox },
};

} // namespace

TEST_F(TextBoxPaste, APasteKeyInsertsWhatTheClipboardHoldsAndNeverEndsTheProgram)
{
    for (const auto &kind : kBoxes)
        for (const auto &clipboard : kClipboards)
            for (const auto &key : kPasteKeys) {
                // Each box type meets each clipboard and both paste keys, 2 × 5 × 2 = 20 runs,
                // each named in failures by SCOPED_TRACE.
                SCOPED_TRACE(std::string(key.what) + " in a " + kind.what + " with " + clipboard.what);
                // A fresh box for each run, destroyed when the run ends.
                const Box box = kind.make();
                ASSERT_NO_FATAL_FAILURE(focus(box));
                clipboard.fill();
                // The key goes to the application's focus widget, where real keyboard input would
                // arrive, not straight to the editor.
                QTest::keyClick(QApplication::focusWidget(), key.key, key.modifiers);
                // Clipboards without text leave "harbour" unchanged, and the loop reaching here
                // shows the program kept running.
                EXPECT_EQ(box.text(), u"harbour"_s + clipboard.pasted);
            }
}
