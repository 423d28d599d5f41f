// The research window tests' shared fixture.
#include "research_fixture.h"

#include "database/app_state.h"
#include "language/apply_pack.h"
#include "language/english_texts.h"
#include "research/research_dialogs.h"
#include "research/research_state.h"
#include "shell/window_registry.h"
#include "support/test_database.h"

#include <QApplication>
#include <QDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace qiv::test {

// Binds the pointers to the main window's own search box and results list, so tests drive the real
// widgets.
StandInMainWindow::StandInMainWindow()
    : cmbSearch(window.cmbSearch)
    , ListView1(window.ListView1)
{
}

void StandInMainWindow::setResults(const QStringList &paths)
{
    // Replaces the results: each path becomes one top-level row owned by the list.
    ListView1->clear();
    for (const QString &path : paths)
        new QTreeWidgetItem(ListView1, { path });
}

void DialogAnswers::duringDialog()
{
    // whileOpen is emptied before it runs, so it runs at most once, even when it opens another
    // dialog.
    if (whileOpen)
        std::exchange(whileOpen, {})();
}

void ResearchWindowTest::SetUp()
{
    // Both global states start over, so no test sees what the last one left.
    appState() = AppState {};
    researchState() = ResearchState {};
    language::applyToState(language::builtInEnglish(), appState());
    // Tests run under use mode A; the test of the other mode sets its own.
    appState().UseMode = u"A"_s;
    research::ResearchDialogs fake;
    // Each fake counts the request, runs what the user does meanwhile, then answers the next
    // queued name, or an empty one, which the windows treat as a cancelled dialog.
    fake.saveFileName = [this](QWidget *, const QString &, const QString &) {
        ++answers.asked;
        answers.duringDialog();
        return answers.saveNames.isEmpty() ? QString() : answers.saveNames.takeFirst();
    };
    fake.openFileName = [this](QWidget *, const QString &, const QString &) {
        ++answers.asked;
        answers.duringDialog();
        return answers.openNames.isEmpty() ? QString() : answers.openNames.takeFirst();
    };
    // answers.font is optional; left empty, it answers a cancelled font dialog.
    fake.chooseFont = [this](QWidget *, const QFont &) {
        ++answers.asked;
        answers.duringDialog();
        return answers.font;
    };
    // The fakes stay installed while dialogs lives; TearDown releases them only after the windows
    // are unloaded.
    dialogs = std::make_unique<research::ScopedResearchDialogs>(fake);
}

void ResearchWindowTest::TearDown()
{
    unloadAll();
    dialogs.reset();
}

void ResearchWindowTest::unloadAll()
{
    // Unloads every window the registry lists, whatever its kind.
    for (QWidget *window : windows::loadedWindows())
        windows::unload(window);
    // Deferred deletions run here, so the next test starts with no window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void ResearchWindowTest::loadSolarDatabase()
{
    // Three documents: alpha and beta mention solar, panel and battery, while gamma has no panel,
    // so a research on Panel cites two.
    documents = {
        home.writeFile(u"docs/alpha.txt"_s,
            "Solar panel prices fell. The panel output rose in summer. Cats sleep well. "
            "Battery storage helps every solar panel owner. "),
        home.writeFile(
            u"docs/beta.txt"_s, "Solar panel prices fell. Panel roof mounts are sturdy. A battery lasts for years. "),
        home.writeFile(u"docs/gamma.txt"_s, "Battery makers love solar power. Nothing else here. "),
    };
    TestDatabase db;
    // The database lists each document's words; only beta also has roof.
    db.documents = {
        { documents[0], { { u"solar"_s }, { u"panel"_s }, { u"battery"_s } } },
        { documents[1], { { u"solar"_s }, { u"panel"_s }, { u"battery"_s }, { u"roof"_s } } },
        { documents[2], { { u"solar"_s }, { u"battery"_s } } },
    };
    appState().LoadedDatabasePath = writeDatabase(home.path(), u"Energy"_s, db);
}

void ResearchWindowTest::screenshot(QWidget *window, const QString &name)
{
    // The folder under QIV_ARTIFACT_DIR is made if missing, and a picture that fails to save fails
    // the test.
    const QString folder = QStringLiteral(QIV_ARTIFACT_DIR) + u"/research"_s;
    QDir().mkpath(folder);
    EXPECT_TRUE(window->grab().save(folder + u'/' + name + u".png"_s)) << name.toStdString();
}

} // namespace qiv::test
