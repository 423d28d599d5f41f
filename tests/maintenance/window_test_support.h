// Shared by the maintenance window tests: a fresh program folder and state, dialogs answered, screenshots.
#pragma once

#include "support/temp_home.h"

#include "shell/window_registry.h"

#include <QApplication>
#include <QString>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

class QWidget;

namespace qiv::test {

// Each test starts from a fresh state with the English texts and ends with
// every window it loaded unloaded.
struct MaintenanceWindowTest : ::testing::Test {
    void SetUp() override;
    void TearDown() override;
    TempHome home;
};

// A stand-in for the main window: its language items, checkable.
struct MainWindowStub {
    MainWindowStub(bool english);
    ~MainWindowStub();
    QWidget *window = nullptr;
};

// The next input box is answered with the text, or cancelled.
void answerNextInputBox(std::optional<QString> text);
// The next file dialog chooses the file, or is cancelled.
void answerNextFileDialog(std::optional<QString> path);

// Runs action on the window of type W once it is loaded and shown, from
// the event loop of whoever then waits for it.
template <class W> void whenShown(std::function<void(W *)> action, int triesLeft = 1000)
{
    QTimer::singleShot(10, qApp, [action = std::move(action), triesLeft]() mutable {
        W *window = windows::find<W>();
        if (window && window->isVisible())
            action(window);
        else if (triesLeft > 0)
            whenShown<W>(std::move(action), triesLeft - 1);
        else
            ADD_FAILURE() << "the window was never shown";
    });
}

// Clicks one of the own buttons in its middle.
void click(QWidget *button);

// Saves the window's picture as build/artifacts/maintenance/<name>.png.
void saveScreenshot(QWidget *window, const QString &name);

} // namespace qiv::test
