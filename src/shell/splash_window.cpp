// The splash window and the hand-over to the main window.
#include "shell/splash_window.h"

#include "platform/program_folders.h"
#include "platform/random_source.h"
#include "shell/main_window.h"
#include "shell/program_end.h"
#include "shell/window_registry.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QPixmap>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace qiv {

namespace {

// Both the built-in logo and the alternative picture are scaled to exactly this size, without
// keeping their aspect ratio.
constexpr QSize kLogoSize(480, 300);

} // namespace

frmSplash::frmSplash(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
    , m_random(&programRandom())
{
    setObjectName(u"frmSplash"_s);
    setWindowTitle(u"Qiv V3"_s);
    Picture1 = new QLabel(this);
    Picture1->setObjectName(u"Picture1"_s);
    Picture1->setPixmap(QPixmap(u":/shell/splash_logo.svg"_s).scaled(kLogoSize));
    Picture1->setGeometry(QRect(QPoint(0, 0), kLogoSize));
    lblProgress = new QLabel(u"Please Wait, Qiv V3 Is Loading..."_s, this);
    lblProgress->setObjectName(u"lblProgress"_s);
    lblProgress->setGeometry(16, kLogoSize.height() - 40, kLogoSize.width() - 32, 24);
    lblProgress->setStyleSheet(u"color: white;"_s);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(u"Timer1"_s);
    Timer1->setInterval(2000);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &frmSplash::Timer1_Timer);
}

QString frmSplash::alternativePicturePath()
{
    return folders::programFolder() + u"/Qiv Logo2 LABEL BORDER.jpg"_s;
}

// Form_Load must run before the timer can fire, because it is what starts the timer. After the
// generator is seeded from the clock, a draw above 0.5 tries the alternative picture, and only if
// that file exists. A picture that fails to load keeps the built-in logo.
void frmSplash::Form_Load()
{
    // The built-in logo decides the size; another picture is fitted into it.
    setFixedSize(kLogoSize);
    m_random->seedFromClock();
    if (m_random->next() > 0.5 && QFileInfo(alternativePicturePath()).isFile()) {
        const QPixmap picture(alternativePicturePath());
        if (!picture.isNull())
            Picture1->setPixmap(picture.scaled(kLogoSize));
    }
    // The window is centred on the primary screen's available area. Without a screen, it stays
    // where it was.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    Timer1->start();
}

// If the main window fails to load, or the program is ending, the splash window stays. The ending
// is checked again after raise, because it may begin while the main window is shown. Only then is
// the splash window unloaded.
void frmSplash::Timer1_Timer()
{
    frmMain *main = windows::load<frmMain>();
    if (program::ending() || !main)
        return;
    windows::raise(main);
    if (program::ending())
        return;
    windows::unload(this);
}

} // namespace qiv
