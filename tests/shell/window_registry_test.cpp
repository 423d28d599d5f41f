/*
 * Tests for the window registry: showing, loading, finding, unloading, listing, deleting all and
 * waiting. Most cases drive `frmProbe`, whose static switches count its loads, make it refuse a
 * close, or make it unload itself during its own `Form_Load`. `frmOther` is a second, plain window
 * type for lookups by type. The fixture clears the switches before each test. After each test it
 * unloads every loaded window and flushes deferred deletions, so no window carries over to the
 * next test.
 */
#include "shell/dialog_wait.h"
#include "shell/window_registry.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

namespace qiv::test {

// The switches are static so a test can set them before the registry builds the window, since
// `show` and `load` take no arguments.
class frmProbe : public QWidget {
    Q_OBJECT
public:
    // Counts `Form_Load` calls; a count of 1 after two shows means the second show raised the
    // existing window rather than building another.
    static inline int loads = 0;
    static inline bool refuseClose = false;
    static inline bool unloadOnLoad = false;
    void Form_Load()
    {
        ++loads;
        setObjectName(QStringLiteral("frmProbe"));
        // Unloading from inside its own load is what makes `show` return null in
        // `AWindowThatUnloadsItselfWhileLoadingIsGone`.
        if (unloadOnLoad)
            windows::unload(this);
    }

protected:
    void closeEvent(QCloseEvent *event) override
    {
        // An ignored close event is how a window refuses; the tests then expect `unload` to return
        // false and the window to stay found.
        if (refuseClose)
            event->ignore();
    }
};

class frmOther : public QWidget {
    Q_OBJECT
};

namespace {

struct RegistryTest : ::testing::Test {
    void SetUp() override
    {
        frmProbe::loads = 0;
        frmProbe::refuseClose = false;
        frmProbe::unloadOnLoad = false;
    }
    void TearDown() override
    {
        // Cleared first: a probe still refusing would survive the unload loop below and leak into
        // the next test.
        frmProbe::refuseClose = false;
        for (QWidget *w : windows::loadedWindows())
            windows::unload(w);
        // Destroys the windows unloaded above before the next test starts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(RegistryTest, ShowCreatesOnceThenRaises)
{
    auto *first = windows::show<frmProbe>();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(windows::show<frmProbe>(), first);
    EXPECT_EQ(frmProbe::loads, 1);
    EXPECT_EQ(windows::find<frmOther>(), nullptr);
    auto *other = windows::load<frmOther>();
    EXPECT_FALSE(other->isVisible());
    // The registry lists windows in the order they were loaded, and `load` alone leaves the window
    // hidden.
    EXPECT_EQ(windows::loadedWindows(), (QList<QWidget *>{first, other}));
}

TEST_F(RegistryTest, UnloadForgetsAndARefusedCloseKeepsTheWindow)
{
    auto *window = windows::show<frmProbe>();
    frmProbe::refuseClose = true;
    EXPECT_FALSE(windows::unload<frmProbe>());
    EXPECT_EQ(windows::find<frmProbe>(), window);
    frmProbe::refuseClose = false;
    EXPECT_TRUE(windows::unload<frmProbe>());
    EXPECT_EQ(windows::find<frmProbe>(), nullptr);
    // The next show loads a fresh window.
    windows::show<frmProbe>();
    EXPECT_EQ(frmProbe::loads, 2);
}

TEST_F(RegistryTest, ClosedByTheUserIsUnloaded)
{
    auto *window = windows::show<frmProbe>();
    // The user's close, once its events are processed, is enough for the registry to forget the
    // window.
    window->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(windows::find<frmProbe>(), nullptr);
}

TEST_F(RegistryTest, AHiddenWindowThatRefusesTheCloseStaysLoaded)
{
    auto *window = windows::load<frmProbe>();
    frmProbe::refuseClose = true;
    // Refusing also holds for a window that was only loaded and never shown.
    EXPECT_FALSE(window->close());
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(windows::find<frmProbe>(), window);
    EXPECT_FALSE(windows::unload<frmProbe>());
    EXPECT_EQ(windows::find<frmProbe>(), window);
}

TEST_F(RegistryTest, AWindowThatUnloadsItselfWhileLoadingIsGone)
{
    frmProbe::unloadOnLoad = true;
    EXPECT_EQ(windows::show<frmProbe>(), nullptr);
    EXPECT_EQ(windows::find<frmProbe>(), nullptr);
}

// At the program's end every loaded window is deleted; one that another
// loaded window owns (as a review window is owned by the window waiting on
// it) goes with its owner, once.
TEST_F(RegistryTest, DeletingAllTakesAnOwnedWindowWithItsOwnerOnce)
{
    QPointer<frmOther> owner = windows::show<frmOther>();
    QPointer<frmProbe> owned = windows::show<frmProbe>();
    ASSERT_TRUE(owner && owned);
    // Reparented with its own flags kept, so it stays a separate top-level window; `deleteAll`
    // must then delete it once, through its owner.
    owned->setParent(owner, owned->windowFlags());
    ASSERT_EQ(windows::loadedWindows().size(), 2);
    windows::deleteAll();
    EXPECT_TRUE(owner.isNull());
    EXPECT_TRUE(owned.isNull());
    EXPECT_TRUE(windows::loadedWindows().isEmpty());
}

TEST_F(RegistryTest, WaitEndsOnTheAnswerOrWhenTheWindowCloses)
{
    bool answered = false;
    QTimer::singleShot(20, [&] { answered = true; });
    // `waitUntil` returns true once the condition holds; the timer sets it after about 20 ms.
    EXPECT_TRUE(windows::waitUntil([&] { return answered; }));

    auto *window = windows::show<frmProbe>();
    QTimer::singleShot(20, window, [window] { window->close(); });
    // Given a window, the wait returns false when that window closes before the condition holds.
    EXPECT_FALSE(windows::waitUntil([] { return false; }, window));
}

} // namespace
} // namespace qiv::test

#include "window_registry_test.moc"
