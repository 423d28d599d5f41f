// What the building windows' tests share: English texts, a fresh program folder, answered dialogs, screenshots.
#pragma once

#include "building/folder_places.h"
#include "building/review_window.h"
#include "building/window_parts.h"
#include "database/app_state.h"
#include "language/apply_pack.h"
#include "language/english_texts.h"
#include "shell/window_registry.h"
#include "support/message_answers.h"
#include "support/temp_home.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <utility>

namespace qiv::test {

class BuildingWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        appState() = AppState {};
        language::applyToState(language::builtInEnglish(), appState());
        appState().FilePatterns = QStringLiteral("*.txt");
        appState().UseMode = QStringLiteral("A");
        appState().DatabasesFolder = home.path() + QStringLiteral("/Databases/");
        QDir().mkpath(appState().DatabasesFolder);
        m_savedDialogs = building::platformDialogs();
        m_savedPlaces = building::folderPlaces();
        m_savedReview = building::documentReview();
        building::platformDialogs().openFile
            = [this](QWidget *, const QString &title, const QString &, const QString &) { return answer(title); };
        building::platformDialogs().saveFile = building::platformDialogs().openFile;
        building::platformDialogs().inputText
            = [this](QWidget *, const QString &prompt, const QString &) { return answer(prompt); };
        building::folderPlaces() = [this] { return places; };
    }
    void TearDown() override
    {
        windows::deleteAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        building::platformDialogs() = m_savedDialogs;
        building::folderPlaces() = m_savedPlaces;
        building::documentReview() = m_savedReview;
        EXPECT_TRUE(answers.empty()) << "a dialog answer was not asked for";
    }

    // The next platform dialog (file or input) answers this; nothing = cancelled.
    void answerDialog(std::optional<QString> chosen) { answers.push_back(std::move(chosen)); }
    // What happens while the next platform dialog is open, before it answers.
    void whileNextDialogOpen(std::function<void()> action) { m_whileOpen = std::move(action); }

    // Closes the window as its close box does and lets the unload that follows
    // and its deferred deletion run, as the loop of a wait it is closed in would.
    static void closeNow(QWidget *window)
    {
        window->close();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A folder below the test's home with files of these names (text "word").
    QString makeFolder(const QString &relative, const QStringList &files = {}) const
    {
        const QString folder = home.path() + u'/' + relative;
        QDir().mkpath(folder);
        for (const QString &name : files)
            home.writeFile(relative + u'/' + name, "a few words of text for the index\r\n");
        return folder;
    }

    static void saveArtifact(QWidget *w, const QString &name)
    {
        const QString folder = QStringLiteral(QIV_ARTIFACT_DIR);
        QDir().mkpath(folder);
        EXPECT_TRUE(w->grab().save(folder + u'/' + name));
    }

    // Runs action once the event loop that a window's wait starts is running.
    static void whenWaiting(std::function<void()> action) { QTimer::singleShot(0, std::move(action)); }

    static bool processUntil(const std::function<bool()> &done, int limitMs = 20000)
    {
        QDeadlineTimer deadline(limitMs);
        while (!done()) {
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return true;
    }

    TempHome home;
    building::FolderPlaces places;
    QStringList dialogTitles;
    std::deque<std::optional<QString>> answers;

private:
    std::optional<QString> answer(const QString &title)
    {
        dialogTitles.append(title);
        if (auto action = std::exchange(m_whileOpen, {}))
            action();
        if (answers.empty())
            return std::nullopt;
        std::optional<QString> next = answers.front();
        answers.pop_front();
        return next;
    }
    std::function<void()> m_whileOpen;
    building::PlatformDialogs m_savedDialogs;
    std::function<building::FolderPlaces()> m_savedPlaces;
    std::function<DocumentReview *()> m_savedReview;
};

} // namespace qiv::test
