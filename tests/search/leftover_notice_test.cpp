// A leftover of another copy that the user may not move out of a database's folder is said once in a run, however
// many readers of a search meet it.
#include "search_window_fixture.h"

#include "database/bench_process.h"
#include "platform/user_notifier.h"
#include "shell/frm_msgbox.h"
#include "shell/message_notifier.h"
#include "support/unwritable_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <functional>

using namespace qiv;
using namespace Qt::StringLiterals;

namespace {

class LeftoverNotice : public test::SearchWindowTest {
protected:
    void SetUp() override
    {
        SearchWindowTest::SetUp();
        for (int n = 1; n <= 6; ++n) {
            QString text = u"ledger column receipt entry %1 "_s.arg(n).repeated(3);
            if (n == 2)
                text += u"harbour ledger "_s.repeated(4);
            document(u"ledger%1.txt"_s.arg(n), text.toUtf8());
        }
        for (int n = 1; n <= 3; ++n)
            home.writeFile(
                u"elsewhere/%1.txt"_s.arg(n), u"basalt crater lava summit %1 "_s.arg(n).repeated(4).toUtf8());
        added = home.writeFile(u"new/added.txt"_s, u"lantern beacon signal "_s.repeated(5).toUtf8());
        other = home.writeFile(u"new/other.txt"_s, u"compass meridian bearing "_s.repeated(5).toUtf8());
        appState().UseMorphology = false;
    }

    // The database of the documents at dta, and a copy of it that commits an
    // add of its own: another history.
    void buildWithACopy(const QString &dta)
    {
        ASSERT_EQ(test::bench({ u"build"_s, home.path() + u"/docs"_s, dta }).exitCode, 0);
        ASSERT_TRUE(test::ranWell(u"cp"_s, { u"-a"_s, QFileInfo(dta).absolutePath(), copyOf(dta) }));
        ASSERT_EQ(test::bench({ u"add"_s, copyOf(dta) + u"/N.dta"_s, other }).exitCode, 0);
    }
    // The copy put back over the folder, where an add died after it wrote
    // its members: the add's journal stays, beside members it was not
    // written for.
    void putACopyOverADeadAdd(const QString &dta)
    {
        buildWithACopy(dta);
        ASSERT_EQ(test::bench({ u"add"_s, dta, added }, u"exit:commit:1"_s).exitCode, 9);
        putCopyBack(dta);
    }
    // The copy put back over the folder, where a rebuild died once it wrote
    // its marker: the marker and the new members that waited with it stay.
    void putACopyOverADeadBuild(const QString &dta)
    {
        buildWithACopy(dta);
        const QString marker = QFileInfo(dta).dir().filePath(u".N.install"_s);
        for (int rename = 1; !QFileInfo::exists(marker); ++rename) {
            ASSERT_LT(rename, 40) << "no rebuild died after its marker";
            const QString fault = u"exit:rename:%1"_s.arg(rename);
            ASSERT_EQ(test::bench({ u"build"_s, home.path() + u"/elsewhere"_s, dta }, fault).exitCode, 9);
        }
        putCopyBack(dta);
    }
    void putCopyBack(const QString &dta)
    {
        ASSERT_TRUE(test::ranWell(u"cp"_s, { u"-a"_s, copyOf(dta) + u"/."_s, QFileInfo(dta).absolutePath() + u'/' }));
    }
    static QString copyOf(const QString &dta) { return QFileInfo(dta).absolutePath() + u"-copy"_s; }

    // The user types the text into the search box and presses Return.
    void searchWithReturn(const QString &text)
    {
        w->cmbSearch->lineEdit()->clear();
        test::typeText(w->cmbSearch, text);
        test::pressKey(w->cmbSearch, Qt::Key_Return);
        ASSERT_TRUE(test::waitUntil([] { return !appState().SearchRunning; }));
        // What the readers told is shown once the event that met it ends.
        QCoreApplication::processEvents();
    }

    QString added;
    QString other;
};

// In a folder the user may not write, beside another copy's leftover: a
// search for a word no document holds, which goes on to read every document
// deeply, and then one that lists its document, each open the database many
// times (the lookup, the rows, every slice of the deep search). The user is
// told once that the leftover could not be moved aside; the database is read
// beside it.
TEST_F(LeftoverNotice, ALeftoverThatCannotBeMovedAsideIsSaidOnceARun)
{
    services::Scoped<UserNotifier> notifier(makeMessageNotifier());
    QStringList told; // each box's subheading and text, answered as the user does
    for (int box = 0; box < 60; ++box)
        test::onNextMessage([&told](frmMSGBOX &shown) {
            told.append(shown.Label2->text() + u": "_s + shown.lblMessage->toPlainText());
            test::answerMessage(shown, u"OK"_s);
        });
    const struct {
        const char *what;
        std::function<void(const QString &)> make;
        const char16_t *leftover;
        const char16_t *notice;
    } cases[] = {
        { "another copy's add", [this](const QString &dta) { putACopyOverADeadAdd(dta); }, u".N.add",
            u"Add record left" },
        { "another copy's build", [this](const QString &dta) { putACopyOverADeadBuild(dta); }, u".N.install",
            u"Build not put in place" },
        // Without a lock file, which the reader may not make, the settle
        // cannot begin, nor can the reader tell a live change from one cut
        // short: the database is read beside the leftover all the same.
        { "another copy's build beside no lock file",
            [this](const QString &dta) {
                putACopyOverADeadBuild(dta);
                ASSERT_TRUE(QFile::remove(QFileInfo(dta).dir().filePath(u".N.lock"_s)));
            },
            u".N.install", u"Leftover not settled" },
    };
    int made = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString dta = home.path() + u"/Databases/Case%1/N.dta"_s.arg(++made);
        c.make(dta);
        if (HasFatalFailure())
            return;
        const QString leftover = QFileInfo(dta).dir().filePath(QString::fromUtf16(c.leftover));
        ASSERT_TRUE(QFileInfo::exists(leftover));
        const test::UnwritableFolder unwritable(QFileInfo(dta).absolutePath());
        loadMade(dta);
        told.clear();
        const int shown = test::messagesShown();

        searchWithReturn(u"zeppelin"_s);
        EXPECT_EQ(names(), QStringList());
        searchWithReturn(u"harbour"_s);
        EXPECT_EQ(names(), QStringList { u"ledger2.txt"_s });

        EXPECT_EQ(told.size(), 1) << told.join(u"\n"_s).toStdString();
        const QString notice = told.value(0);
        EXPECT_TRUE(notice.startsWith(QString::fromUtf16(c.notice))) << notice.toStdString();
        EXPECT_TRUE(notice.contains(dta)) << notice.toStdString();
        EXPECT_EQ(test::messagesShown(), shown + 1);
        EXPECT_TRUE(QFileInfo::exists(leftover)) << "the folder let the leftover be moved";
    }
}

} // namespace
