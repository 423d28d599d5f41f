/*
 * Tests the start-up path that finds the English pack file, applies it to AppState, and shows a
 * message box when no pack is found. ResourcesAt points QIV_RESOURCES at a folder for one scope
 * and TempHome gives a scratch home, so each test chooses which pack files exist. A modal box
 * would block the test, so BoxAnswerer polls for the active modal QMessageBox, records what it
 * showed into a SeenBox and clicks the chosen button.
 */
#include "language/language_startup.h"

#include "database/app_state.h"
#include "support/temp_home.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace qiv;
using namespace qiv::language;
using namespace Qt::StringLiterals;

namespace {

class ResourcesAt {
public:
    // Saves the old value so the destructor can put it back when the scope ends.
    explicit ResourcesAt(const QString &folder)
        : m_old(qgetenv("QIV_RESOURCES"))
    {
        qputenv("QIV_RESOURCES", folder.toUtf8());
    }
    ~ResourcesAt() { qputenv("QIV_RESOURCES", m_old); }

private:
    QByteArray m_old;
};

struct SeenBox {
    int count = 0;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::Information;
    QMessageBox::StandardButtons buttons;
};

// Answers every message box that opens while it lives with `answer`, and
// notes what the box showed.
class BoxAnswerer {
public:
    // A 1 ms timer keeps firing while the box runs its own event loop; the lambda holds seen by
    // reference, so each test declares its SeenBox before the answerer.
    BoxAnswerer(SeenBox &seen, QMessageBox::StandardButton answer)
        : m_timer(std::make_unique<QTimer>())
    {
        m_timer->setInterval(1);
        QObject::connect(m_timer.get(), &QTimer::timeout, m_timer.get(), [&seen, answer] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // Ticks before the box opens or becomes visible do nothing.
            if (!box || !box->isVisible())
                return;
            ++seen.count;
            seen.title = box->windowTitle();
            seen.text = box->text();
            seen.icon = box->icon();
            seen.buttons = box->standardButtons();
            // The click closes the box and returns control to the code that opened it.
            box->button(answer)->click();
        });
        m_timer->start();
    }

private:
    // Destroying the timer with the answerer stops the polling once the answerer leaves scope.
    std::unique_ptr<QTimer> m_timer;
};

} // namespace

TEST(LanguageStartup, MissingPackShowsTheMessageWhicheverButtonEndsIt)
{
    // Any of the three buttons must end the one box.
    for (QMessageBox::StandardButton answer : { QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel }) {
        SeenBox seen;
        BoxAnswerer answerer(seen, answer);
        showMissingPackMessage();
        EXPECT_EQ(seen.count, 1);
        EXPECT_EQ(seen.text, u"Some of the language packs are missing, please reinstall Qiv and try again."_s);
        EXPECT_EQ(seen.title, QApplication::applicationName());
        EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
        EXPECT_EQ(seen.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    }
}

TEST(LanguageStartup, NoPackAnywhereMeansTheMessageAndNothingApplied)
{
    test::TempHome home;
    QTemporaryDir noResources;
    ResourcesAt resources(noResources.path());
    const QString own = home.home() + u"/Qiv TransEnglish.RTF"_s;
    // No file, an empty file, and an RTF shell with no entries; the resources folder is empty, so
    // none of them gives a usable pack.
    for (const QByteArray &content : { QByteArray("no file"), QByteArray(), QByteArray("{\\rtf1 }") }) {
        QFile::remove(own);
        // "no file" marks the case where the file stays removed.
        if (content != "no file")
            home.writeFile(u"home/Qiv TransEnglish.RTF"_s, content);
        AppState state;
        SeenBox seen;
        BoxAnswerer answerer(seen, QMessageBox::Yes);
        EXPECT_FALSE(startLanguage(state).has_value());
        EXPECT_EQ(seen.count, 1);
        // With no pack, not even the built-in texts reach the state.
        EXPECT_TRUE(state.InterfaceText[75].isEmpty());
    }
}

TEST(LanguageStartup, InstalledPackGivesTheEnglishTexts)
{
    // Without ResourcesAt the default resources are used, and the test expects the English pack to
    // be found there without a box.
    test::TempHome home;
    AppState state;
    SeenBox seen;
    BoxAnswerer answerer(seen, QMessageBox::Yes);
    const std::optional<LanguagePack> pack = startLanguage(state);
    ASSERT_TRUE(pack.has_value());
    EXPECT_EQ(seen.count, 0);
    EXPECT_EQ(pack->entries[1], u"Search"_s);
    EXPECT_EQ(state.InterfaceText[237], u"Next"_s);
    EXPECT_FALSE(state.LanguageRightToLeft);
}

TEST(LanguageStartup, ShortPackStillStartsInEnglish)
{
    test::TempHome home;
    // Three entries are far short, yet start-up still returns the built-in English texts and shows
    // no box.
    home.writeFile(u"home/Qiv TransEnglish.RTF"_s, "Eins | Zwei | Drei");
    AppState state;
    SeenBox seen;
    BoxAnswerer answerer(seen, QMessageBox::Yes);
    const std::optional<LanguagePack> pack = startLanguage(state);
    ASSERT_TRUE(pack.has_value());
    EXPECT_EQ(seen.count, 0);
    EXPECT_EQ(pack->entries[1], u"Search"_s);
    EXPECT_EQ(state.InterfaceText[75], u"Close"_s);
}
