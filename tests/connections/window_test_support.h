// What the connection and question windows' tests share: English texts, the main window, a small database, modal
// answers.
#pragma once

#include "database/app_state.h"
#include "language/apply_pack.h"
#include "language/english_texts.h"
#include "shell/main_window.h"
#include "shell/window_registry.h"
#include "support/message_answers.h"
#include "support/temp_home.h"
#include "support/test_database.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <memory>

// Readable failures for texts.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace qiv::test {

// Runs action on the next modal dialog once it is on screen (an input box,
// a file dialog), from the event loop that the dialog's exec starts.
inline void onNextModal(std::function<void(QWidget *)> action)
{
    auto *poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action] {
        if (QWidget *modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
            poll->stop();
            poll->deleteLater();
            action(modal);
        }
    });
    poll->start();
}

// A document with these keywords stored in order (count 1 each).
inline TestDocument documentWith(const QString &path, const QStringList &keywords)
{
    TestDocument d { .path = path };
    for (const QString &k : keywords)
        d.keywords.append({ k });
    return d;
}

class ConnectionWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        appState() = AppState {};
        appState().CategoryFilter = -1;
        appState().SourceFilter = -1;
        language::applyToState(language::builtInEnglish(), appState());
        main = std::make_unique<frmMain>();
        main->itmEnglish->setChecked(true);
    }
    void TearDown() override
    {
        windows::deleteAll();
        main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void useHebrew() { main->itmEnglish->setChecked(false); }

    QString loadDatabase(const TestDatabase &description, const QString &name = QStringLiteral("Test"))
    {
        appState().LoadedDatabasePath = writeDatabase(home.path(), name, description);
        return appState().LoadedDatabasePath;
    }

    static void saveArtifact(QWidget *w, const QString &name)
    {
        const QString folder = QStringLiteral(QIV_ARTIFACT_DIR) + QStringLiteral("/connections");
        QDir().mkpath(folder);
        EXPECT_TRUE(w->grab().save(folder + u'/' + name));
    }

    TempHome home;
    std::unique_ptr<frmMain> main;
};

} // namespace qiv::test
