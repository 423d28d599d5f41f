// The translation window and the summary window's pointer translation.
#include "summary_test_support.h"

#include "summaries/dictionary_builder.h"
#include "summaries/frm_summary.h"
#include "summaries/frm_translate.h"
#include "support/user_input.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QTextEdit>
#include <QTextLayout>
#include <QAbstractTextDocumentLayout>

using namespace qiv;
using namespace Qt::StringLiterals;

namespace {

// Each test creates its own StandInMainWindow before any window is shown, so a language item can
// be ticked before a window reads it.
class TranslateTest : public test::SummaryWindowsTest {
protected:
    // A dictionary of our own in the program's folder.
    QString writeDictionary(const QString &fileName, const QList<dictionary::Entry> &entries)
    {
        // Dictionaries go into the "home" subfolder of the temporary home, encoded from plain word
        // and translation pairs.
        return home.writeFile(u"home/"_s + fileName, dictionary::encodeDictionary(entries));
    }
    void translate(frmTranslate *w, const QString &word)
    {
        // The word is put into the box's edit text, and the click handler is called directly,
        // without a button press.
        w->txtWord->setEditText(word);
        w->cmdTranslate_Click();
    }
    test::StandInMainWindow main;
};

} // namespace

TEST_F(TranslateTest, EachInstalledDictionaryTranslates)
{
    frmTranslate *w = windows::show<frmTranslate>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), u"Translation"_s);
    EXPECT_EQ(w->cmbDICS->currentIndex(), -1) << "nothing chosen without a language item";
    const struct {
        QString item, word, part;
    } cases[] = {
        { u"English to Hebrew"_s, u"water"_s, u"מים"_s },
        { u"English to French"_s, u"dog"_s, u"chien"_s },
        { u"English to Italian"_s, u"house"_s, u"casa"_s },
        { u"English to Spanish"_s, u"dog"_s, u"perro"_s },
        { u"English to German"_s, u"water"_s, u"Wasser"_s },
    };
    for (const auto &c : cases) {
        // Each dictionary is picked by its visible list text. The click handler is called after
        // changing the index, before translating.
        const int index = w->cmbDICS->findText(c.item);
        ASSERT_GE(index, 0) << c.item.toStdString();
        w->cmbDICS->setCurrentIndex(index);
        w->cmbDICS_Click();
        translate(w, c.word);
        EXPECT_TRUE(w->lblTranslation->text().contains(c.part))
            << c.item.toStdString() << ": " << w->lblTranslation->text().toStdString();
    }
    translate(w, u"qwertyuiop"_s);
    EXPECT_EQ(w->lblTranslation->text(), QString()) << "an unknown word empties the caption";
    saveArtifact(w, u"translation_window.png"_s);
}

TEST_F(TranslateTest, HebrewInterfacePreselectsAndTheUsersCopyComesFirst)
{
    // Hebrew is ticked before the window is shown, so the list preselects the Hebrew dictionary at
    // load.
    main.tick(u"itmHebrew"_s);
    const QString own = writeDictionary(u"DictionaryHebrew.dic"_s, { { u"house"_s, u"בית שלי"_s } });
    frmTranslate *w = windows::show<frmTranslate>();
    EXPECT_EQ(w->cmbDICS->currentText(), u"English to Hebrew"_s);
    // The file written in the user's home is chosen over any installed Hebrew dictionary.
    EXPECT_EQ(appState().DictionaryPath, own);
    // " HOUSE " is expected to match "house", so the lookup ignores the surrounding blanks and the
    // letter case.
    translate(w, u" HOUSE "_s);
    EXPECT_EQ(w->lblTranslation->text(), u"בית שלי"_s);
}

TEST_F(TranslateTest, HistoryKeepsTheNewestTenAndEnterNeedsAWord)
{
    frmTranslate *w = windows::show<frmTranslate>();
    // Eleven requests, w1 to w11, are made. Newest first, the list keeps w11 down to w2, and w1 is
    // dropped.
    for (int i = 1; i <= 11; ++i)
        translate(w, u"w%1"_s.arg(i));
    ASSERT_EQ(w->txtWord->count(), 10);
    EXPECT_EQ(w->txtWord->itemText(0), u"w11"_s);
    EXPECT_EQ(w->txtWord->itemText(9), u"w2"_s);

    w->txtWord->setEditText(u"  "_s);
    EXPECT_FALSE(w->cmdTranslate->isEnabled());
    // With a blank word the button is disabled, and Return adds nothing to the history.
    QTest::keyClick(w->txtWord->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(w->txtWord->count(), 10);
    EXPECT_EQ(w->txtWord->itemText(0), u"w11"_s);
}

TEST_F(TranslateTest, NoDictionaryAtAll)
{
    test::TempHome empty;
    // The resource folder points nowhere only while the window is built. It is restored at once so
    // later tests find their dictionaries, and the window keeps its empty list.
    qputenv("QIV_RESOURCES", (empty.path() + u"/none"_s).toUtf8());
    frmTranslate *w = windows::show<frmTranslate>();
    qputenv("QIV_RESOURCES", QByteArray(QIV_RESOURCES_DIR));
    EXPECT_EQ(w->cmbDICS->count(), 0);
    EXPECT_EQ(w->lblTranslation->text(), u"No dictionary was found."_s);
    translate(w, u"house"_s);
    EXPECT_EQ(w->lblTranslation->text(), u"No dictionary was found."_s);
    EXPECT_EQ(w->txtWord->itemText(0), u"house"_s) << "the request is still recorded";
}

// Dictionaries are there but none is chosen: a request says so instead of
// doing nothing; once one is chosen from the list, the word is translated.
TEST_F(TranslateTest, ARequestWithoutAChosenDictionarySaysSo)
{
    writeDictionary(u"DictionaryFrench.dic"_s, { { u"ship"_s, u"navire"_s } });
    frmTranslate *w = windows::show<frmTranslate>();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->cmbDICS->currentIndex(), -1);
    // These helpers go through real input, by typing and clicking, rather than calling the
    // handlers, so the button's enabled state matters.
    test::typeText(w->txtWord, u"ship"_s);
    ASSERT_TRUE(test::clickWidget(w->cmdTranslate));
    EXPECT_EQ(w->lblTranslation->text(), u"Choose a dictionary in the list above first."_s);
    EXPECT_EQ(w->txtWord->itemText(0), u"ship"_s) << "the request is still recorded";

    ASSERT_TRUE(test::chooseComboEntry(w->cmbDICS, w->cmbDICS->findText(u"English to French"_s)));
    ASSERT_TRUE(test::clickWidget(w->cmdTranslate));
    EXPECT_EQ(w->lblTranslation->text(), u"navire"_s);
}

TEST_F(TranslateTest, PointerTranslationInTheSummaryWindow)
{
    main.tick(u"itmEnglish"_s);
    writeDictionary(u"DictionaryFrench.dic"_s, { { u"ship"_s, u"navire"_s }, { u"harbour"_s, u"port"_s } });
    frmTranslate *t = windows::show<frmTranslate>();
    t->cmbDICS->setCurrentIndex(t->cmbDICS->findText(u"English to French"_s));
    t->cmbDICS_Click();
    appState().SummarySourcePath = writeDocument(u"s.txt"_s, u"A ship in the harbour."_s);
    frmSummary *s = windows::show<frmSummary>();
    s->setTextPlain(u"A ship in the harbour."_s);
    s->resize(640, 520);

    // Takes the centre of the cursor rectangle at a position and moves it 3 pixels right, so the
    // point falls inside the next character. In "A ship in the harbour.", position 3 is the "h" of
    // "ship" and position 14 the "h" of "harbour".
    const auto pointAt = [s](int position) {
        QTextCursor cursor(s->txtAbstract->document());
        cursor.setPosition(position);
        return s->txtAbstract->cursorRect(cursor).center() + QPoint(3, 0);
    };
    ASSERT_EQ(s->wordAt(pointAt(3)), u"ship"_s);
    s->txtAbstract_MouseMove(pointAt(3));
    EXPECT_EQ(t->lblTranslation->text(), u"navire"_s);
    EXPECT_EQ(t->Label1->text(), u"Translation: "_s);
    EXPECT_EQ(t->txtWord->itemText(0), u"ship"_s);
    EXPECT_EQ(t->txtWord->itemText(1), u"ship"_s) << "the word stands twice at the top";
    const int count = t->txtWord->count();
    // Position 4 is the "i" of the same word. Since the word has not changed, the history gains no
    // entry.
    s->txtAbstract_MouseMove(pointAt(4)); // still on "ship"
    EXPECT_EQ(t->txtWord->count(), count);

    s->txtAbstract_MouseMove(pointAt(14));
    EXPECT_EQ(t->lblTranslation->text(), u"port"_s);

    // Dismissed with the hide command: moving over words only keeps the menu right.
    appState().AutoShowTranslation = true;
    // AutoShowTranslation is on, and still a later move over a word must not bring back the window
    // that the hide command closed.
    s->itmHideTranslation_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(windows::find<frmTranslate>(), nullptr);
    s->txtAbstract_MouseMove(pointAt(3));
    EXPECT_EQ(windows::find<frmTranslate>(), nullptr);
    EXPECT_TRUE(s->itmShowTranslation->isEnabled());
    EXPECT_FALSE(s->itmHideTranslation->isEnabled());
}
