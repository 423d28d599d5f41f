// A test fixture that starts the main window in a fresh program folder and sees the program end.
#pragma once

#include "database/app_state.h"
#include "platform/services.h"
#include "shell/main_window.h"
#include "shell/program_end.h"
#include "shell/window_registry.h"
#include "support/temp_home.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace qiv::test {

// Counts the program's ends instead of leaving the event loop.
class RecordingEnder : public program::Ender {
public:
    void endProgram(int) override { ++ends; }
    int ends = 0;
};

// Runs the event loop until done() holds; false when it does not within the
// limit (a generous one: this is a wait for an event, never a measurement).
inline bool processUntil(const std::function<bool()> &done, int limitMs = 20000)
{
    QDeadlineTimer deadline(limitMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override
    {
        closeAll();
        program::setCommandLineArgument({});
        program::resetEnding();
    }

    // Loads and shows the main window as the splash does, and waits until its
    // deferred start has run. Null when the program ended on the way. The
    // expert mode counts as chosen; startAtModeChooser() leaves the choice to
    // the mode chooser, as a real start does.
    frmMain *start()
    {
        if (appState().UseMode.isEmpty())
            appState().UseMode = QStringLiteral("A");
        return startAtModeChooser();
    }

    frmMain *startAtModeChooser()
    {
        frmMain *w = windows::load<frmMain>();
        if (!w || program::ending())
            return nullptr;
        windows::raise(w);
        return waitForStart(w) ? w : nullptr;
    }

    // The fade-in has ended and the deferred start has run.
    bool waitForStart(frmMain *w)
    {
        return processUntil([w] {
            return program::ending()
                || (appState().FadeLevel > 255 && !w->tmrFade->isActive() && !w->Timer2->isActive());
        });
    }

    // Forgets the running program, as a new start in the same folder.
    void restart()
    {
        closeAll();
        reset();
    }

    void saveArtifact(QWidget *w, const QString &name)
    {
        const QString path = QStringLiteral(QIV_ARTIFACT_DIR) + u'/' + name;
        QDir().mkpath(QFileInfo(path).path());
        EXPECT_TRUE(w->grab().save(path));
    }

    TempHome home;
    std::shared_ptr<RecordingEnder> ender = std::make_shared<RecordingEnder>();
    services::Scoped<program::Ender> scopedEnder { ender };

private:
    void reset()
    {
        appState() = AppState {};
        program::resetEnding();
        ender->ends = 0;
    }
    // Deleting does not ask the exit question; the registry forgets each window.
    void closeAll()
    {
        windows::deleteAll();
        QCoreApplication::processEvents();
        // Windows unloaded during the test go too, so that none is found by
        // its name in the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

} // namespace qiv::test
