// The summary windows driven as a person drives them: keys in the text, the menus, the toolbar, the pop-up menu, the
// save dialog, the keyword dialog, the chain view and the translation window.
#include "summary_test_support.h"

#include "summaries/dictionary_builder.h"
#include "summaries/frm_chain.h"
#include "summaries/frm_keyword.h"
#include "summaries/frm_summary.h"
#include "summaries/frm_translate.h"
#include "support/user_input.h"
#include "text_engine/rtf_document.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPrinter>
#include <QProcess>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include <functional>

using namespace qiv;
using namespace Qt::StringLiterals;

namespace {

// Fixture that opens the summary windows and drives them through real key presses and mouse
// clicks. It adds helpers to open the story summary, press toolbar buttons, select words by
// double-click, write dictionaries and answer modal dialogs.
class SummaryInputTest : public test::SummaryWindowsTest {
protected:
    void TearDown() override
    {
        // The clipboard is shared by the whole process; clearing it keeps one test's copy from
        // turning up in a later test's paste.
        QApplication::clipboard()->clear();
        SummaryWindowsTest::TearDown();
    }

    // The summary window on the story around the keyword, shown, active, with the whole text built by moving the
    // bar to its end from the keyboard.
    frmSummary *openStory(const QString &keyword)
    {
        AppState &state = appState();
        // The story is written to a file, and the window reads that path as its source.
        state.SummarySourcePath = writeDocument(u"story.txt"_s, test::storyText());
        // The same word is used for the search and for highlighting.
        state.SearchKeyword = keyword;
        state.HighlightWord = keyword;
        frmSummary *w = windows::show<frmSummary>();
        EXPECT_TRUE(w);
        activate(w);
        // Pressing End moves the bar to its maximum, the setting the test expects to build the
        // whole text.
        QTest::keyClick(w->FlatScrollBar1, Qt::Key_End);
        // The rebuild runs once the bar's own key handler has returned.
        QCoreApplication::processEvents();
        EXPECT_EQ(w->FlatScrollBar1->value(), w->FlatScrollBar1->maximum());
        return w;
    }

    static void activate(QWidget *w)
    {
        w->activateWindow();
        // This ASSERT only returns from the helper, not from the calling test; the failure is
        // still recorded.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }

    static void clickToolbar(frmSummary *w, const QString &key)
    {
        // toolbarButton gives the action, and widgetForAction gives the button that shows it,
        // which is then clicked as the mouse would.
        ASSERT_TRUE(test::clickWidget(w->Toolbar1->widgetForAction(w->toolbarButton(key)))) << key.toStdString();
    }

    // The point of the text box's viewport over the character at position.
    static QPoint pointAt(const frmSummary *w, qsizetype position)
    {
        QTextCursor cursor(w->txtAbstract->document());
        cursor.setPosition(int(position));
        // cursorRect is a thin line at the character's left edge; moving 3 pixels right puts the
        // click inside the character instead of on the boundary.
        return w->txtAbstract->cursorRect(cursor).center() + QPoint(3, 0);
    }

    // Double-clicks the word that starts at position, as a person selects a word.
    static void selectWordAt(frmSummary *w, qsizetype position)
    {
        test::doubleClickWidget(w->txtAbstract->viewport(), pointAt(w, position));
    }

    QString writeDictionary(const QString &fileName, const QList<dictionary::Entry> &entries)
    {
        // The entries are encoded with the dictionary builder and written under "home/" in the
        // test's folder; the file's path is returned.
        return home.writeFile(u"home/"_s + fileName, dictionary::encodeDictionary(entries));
    }

    // Runs action once the event loop of a modal dialog runs.
    static void whenModal(std::function<void(QWidget *)> action)
    {
        // The zero-delay timer fires once the modal dialog's own event loop runs, because the call
        // that opens the dialog blocks until it closes. The timer then waits up to 2000 ms for a
        // modal widget and runs action only if one appears.
        QTimer::singleShot(0, [action = std::move(action)] {
            QWidget *modal = nullptr;
            if (QTest::qWaitFor([&modal] { return (modal = QApplication::activeModalWidget()) != nullptr; }, 2000))
                action(modal);
        });
    }
};

} // namespace

TEST_F(SummaryInputTest, CtrlZAndCtrlYWalkTheWindowsHistory)
{
    frmSummary *w = openStory(u"judge"_s);
    const QString built = w->txtAbstract->toPlainText();
    QTest::keyClick(w->txtAbstract, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(w->txtAbstract, u"xy"_s);
    // Each typed character is one recorded edit, so "xy" leaves the position at 2.
    ASSERT_EQ(w->undoHistory().position(), 2);

    // Ctrl+Z must step the window's own history, moving the position down rather than recording a
    // new edit.
    QTest::keyClick(w->txtAbstract, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w->undoHistory().position(), 1) << "one step of the window's history, not a new edit";
    EXPECT_EQ(w->txtAbstract->toPlainText(), built + u"x"_s);
    QTest::keyClick(w->txtAbstract, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w->txtAbstract->toPlainText(), built);
    QTest::keyClick(w->txtAbstract, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(w->txtAbstract->toPlainText(), built + u"x"_s);
    // After two undos the position was 0, and one redo brings it back to 1.
    EXPECT_EQ(w->undoHistory().position(), 1);

    // The toolbar's buttons walk the same history.
    clickToolbar(w, u"undo"_s);
    EXPECT_EQ(w->txtAbstract->toPlainText(), built);
    clickToolbar(w, u"redo"_s);
    EXPECT_EQ(w->txtAbstract->toPlainText(), built + u"x"_s);
}

TEST_F(SummaryInputTest, CtrlXPutsTheSelectionOnTheClipboardAndLeavesTheText)
{
    frmSummary *w = openStory(u"judge"_s);
    const QString built = w->txtAbstract->toPlainText();
    const qsizetype harbour = built.indexOf(u"harbour"_s);
    ASSERT_GE(harbour, 0);
    // The index + 2 puts the double-click inside the word; trimmed() allows for a trailing space
    // that the word selection may take.
    selectWordAt(w, harbour + 2);
    ASSERT_EQ(w->txtAbstract->textCursor().selectedText().trimmed(), u"harbour"_s);
    EXPECT_TRUE(w->itmCut->isEnabled()) << "the mouse's selection offers Cut";

    // Ctrl+X only copies here: the text is unchanged and the position stays 0, so no edit was
    // recorded.
    QTest::keyClick(w->txtAbstract, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text().trimmed(), u"harbour"_s);
    EXPECT_EQ(w->txtAbstract->toPlainText(), built) << "Cut leaves the text in the window";
    EXPECT_EQ(w->undoHistory().position(), 0);

    // Ctrl+C is the window's Copy, which offers Paste.
    QApplication::clipboard()->clear();
    // Paste is switched off first, so the next check shows that Copy turns it on.
    w->itmPaste->setEnabled(false);
    QTest::keyClick(w->txtAbstract, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text().trimmed(), u"harbour"_s);
    EXPECT_TRUE(w->itmPaste->isEnabled());
}

// The paste keys in the summary's text, whatever the clipboard holds: data
// without any format (what a paste finds on an X server whose clipboard has
// no owner) pastes nothing and leaves the program running; text pastes.
TEST_F(SummaryInputTest, ThePasteKeysTakeOnlyWhatTheClipboardHolds)
{
    frmSummary *w = openStory(u"judge"_s);
    const struct {
        const char *what;
        std::function<void()> fill;
        QString pasted;
    } clipboards[] = {
        { "an empty clipboard", [] { QApplication::clipboard()->clear(); }, QString() },
        { "data without any format", [] { QApplication::clipboard()->setMimeData(new QMimeData); }, QString() },
        { "text", [] { QApplication::clipboard()->setText(u"Gulls."_s); }, u"Gulls."_s },
    };
    const struct {
        const char *what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {
        { "Ctrl+V", Qt::Key_V, Qt::ControlModifier },
        { "Shift+Insert", Qt::Key_Insert, Qt::ShiftModifier },
    };
    // Three clipboard contents times two paste keys give six runs. The cursor is moved to the end
    // each time, so a paste can only append.
    for (const auto &clipboard : clipboards)
        for (const auto &key : keys) {
            SCOPED_TRACE(std::string(key.what) + " with " + clipboard.what);
            w->txtAbstract->setFocus();
            w->txtAbstract->moveCursor(QTextCursor::End);
            const QString before = w->txtAbstract->toPlainText();
            clipboard.fill();
            // The key goes to whichever widget holds focus, as a real key press would.
            QTest::keyClick(QApplication::focusWidget(), key.key, key.modifiers);
            EXPECT_EQ(w->txtAbstract->toPlainText(), before + clipboard.pasted);
        }
}

TEST_F(SummaryInputTest, SavingUnderANameWithoutExtensionTakesTheChosenType)
{
    frmSummary *w = openStory(u"judge"_s);
    // The saved files are expected under this folder, so each case looks for its file in the test
    // home.
    appState().GeneralOutputFolder = home.path();
    const struct {
        QString name;
        int typeDowns; // presses of Down on the file type box
        QString written;
        bool plain;
    } cases[] = {
        { u"notes"_s, 0, u"notes.txt"_s, true }, { u"report"_s, 1, u"report.RTF"_s, false },
        { u"kept.txt"_s, 1, u"kept.txt"_s, true }, // the typed extension decides the format
    };
    // "notes" with the first type gives plain notes.txt, "report" after one Down gives report.RTF,
    // and "kept.txt" after one Down stays plain because its own extension wins.
    for (const auto &c : cases) {
        // The flag is reset so that each case must set it again by saving.
        appState().SummarySaved = false;
        activate(w); // the closed dialog leaves no window active
        // The dialog's widget tree is used through its object names: the type box is stepped with
        // Down, and the name is typed and confirmed with Return.
        whenModal([&c](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            ASSERT_TRUE(dialog);
            auto *types = dialog->findChild<QComboBox *>(u"fileTypeCombo"_s);
            auto *name = dialog->findChild<QLineEdit *>(u"fileNameEdit"_s);
            ASSERT_TRUE(types && name);
            for (int i = 0; i < c.typeDowns; ++i)
                QTest::keyClick(types, Qt::Key_Down);
            QTest::keyClicks(name, c.name);
            QTest::keyClick(name, Qt::Key_Return);
        });
        QTest::keyClick(w->txtAbstract, Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(appState().SummarySaved) << c.name.toStdString();
        // A file with exactly the typed name may exist only when that name already has the
        // extension that was written.
        EXPECT_FALSE(QFile::exists(home.path() + u'/' + c.name) && c.name != c.written) << "no file without extension";
        QFile file(home.path() + u'/' + c.written);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.written.toStdString();
        const QByteArray bytes = file.readAll();
        // RTF output is recognised by its leading "{\rtf" bytes, and plain text by their absence.
        EXPECT_EQ(bytes.startsWith("{\\rtf"), !c.plain) << c.written.toStdString();
        EXPECT_TRUE(bytes.contains("The harbour town woke early.")) << c.written.toStdString();
    }
}

TEST_F(SummaryInputTest, MenuCommandsThroughTheMenuBar)
{
    test::StandInMainWindow main;
    frmSummary *w = openStory(u"judge"_s);
    const QString built = w->txtAbstract->toPlainText();

    ASSERT_TRUE(test::chooseMenuAction(w->itmSelectAll));
    // Select All selects every character, so the selection has the same length as the text.
    EXPECT_EQ(w->txtAbstract->textCursor().selectedText().size(), built.size());
    ASSERT_TRUE(test::chooseMenuAction(w->itmCopyClip));
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(u"The harbour town woke early."_s));

    ASSERT_TRUE(test::chooseMenuAction(w->itmRightToLeft));
    EXPECT_TRUE(w->itmRightToLeft->isChecked());
    // Right To Left must both check the item and right-align the text's first block.
    EXPECT_TRUE(w->txtAbstract->document()->firstBlock().blockFormat().alignment() & Qt::AlignRight);

    const bool highlighted = w->itmHighlight->isChecked();
    ASSERT_TRUE(test::chooseMenuAction(w->itmHighlight));
    EXPECT_NE(w->itmHighlight->isChecked(), highlighted);
    // The setting must end up equal to the item's new check state, that is, opposite to the old
    // one.
    EXPECT_NE(appState().HighlightKeywords, highlighted);

    // The word-count box is answered ahead of time so it does not block; its text is then read
    // back.
    test::answerNextMessage(u"OK"_s);
    ASSERT_TRUE(test::chooseMenuAction(w->itmWords));
    EXPECT_TRUE(test::lastMessage().Text.startsWith(u"Words: "_s)) << test::lastMessage().Text.toStdString();

    ASSERT_TRUE(test::chooseMenuAction(w->itmFixSpaces));
    EXPECT_TRUE(w->itmFixSpaces->isChecked());

    ASSERT_TRUE(test::chooseMenuAction(w->itmShowTranslation));
    ASSERT_TRUE(windows::find<frmTranslate>());
    EXPECT_TRUE(windows::find<frmTranslate>()->isVisible());
    // Showing the translation window also checks the toolbar's encoding button.
    EXPECT_TRUE(w->toolbarButton(u"encoding"_s)->isChecked());
    // The new translation window took activation, so the summary window is activated again before
    // its menu is used.
    activate(w);
    ASSERT_TRUE(test::chooseMenuAction(w->itmHideTranslation));
    // The closed window is only deleted once deferred deletes run; only then does find return
    // null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(windows::find<frmTranslate>(), nullptr);
    EXPECT_TRUE(appState().TranslationDismissed);

    // Original puts the whole source story back in the box.
    ASSERT_TRUE(test::chooseMenuAction(w->itmOriginal));
    EXPECT_EQ(w->txtAbstract->toPlainText().trimmed(), test::storyText());

    ASSERT_TRUE(test::chooseMenuAction(w->itmClose));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(windows::find<frmSummary>(), nullptr);
}

TEST_F(SummaryInputTest, ToolbarAndShortcuts)
{
    frmSummary *w = openStory(u"judge"_s);
    test::answerNextMessage(u"OK"_s);
    clickToolbar(w, u"pie"_s);
    // The heading is compared with entry 164 of the interface texts rather than a literal.
    EXPECT_EQ(test::lastMessage().Heading, appState().InterfaceText.value(164));

    // The encoding button toggles the window: the first click opens it and enables Hide, and the
    // second closes it.
    clickToolbar(w, u"encoding"_s);
    ASSERT_TRUE(windows::find<frmTranslate>());
    EXPECT_TRUE(w->itmHideTranslation->isEnabled());
    activate(w);
    clickToolbar(w, u"encoding"_s);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(windows::find<frmTranslate>(), nullptr);

    // Ctrl+T shows the translation window again.
    activate(w);
    QTest::keyClick(w->txtAbstract, Qt::Key_T, Qt::ControlModifier);
    EXPECT_TRUE(windows::find<frmTranslate>());
    // Showing the window again through Ctrl+T clears the dismissed flag that Hide had set.
    EXPECT_FALSE(appState().TranslationDismissed);
    windows::unload<frmTranslate>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Ctrl+A then the copy button; the paste button then pastes at the end.
    activate(w);
    const QString built = w->txtAbstract->toPlainText();
    const qsizetype rain = built.indexOf(u"Rain"_s);
    selectWordAt(w, rain + 1);
    clickToolbar(w, u"copy"_s);
    EXPECT_EQ(QApplication::clipboard()->text().trimmed(), u"Rain"_s);
    EXPECT_TRUE(w->toolbarButton(u"paste"_s)->isEnabled());
    QTest::keyClick(w->txtAbstract, Qt::Key_End, Qt::ControlModifier);
    clickToolbar(w, u"paste"_s);
    // Paste must append the copied word at the end, where Ctrl+End left the cursor.
    EXPECT_TRUE(w->txtAbstract->toPlainText().trimmed().endsWith(u"Rain"_s));
}

TEST_F(SummaryInputTest, RightClickOpensThePopUpMenuAndItsCommandsRun)
{
    test::StandInMainWindow main;
    frmSummary *w = openStory(u"judge"_s);
    const QString built = w->txtAbstract->toPlainText();
    const qsizetype ship = built.indexOf(u"ship"_s);
    selectWordAt(w, ship + 1);

    ASSERT_TRUE(test::rightClickWidget(w->txtAbstract->viewport(), pointAt(w, ship + 1)));
    // The menu that opens must be the window's own pop-up menu.
    ASSERT_EQ(test::openPopup(), w->itmPopup);
    ASSERT_TRUE(test::choosePopupItem(w->itmHighlightSel->text()));
    EXPECT_EQ(appState().HighlightWord.trimmed(), u"ship"_s);
    QTextCursor coloured(w->txtAbstract->document());
    // charFormat reports the character before the cursor, so position + 1 reads the format of the
    // word's first letter.
    coloured.setPosition(int(w->txtAbstract->toPlainText().indexOf(u"ship"_s)) + 1);
    // Highlight Selected makes the selected word the highlight word and colours it pure blue.
    EXPECT_EQ(coloured.charFormat().foreground().color(), QColor(0, 0, 255));

    // "Search Selected" hands the word to the main window's search and closes the window.
    selectWordAt(w, w->txtAbstract->toPlainText().indexOf(u"market"_s) + 1);
    // The right-click lands on the first character, away from the selection, yet the command still
    // acts on the selected "market".
    ASSERT_TRUE(test::rightClickWidget(w->txtAbstract->viewport(), pointAt(w, 0)));
    ASSERT_TRUE(test::choosePopupItem(w->itmSearch->text()));
    // searches records each word handed to the main window's search.
    EXPECT_EQ(main.searches, QStringList { u"market"_s });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(windows::find<frmSummary>(), nullptr);
}

TEST_F(SummaryInputTest, KeywordDialogSkipsTheLoadingCaptionAndTakesTheWordsWhenTheyCome)
{
    test::StandInMainWindow main;
    const QString story = writeDocument(u"story.txt"_s, test::storyText());
    // The selected row and the search text give the keyword dialog its document and starting word.
    main.selectRow(story);
    main.cmbSearch->setEditText(u"harbour"_s);
    // The buttons carry the caption the main window gives them while a row's words load.
    const QString loading = appState().InterfaceText.value(212) + u"..."_s;
    for (StyleButton *button : main.cmdSeeAlso)
        button->setCaption(loading);
    frmKeyword *w = windows::show<frmKeyword>();
    activate(w);
    // The dialog waits 350 ms with only loading captions in place: no keyword may be taken, and
    // its timer must still be running.
    QTest::qWait(350);
    EXPECT_EQ(w->txtKeyword->count(), 0) << "the loading caption is no keyword";
    ASSERT_TRUE(w->Timer1->isActive());

    main.cmdSeeAlso[0]->setCaption(u"Ship"_s);
    main.cmdSeeAlso[1]->setCaption(u"Judge"_s);
    // The remaining buttons are blanked, so only "Ship" and "Judge" can become entries.
    for (int i = 2; i < int(main.cmdSeeAlso.size()); ++i)
        main.cmdSeeAlso[i]->setCaption(QString());
    // The entries arrive through the dialog's timer, so the test polls until both are listed.
    ASSERT_TRUE(QTest::qWaitFor([w] { return w->txtKeyword->count() == 2; }));
    EXPECT_EQ(w->txtKeyword->itemText(1), u"Judge"_s);

    // The user steps to the second related word with the keyboard and presses Enter in the box.
    w->txtKeyword->setFocus();
    QTest::keyClick(w->txtKeyword, Qt::Key_Down);
    // Two presses of Down must end on the second entry.
    QTest::keyClick(w->txtKeyword, Qt::Key_Down);
    EXPECT_EQ(w->txtKeyword->currentText(), u"Judge"_s);
    QTest::keyClick(w->txtKeyword, Qt::Key_Return);
    // Enter takes the chosen word as the search keyword and opens a summary built around it.
    EXPECT_EQ(appState().SearchKeyword, u"Judge"_s);
    ASSERT_TRUE(windows::find<frmSummary>());
    EXPECT_TRUE(windows::find<frmSummary>()->txtAbstract->toPlainText().contains(u"judge"_s));
}

TEST_F(SummaryInputTest, ChainSummaryTitleNamesTheChainsDocuments)
{
    test::StandInMainWindow main;
    AppState &state = appState();
    // The document of an earlier summary, which is not in the chain.
    state.SummarySourcePath = writeDocument(u"earlier.txt"_s, test::storyText());
    const QString a = writeDocument(u"a.txt"_s, u"The harbour was full of ships. The judge came late."_s);
    const QString b = writeDocument(u"b.htm"_s, u"<p>Ships left the harbour at dawn.</p>"_s);
    const QString c = writeDocument(u"c.txt"_s, u"Nothing about it here."_s);
    main.cmbSearch->setEditText(u"harbour"_s);
    frmChain *w = windows::show<frmChain>();
    for (const QString &path : { a, b, c })
        w->addResult({ .path = path });
    activate(w);
    // Tick a and b: click each row and press Space.
    for (int row : { 0, 1 }) {
        ASSERT_TRUE(test::clickItem(w->lstSol, w->lstSol->model()->index(row, 0)));
        // Clicking selects the row, and Space toggles its check box; the third row stays unticked.
        QTest::keyClick(w->lstSol, Qt::Key_Space);
    }
    ASSERT_EQ(w->lstSol->topLevelItem(1)->checkState(0), Qt::Checked);
    ASSERT_EQ(w->lstSol->topLevelItem(2)->checkState(0), Qt::Unchecked);
    ASSERT_TRUE(test::clickWidget(w->cmdSummary));

    frmSummary *summary = windows::find<frmSummary>();
    ASSERT_TRUE(summary);
    // The title quotes the keyword and lists only the ticked files, separated by a comma and a
    // space.
    EXPECT_EQ(summary->windowTitle(), u"Summary - [Keyword: \"harbour\"] - [Source: a.txt, b.htm]"_s);
    // A rebuild from the bar keeps naming the chain.
    activate(summary);
    QTest::keyClick(summary->FlatScrollBar1, Qt::Key_End);
    QCoreApplication::processEvents();
    // The rebuild from the bar must keep the chain's files in the title rather than switching to
    // the single source path.
    EXPECT_EQ(summary->windowTitle(), u"Summary - [Keyword: \"harbour\"] - [Source: a.txt, b.htm]"_s);
}

TEST_F(SummaryInputTest, EnterInTheWordBoxTranslatesAndTheOldTranslationGoes)
{
    // The test writes a two-word dictionary into the home folder; the box below is then searched
    // for "English to French".
    writeDictionary(u"DictionaryFrench.dic"_s, { { u"ship"_s, u"navire"_s }, { u"harbour"_s, u"port"_s } });
    frmTranslate *t = windows::show<frmTranslate>();
    activate(t);
    // The dictionary chosen from the keyboard.
    for (int i = 0; i < t->cmbDICS->count() && t->cmbDICS->currentText() != u"English to French"_s; ++i)
        QTest::keyClick(t->cmbDICS, Qt::Key_Down);
    ASSERT_EQ(t->cmbDICS->currentText(), u"English to French"_s);

    t->txtWord->setFocus();
    QWidget *box = QApplication::focusWidget();
    // The word box is editable, so focus may land on the box itself or on its line edit.
    ASSERT_TRUE(box == t->txtWord || box == t->txtWord->lineEdit());
    QTest::keyClicks(box, u"ship"_s);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(t->lblTranslation->text(), u"navire"_s);
    // The word just translated is placed first in the box's list.
    EXPECT_EQ(t->txtWord->itemText(0), u"ship"_s);

    // A new word replaces the old translation; an unknown one leaves none beside it.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, u"harbour"_s);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(t->lblTranslation->text(), u"port"_s);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, u"zebra"_s);
    QTest::keyClick(box, Qt::Key_Return);
    // An unknown word clears the label instead of leaving the last translation in it.
    EXPECT_EQ(t->lblTranslation->text(), QString());
    EXPECT_EQ(t->txtWord->itemText(0), u"zebra"_s);

    // The button translates too.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, u"ship"_s);
    // The button must translate the typed word just as Enter does.
    ASSERT_TRUE(test::clickWidget(t->cmdTranslate));
    EXPECT_EQ(t->lblTranslation->text(), u"navire"_s);
}

TEST_F(SummaryInputTest, CommandsThatRewriteTheText)
{
    test::StandInMainWindow main;
    frmSummary *w = openStory(u"judge"_s);
    const QString built = w->txtAbstract->toPlainText();

    // "Summarize By..." on a selected word makes it the keyword.
    selectWordAt(w, built.indexOf(u"ship"_s) + 1);
    ASSERT_TRUE(test::rightClickWidget(w->txtAbstract->viewport(), pointAt(w, built.indexOf(u"ship"_s) + 1)));
    ASSERT_TRUE(test::choosePopupItem(w->itmSummPop->text()));
    EXPECT_EQ(appState().SearchKeyword, u"ship"_s);
    // Summarize By makes the word the keyword and renames the window after it.
    EXPECT_EQ(w->windowTitle(), u"Summary - [Keyword: \"ship\"] - [Source: story.txt]"_s);

    // The font dialog (answered here) restyles the text and is remembered.
    const auto savedFont = frmSummary::fontChooser();
    // The font dialog is a replaceable static function; this one accepts at once with a bold
    // 14-point serif font.
    frmSummary::fontChooser() = [](QWidget *, const QFont &, bool *ok) {
        *ok = true;
        QFont chosen(u"DejaVu Serif"_s, 14);
        chosen.setBold(true);
        return chosen;
    };
    activate(w);
    QTest::keyClick(w->txtAbstract, Qt::Key_F, Qt::ControlModifier);
    // The real chooser is put back right after use, so later tests get the real dialog.
    frmSummary::fontChooser() = savedFont;
    EXPECT_EQ(appState().SummaryFontName, u"DejaVu Serif"_s);
    EXPECT_EQ(appState().SummaryFontSize, 14);
    EXPECT_TRUE(appState().SummaryFontBold);

    // Regrouping by topics puts each topic in capitals over its sentences.
    appState().BlackListWords = u" THE ON "_s;
    ASSERT_TRUE(test::chooseMenuAction(w->itmRearrange));
    const QString grouped = w->txtAbstract->toPlainText();
    // The first line of the grouped text is the first topic's heading.
    const QString topic = grouped.section(u'\n', 0, 0);
    EXPECT_FALSE(topic.isEmpty());
    EXPECT_EQ(topic, topic.toUpper()) << grouped.toStdString();
    EXPECT_NE(topic, u"THE"_s) << "a blocked word is no topic";

    // Highlight Topics runs to its end without a database and gives the bar back.
    ASSERT_TRUE(test::chooseMenuAction(w->itmHyperlinks));
    // Highlight Topics has finished when its stop button is hidden again and the bar is enabled.
    EXPECT_TRUE(w->cmdStop->isHidden());
    EXPECT_TRUE(w->FlatScrollBar1->isEnabled());

    // The toolbar's save and original buttons.
    const auto savedChooser = frmSummary::saveFileChooser();
    const QString target = home.path() + u"/from-toolbar.rtf"_s;
    // The save chooser answers with a fixed path, so the save button writes RTF without a dialog.
    frmSummary::saveFileChooser() = [target](QWidget *, const QString &, const QString &) { return target; };
    clickToolbar(w, u"save"_s);
    frmSummary::saveFileChooser() = savedChooser;
    EXPECT_TRUE(QFile::exists(target));
    EXPECT_TRUE(appState().SummarySaved);
    clickToolbar(w, u"original"_s);
    EXPECT_EQ(w->txtAbstract->toPlainText().trimmed(), test::storyText());
}

TEST_F(SummaryInputTest, CtrlEWidensTheSelectedSentence)
{
    frmSummary *w = openStory(u"judge"_s);
    // A short summary of the story, as the bar at a third would give it.
    w->setTextPlain(u"The harbour town woke early. Rain fell on the old roofs. Everyone slept."_s);
    w->Label1->setText(u"Summary Ratio: 30%"_s);
    selectWordAt(w, w->txtAbstract->toPlainText().indexOf(u"Rain"_s) + 1);
    activate(w);
    QTest::keyClick(w->txtAbstract, Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(w->txtAbstract->toPlainText().contains(u"The judge walked to the court. Rain fell"_s))
        << w->txtAbstract->toPlainText().toStdString();
}

namespace {

// The text of a PDF as pdftotext (poppler-utils) reads it, its blanks and
// line ends collapsed; `fonts` gets what pdffonts lists.
QString pdfText(const QString &pdf, QString *fonts = nullptr)
{
    // Runs a command-line tool, allowing it 30 seconds. On timeout, crash or a nonzero exit the
    // test fails and the text is empty, so the checks that follow fail with messages.
    const auto run = [](const QString &program, const QStringList &arguments) {
        QProcess tool;
        tool.start(program, arguments);
        if (!tool.waitForFinished(30000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
            ADD_FAILURE() << program.toStdString() << " could not read the PDF (scripts/install-deps installs it)";
            return QString();
        }
        return QString::fromUtf8(tool.readAllStandardOutput());
    };
    if (fonts)
        *fonts = run(u"pdffonts"_s, { pdf });
    // simplified() collapses the tool's line breaks and runs of blanks, so phrases split across
    // lines still match.
    return run(u"pdftotext"_s, { pdf, u"-"_s }).simplified();
}

} // namespace

TEST_F(SummaryInputTest, PrintPageSetupAndFontThroughTheMenus)
{
    frmSummary *w = openStory(u"judge"_s);
    // The print dialog is answered here: a PDF file stands for the printer.
    const QString pdf = home.path() + u"/printed.pdf"_s;
    int dialogs = 0;
    const auto savedPrint = frmSummary::printChooser();
    const auto savedFont = frmSummary::fontChooser();
    // The guard restores both choosers even when an ASSERT leaves the test body early.
    const auto restore = qScopeGuard([&] {
        frmSummary::printChooser() = savedPrint;
        frmSummary::fontChooser() = savedFont;
    });
    // Counts each dialog and sends the printer's output to a PDF file, answering as if the dialog
    // were accepted.
    frmSummary::printChooser() = [&](QWidget *, QPrinter *printer) {
        ++dialogs;
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        return true;
    };
    frmSummary::fontChooser() = [](QWidget *, const QFont &, bool *ok) {
        *ok = true;
        QFont chosen(u"DejaVu Serif"_s, 14);
        chosen.setBold(true);
        return chosen;
    };

    // Page Setup asks the dialog and prints nothing.
    ASSERT_TRUE(test::chooseMenuAction(w->itmSetup));
    // Page Setup uses the same chooser once and writes no file.
    EXPECT_EQ(dialogs, 1);
    EXPECT_FALSE(QFile::exists(pdf));

    // The chosen font is shown and printed.
    ASSERT_TRUE(test::chooseMenuAction(w->itmFont));
    QTextCursor start(w->txtAbstract->document());
    // Position 1 makes charFormat read the first character of the text.
    start.setPosition(1);
    EXPECT_EQ(start.charFormat().font().family(), u"DejaVu Serif"_s);
    EXPECT_TRUE(start.charFormat().font().bold());

    ASSERT_TRUE(test::chooseMenuAction(w->itmPrint));
    EXPECT_EQ(dialogs, 2);
    QString fonts;
    const QString printed = pdfText(pdf, &fonts);
    EXPECT_TRUE(printed.contains(u"The harbour town woke early."_s)) << printed.toStdString();
    EXPECT_TRUE(printed.contains(u"The judge heard the case of the ship."_s)) << printed.toStdString();
    // pdffonts lists the embedded fonts, so the bold serif must appear as DejaVuSerif-Bold.
    EXPECT_TRUE(fonts.contains(u"DejaVuSerif-Bold"_s)) << fonts.toStdString();

    // With a word selected only that word is printed (the page's number stands below it).
    const qsizetype rain = w->txtAbstract->toPlainText().indexOf(u"Rain"_s);
    ASSERT_GE(rain, 0);
    selectWordAt(w, rain + 1);
    // The earlier PDF is removed, so the text read back can come only from this print.
    QFile::remove(pdf);
    activate(w);
    QTest::keyClick(w->txtAbstract, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(dialogs, 3);
    const QString part = pdfText(pdf);
    // "fell" follows "Rain" in the story, so its absence shows that nothing beyond the selected
    // word was printed.
    EXPECT_TRUE(part.startsWith(u"Rain"_s) && !part.contains(u"fell"_s)) << part.toStdString();
}
