// What the summary windows' tests share: English texts, a fresh program folder, a stand-in main window, screenshots.
#pragma once

#include "controls/style_button.h"
#include "database/app_state.h"
#include "language/apply_pack.h"
#include "language/english_texts.h"
#include "search/result_rows.h"
#include "shell/window_registry.h"
#include "support/message_answers.h"
#include "support/temp_home.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QTreeWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include <array>

namespace qiv::test {

// The main window's controls that the summary windows read, under their
// names: the search box, the results list, the related-word buttons and
// the language items.
class StandInMainWindow : public QWidget {
    Q_OBJECT
public:
    // Each control is a child of this widget, so it is deleted with the window and can be reached
    // by findChildren; the combo box is editable so that currentText returns typed text and not
    // only a list entry.
    StandInMainWindow()
    {
        setObjectName(QStringLiteral("frmMain"));
        cmbSearch = new QComboBox(this);
        cmbSearch->setObjectName(QStringLiteral("cmbSearch"));
        cmbSearch->setEditable(true);
        ListView1 = new QTreeWidget(this);
        ListView1->setObjectName(QStringLiteral("ListView1"));
        ListView1->setHeaderLabels({ QStringLiteral("Article"), QStringLiteral("Source"), QStringLiteral("Category"),
            QStringLiteral("Date") });
        // All 18 buttons share the one object name "cmdSeeAlso" and are told apart only by their
        // "Index" property, which runs from 0 to 17.
        for (int i = 0; i < int(cmdSeeAlso.size()); ++i) {
            cmdSeeAlso[i] = new StyleButton(QString(), this);
            cmdSeeAlso[i]->setObjectName(QStringLiteral("cmdSeeAlso"));
            cmdSeeAlso[i]->setProperty("Index", i);
        }
        // The four actions are placed in no menu. They exist only as children of this widget,
        // which is where tick looks for them.
        for (const char *name : { "itmEnglish", "itmHebrew", "itmFrench", "itmItalian" }) {
            auto *item = new QAction(QString::fromLatin1(name), this);
            item->setObjectName(QString::fromLatin1(name));
            item->setCheckable(true);
        }
    }

    // Checks the one action whose object name equals itemName and unchecks every other QAction
    // child, so at most one language reads as ticked; a name that matches none leaves all four
    // unchecked.
    void tick(const QString &itemName)
    {
        for (QAction *item : findChildren<QAction *>())
            item->setChecked(item->objectName() == itemName);
    }

    // A row selected in the results list.
    void selectRow(const QString &path)
    {
        // Each call appends a new row rather than replacing the old one. Clearing the selection
        // first keeps the newest row as the only one selected, even after earlier calls.
        auto *row = new QTreeWidgetItem(ListView1, { path, QStringLiteral("src"), QStringLiteral("cat"), QString() });
        ListView1->clearSelection();
        row->setSelected(true);
    }

    // Q_INVOKABLE makes the slot callable by name through the meta-object system; it records the
    // box's current text in searches instead of running a search, so tests can see what was asked
    // for.
    Q_INVOKABLE void cmdSearch_Click() { searches.append(cmbSearch->currentText()); }

    QComboBox *cmbSearch = nullptr;
    QTreeWidget *ListView1 = nullptr;
    // The pointers are value-initialised to null until the constructor fills each slot.
    std::array<StyleButton *, 18> cmdSeeAlso {};
    QStringList searches;
};

class SummaryWindowsTest : public ::testing::Test {
protected:
    // The shared app state is reset to its defaults and then given the built-in English pack, so
    // every test starts from English texts whatever an earlier test changed.
    void SetUp() override
    {
        appState() = AppState {};
        language::applyToState(language::builtInEnglish(), appState());
    }
    void TearDown() override
    {
        // Windows are deleted first, and then any pending deferred deletions are processed, so no
        // window from this test is still alive when the next SetUp runs.
        windows::deleteAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QString writeDocument(const QString &name, const QString &text) const
    {
        // The text is stored as UTF-8 inside this fixture's temporary home, and the call returns
        // the path of the written file.
        return home.writeFile(name, text.toUtf8());
    }

    static void saveArtifact(QWidget *w, const QString &name)
    {
        // QIV_ARTIFACT_DIR comes from the build. mkpath creates the folder and its parents when
        // missing, and grab renders the widget into a pixmap. A failed save is a non-fatal
        // failure, so the test still runs to its end.
        const QString folder = QStringLiteral(QIV_ARTIFACT_DIR);
        QDir().mkpath(folder);
        EXPECT_TRUE(w->grab().save(folder + u'/' + name));
    }

    // Each test gets its own fixture object, so each test gets a fresh temporary home.
    TempHome home;
};

// A short story of ten sentences with the keyword in a few of them.
inline QString storyText()
{
    // Ten sentences: "judge" is in the 3rd and 7th, "ship" in the 5th and 7th, and "harbour" in
    // the 1st and 9th.
    return QStringLiteral(
        "The harbour town woke early. Fishing boats left before the sun. The judge walked to the court. "
        "Rain fell on the old roofs. A ship from the north came in. Traders met at the market. "
        "The judge heard the case of the ship. Children ran along the quay. "
        "Night came over the harbour. Everyone slept.");
}

} // namespace qiv::test
