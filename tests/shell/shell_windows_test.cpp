// The picture viewer, the about window and the system shutdown.
#include "controls/style_button.h"
#include "controls/twips_geometry.h"
#include "database/app_state.h"
#include "shell/cls_exit_windows.h"
#include "shell/frm_about.h"
#include "shell/frm_picture.h"
#include "shell/main_window.h"
#include "shell/window_registry.h"
#include "support/fake_editor_launcher.h"
#include "support/fake_shutdown_request.h"
#include "support/main_window_fixture.h"
#include "support/message_answers.h"

#include <QAction>
#include <QColor>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;
using namespace qiv;
using qiv::test::MainWindowFixture;

namespace {

// Both fakes stay installed through services::Scoped for as long as the fixture lives. Each
// shared_ptr is declared before the Scoped that takes it, so it already exists when the Scoped is
// built.
class ShellWindows : public MainWindowFixture {
protected:
    // A picture with a frame and a diagonal, so that a screenshot shows whether it is whole and in shape.
    QString picture(const QString &name, QSize size)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor(70, 130, 180));
        QPainter painter(&image);
        painter.setPen(QPen(Qt::yellow, 3));
        painter.drawRect(image.rect().adjusted(1, 1, -2, -2));
        painter.drawLine(image.rect().topLeft(), image.rect().bottomRight());
        painter.end();
        // The name may hold a folder, as in "my pictures/…", so the parent folder is created
        // first.
        const QString path = home.path() + u'/' + name;
        QDir().mkpath(QFileInfo(path).path());
        EXPECT_TRUE(image.save(path));
        return path;
    }

    // The fake records each path it is asked to edit; setting answer to false makes it report that
    // no editor could start.
    std::shared_ptr<test::FakeEditorLauncher> editor = std::make_shared<test::FakeEditorLauncher>();
    services::Scoped<EditorLauncher> scopedEditor { editor };
    std::shared_ptr<test::FakeShutdownRequest> shutdown = std::make_shared<test::FakeShutdownRequest>();
    services::Scoped<ShutdownRequest> scopedShutdown { shutdown };
};

TEST_F(ShellWindows, PictureViewerShowsThePictureAtItsOwnSize)
{
    ASSERT_NE(start(), nullptr);
    const QString path = picture(u"my pictures/harbour view.png"_s, QSize(360, 150));
    frmPicture *viewer = windows::show<frmPicture>();
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(viewer->ShowPicture(path));
    EXPECT_EQ(viewer->lblPicturePath->text(), path);
    EXPECT_TRUE(viewer->lblPicturePath->isHidden());
    EXPECT_EQ(viewer->Image1->size(), QSize(360, 150));
    EXPECT_EQ(viewer->Image1->pixmap().size(), QSize(360, 150));
    // The buttons sit under the picture, inside the window.
    EXPECT_EQ(twipsTop(viewer->cmdEdit), twipsHeight(viewer->Image1) + 60);
    EXPECT_LE(viewer->cmdClose->geometry().bottom(), viewer->height());
    EXPECT_EQ(viewer->windowTitle(), u"Qiv Picture Viewer"_s);
    EXPECT_EQ(viewer->cmdEdit->caption(), u"  Edit (Paint)"_s);
    EXPECT_EQ(viewer->cmdClose->caption(), u"Close"_s);
    EXPECT_TRUE(viewer->windowFlags() & Qt::WindowStaysOnTopHint);
    saveArtifact(viewer, u"picture-viewer.png"_s);

    // A small picture keeps its shape in a window wide enough for the buttons.
    ASSERT_TRUE(viewer->ShowPicture(picture(u"icon.png"_s, QSize(24, 24))));
    EXPECT_EQ(viewer->Image1->pixmap().size(), QSize(24, 24));
    EXPECT_GE(viewer->width(), viewer->cmdClose->geometry().right());
    // One larger than the screen is shown smaller, in shape.
    ASSERT_TRUE(viewer->ShowPicture(picture(u"panorama.png"_s, QSize(3000, 500))));
    // A 3000 by 500 picture has a ratio of 6; scaled to fit a window at most 1024 wide, it must
    // keep that ratio.
    EXPECT_LE(viewer->width(), 1024);
    const QSize shown = viewer->Image1->pixmap().size();
    EXPECT_NEAR(double(shown.width()) / shown.height(), 6.0, 0.05);
}

TEST_F(ShellWindows, PictureAreaFollowsTheWindowsSize)
{
    ASSERT_NE(start(), nullptr);
    frmPicture *viewer = windows::show<frmPicture>();
    ASSERT_TRUE(viewer->ShowPicture(picture(u"p.png"_s, QSize(200, 100))));
    for (const QSize client : { QSize(500, 400), QSize(640, 300) }) {
        viewer->resize(client);
        // Measured on the outer size the layout was made for (frame 120 across, 405 down).
        const int outerWidth = client.width() * 15 + 120;
        const int outerHeight = client.height() * 15 + 405;
        EXPECT_EQ(twipsWidth(viewer->Image1), outerWidth - 140);
        EXPECT_EQ(twipsHeight(viewer->Image1), outerHeight - 375 - 500);
        EXPECT_EQ(twipsTop(viewer->cmdClose), twipsHeight(viewer->Image1) + 60);
        EXPECT_EQ(twipsTop(viewer->cmdEdit), twipsTop(viewer->cmdClose));
    }
    // Too small for a picture area: that step is skipped, the rest still runs.
    const int lastHeight = twipsHeight(viewer->Image1);
    // A height of 20 gives 705 twips outside, less than 875, so the height step is skipped while
    // the width still becomes 4480.
    viewer->resize(QSize(300, 20));
    EXPECT_EQ(twipsHeight(viewer->Image1), lastHeight);
    EXPECT_EQ(twipsWidth(viewer->Image1), 300 * 15 + 120 - 140);
}

TEST_F(ShellWindows, PictureThatCannotBeReadSaysSo)
{
    ASSERT_NE(start(), nullptr);
    // The file has a picture's extension but holds text, so reading it must fail and the picture
    // must stay null.
    const QString notAPicture = home.writeFile(u"fake.jpg"_s, "this is text, not a picture");
    frmPicture *viewer = windows::show<frmPicture>();
    EXPECT_FALSE(viewer->ShowPicture(notAPicture));
    EXPECT_TRUE(viewer->picture().isNull());
    EXPECT_FALSE(viewer->Image1->text().isEmpty());
    EXPECT_FALSE(viewer->ShowPicture(home.path() + u"/gone.gif"_s));
}

TEST_F(ShellWindows, PictureEditorGetsThePathAsOneArgument)
{
    ASSERT_NE(start(), nullptr);
    const QString path = picture(u"my pictures/a b.png"_s, QSize(40, 30));
    frmPicture *viewer = windows::show<frmPicture>();
    ASSERT_TRUE(viewer->ShowPicture(path));
    // Emitting Click directly runs the button's handler without a mouse.
    Q_EMIT viewer->cmdEdit->Click();
    EXPECT_EQ(editor->edited, QStringList { path });

    // No editor: the user is told, the viewer stays.
    editor->answer = false;
    // The OK answer is set up before the click, because the message box would otherwise wait for a
    // user.
    test::answerNextMessage(u"OK"_s);
    Q_EMIT viewer->cmdEdit->Click();
    EXPECT_TRUE(test::lastMessage().Text.contains(path));
    EXPECT_EQ(windows::find<frmPicture>(), viewer);

    // Close removes the viewer from the window registry.
    Q_EMIT viewer->cmdClose->Click();
    EXPECT_EQ(windows::find<frmPicture>(), nullptr);
}

TEST_F(ShellWindows, AboutWindowClosesOnAClickOnItsPicture)
{
    frmMain *w = start();
    ASSERT_NE(w, nullptr);
    w->mnuAbout->trigger();
    frmAbout *about = windows::find<frmAbout>();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->windowTitle(), u"About Qiv V3"_s);
    EXPECT_TRUE(about->windowFlags() & Qt::WindowStaysOnTopHint);
    // The window is exactly the size of its 454 by 200 picture.
    EXPECT_EQ(about->Picture1->pixmap().size(), QSize(454, 200));
    EXPECT_EQ(about->size(), QSize(454, 200));
    saveArtifact(about, u"about.png"_s);
    QTest::mouseClick(about->Picture1, Qt::LeftButton);
    EXPECT_EQ(windows::find<frmAbout>(), nullptr);
}

TEST_F(ShellWindows, ShutdownModesReachOnlyTheInstalledRequest)
{
    ASSERT_NE(start(), nullptr);
    using Kind = ShutdownRequest::Kind;
    struct Case {
        int mode;
        std::optional<Kind> kind;
    };
    // Mode 8 reaches the same request as mode 1, while 3, 4 and -1 reach none.
    const Case cases[] = {
        { 0, Kind::LogOff },
        { 1, Kind::PowerOff },
        { 2, Kind::Reboot },
        { 8, Kind::PowerOff },
        { 3, std::nullopt },
        { 4, std::nullopt },
        { -1, std::nullopt },
    };
    for (const Case &c : cases) {
        // The list is cleared before each mode, so every case sees only its own requests.
        shutdown->requested.clear();
        clsExitWindows().ExitWindows(c.mode);
        if (c.kind)
            EXPECT_EQ(shutdown->requested, QList<Kind> { *c.kind }) << c.mode;
        else
            EXPECT_TRUE(shutdown->requested.isEmpty()) << c.mode;
    }
}

TEST_F(ShellWindows, ShutdownSavesTheProgramsWorkFirst)
{
    frmMain *w = start();
    ASSERT_NE(w, nullptr);
    const QString settings = home.home() + u"/Qiv.INI"_s;
    const QString log = home.home() + u"/Qiv.LOG"_s;
    w->cmbSearch->setEditText(u"harbour"_s);

    // An unknown mode does nothing at all.
    clsExitWindows().ExitWindows(3);
    EXPECT_FALSE(QFileInfo::exists(settings));

    const int shown = test::messagesShown();
    bool savedFirst = false;
    // The check runs at the moment the request is made, so it sees only what was already written
    // to disk before the request.
    shutdown->onRequest = [&] {
        QFile settingsFile(settings);
        QFile logFile(log);
        savedFirst = settingsFile.open(QIODevice::ReadOnly) && settingsFile.readAll().contains("harbour")
            && logFile.open(QIODevice::ReadOnly) && logFile.readAll().contains("Application Ended.");
    };
    clsExitWindows().ExitWindows(1);
    EXPECT_TRUE(savedFirst);
    // No exit question: nobody may be there to answer it.
    EXPECT_EQ(test::messagesShown(), shown);
}

} // namespace
