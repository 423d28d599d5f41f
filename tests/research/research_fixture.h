// What the research window tests share: a small database with its documents, the English texts, a stand-in main
// window, dialogs that answer without a person, and screenshots.
#pragma once

#include "research/research_dialogs.h"
#include "shell/main_window.h"
#include "support/temp_home.h"

#include <QComboBox>
#include <QFont>
#include <QString>
#include <QStringList>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

#include <memory>
#include <optional>

namespace qiv::test {

// The main window, made but not started: its search box and results list.
struct StandInMainWindow {
    StandInMainWindow();
    void setResults(const QStringList &paths);
    frmMain window;
    QComboBox *cmbSearch = nullptr;
    QTreeWidget *ListView1 = nullptr;
};

// What the fake dialogs answer, and what they were asked.
struct DialogAnswers {
    QStringList saveNames;
    QStringList openNames;
    std::optional<QFont> font;
    int asked = 0;
    // What the user does while the next dialog is open (runs once).
    std::function<void()> whileOpen;
    void duringDialog();
};

class ResearchWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the solar documents and their database and loads it.
    void loadSolarDatabase();
    // Saves a picture of the window under build/artifacts/research/.
    static void screenshot(QWidget *window, const QString &name);
    // Unloads every research window still loaded.
    static void unloadAll();

    TempHome home;
    QStringList documents;
    DialogAnswers answers;
    std::unique_ptr<research::ScopedResearchDialogs> dialogs;
};

} // namespace qiv::test
