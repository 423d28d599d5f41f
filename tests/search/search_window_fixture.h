// The main window started in a fresh program folder over a small database of real documents, for the search tests.
#pragma once

#include "controls/style_button.h"
#include "database/app_state.h"
#include "platform/services.h"
#include "platform/vb.h"
#include "search/keyword_fill.h"
#include "search/result_items.h"
#include "search_printers.h"
#include "shell/database_list_view.h"
#include "shell/frm_open.h"
#include "shell/main_window.h"
#include "shell/scheme_commands.h"
#include "shell/window_registry.h"
#include "support/fake_desktop_opener.h"
#include "support/main_window_fixture.h"
#include "support/message_answers.h"
#include "support/test_database.h"
#include "support/user_input.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QProcess>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

namespace qiv::test {

class SearchWindowTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // As the program's start does: dialogs follow the main window's scheme.
        schemes::installSchemeMenuProvider();
        w = start();
        ASSERT_NE(w, nullptr);
        docs = home.path() + QStringLiteral("/docs/");
    }

    // A text document in the documents folder.
    QString document(const QString &name, const QByteArray &text) const
    {
        return home.writeFile(QStringLiteral("docs/") + name, text);
    }

    // Writes the database and loads it as the open command leaves it.
    QString load(const TestDatabase &contents, const QString &name = QStringLiteral("Energy"))
    {
        const QString db = writeDatabase(home.path() + QStringLiteral("/Databases"), name, contents);
        loadMade(db);
        return db;
    }

    // Loads a database made otherwise as the open command leaves it.
    void loadMade(const QString &db)
    {
        appState().LoadedDatabasePath = db;
        for (StyleButton *b : { w->cmdSearch, w->cmdDeep, w->cmdOpen, w->cmdSumm, w->cmdCitation, w->cmdChain })
            b->setEnabled(true);
    }

    // Types the text into the search box and runs the search.
    void search(const QString &text)
    {
        w->cmbSearch->setEditText(text);
        w->cmdSearch_Click();
    }

#ifdef QIV_BENCH_PROGRAM
    // Another program builds the database anew from other documents, which
    // hold "nebula"; its exit code.
    int rebuild(const QString &db)
    {
        for (int n = 1; n <= 3; ++n)
            home.writeFile(QStringLiteral("elsewhere/%1.txt").arg(n),
                QStringLiteral("nebula basalt%1 crater%1 lava%1 summit%1 ").arg(n).repeated(4).toUtf8());
        QProcess build;
        build.start(QStringLiteral(QIV_BENCH_PROGRAM),
            { QStringLiteral("build"), home.path() + QStringLiteral("/elsewhere"), db });
        return build.waitForFinished(60000) && build.exitStatus() == QProcess::NormalExit ? build.exitCode() : -1;
    }
#endif

    QStringList column(int c) const
    {
        QStringList texts;
        for (int i = 0; i < w->ListView1->topLevelItemCount(); ++i)
            texts.append(w->ListView1->topLevelItem(i)->text(c));
        return texts;
    }

    QStringList paths() const { return column(0); }

    QString name(const QString &path) const { return path.mid(docs.size()); }
    QStringList names() const
    {
        QStringList out;
        for (const QString &p : paths())
            out.append(p.startsWith(docs) ? name(p) : p);
        return out;
    }

    void selectRow(int index)
    {
        w->ListView1->clearSelection();
        search::SelectResult(w->ListView1, index);
    }

    void clickRow(int index)
    {
        selectRow(index);
        w->ListView1_ItemClick();
    }

    // The words the keyword panel's "All" lists for the database, read whole.
    static QStringList panelKeywordsOf(const QString &db)
    {
        QStringList words;
        search::KeywordFillJob job(db, 0, {});
        QString word;
        search::PanelList list = search::PanelList::None;
        while (job.step(&word, &list))
            if (list == search::PanelList::Keywords)
                words.append(word);
        return words;
    }

    // Database > Open, the database's row in the chooser, OK.
    void openThroughTheChooser(const QString &name)
    {
        bool chosen = false;
        whenReady(
            w, [] { return windows::find<frmOpen>() && windows::find<frmOpen>()->isVisible(); },
            [&chosen, name] {
                frmOpen *chooser = windows::find<frmOpen>();
                auto *shown = qobject_cast<QAbstractItemView *>(chooser->ListView1->currentWidget());
                for (int r = 0; r < chooser->ListView1->rowCount(); ++r)
                    if (chooser->ListView1->row(r)->text() == name)
                        chosen = clickItem(shown, chooser->ListView1->model()->index(r, 0))
                            && clickWidget(chooser->cmdOK);
                if (windows::find<frmOpen>() == chooser && chooser->isVisible())
                    chooser->cmdCancel_Click();
            });
        ASSERT_TRUE(chooseMenuAction(w->itmOpen));
        ASSERT_TRUE(chosen) << name.toStdString();
    }

    // Runs the action on the window of type W once it shows (the caller
    // then starts what opens it and waits in its own loop). The action may
    // delete the main window.
    template <class W> void whenShown(std::function<void(W *)> action)
    {
        auto *poll = new QTimer;
        QObject::connect(w, &QObject::destroyed, poll, &QObject::deleteLater);
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, poll, [poll, action] {
            W *window = windows::find<W>();
            if (!window || !window->isVisible())
                return;
            poll->stop();
            poll->deleteLater();
            action(window);
        });
        poll->start();
    }

    frmMain *w = nullptr;
    QString docs;
    std::shared_ptr<FakeDesktopOpener> opener = std::make_shared<FakeDesktopOpener>();
    services::Scoped<DesktopOpener> scopedOpener { opener };
};

} // namespace qiv::test
