// The about window.
#include "shell/frm_about.h"

#include "shell/window_registry.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

using namespace Qt::StringLiterals;

namespace qiv {

namespace {

// Sets the scaled picture, the label's geometry and the window's fixed size alike, so the picture
// fills the window exactly.
constexpr QSize kPictureSize(454, 200);

} // namespace

frmAbout::frmAbout(QWidget *parent)
    : QWidget(parent, Qt::Dialog)
{
    setObjectName(u"frmAbout"_s);
    setWindowTitle(u"About Qiv V3"_s);
    Picture1 = new QLabel(this);
    Picture1->setObjectName(u"Picture1"_s);
    // scaled() ignores the aspect ratio, so the picture is stretched to 454 by 200 whatever its
    // own shape.
    Picture1->setPixmap(QPixmap(u":/shell/about.svg"_s).scaled(kPictureSize));
    Picture1->setGeometry(QRect(QPoint(0, 0), kPictureSize));
    Picture1->setCursor(Qt::PointingHandCursor);
    // The window filters the label's events so that a left-button release on the picture closes
    // it.
    Picture1->installEventFilter(this);
    setFixedSize(kPictureSize);
}

void frmAbout::Form_Load()
{
    windows::makeTopmost(this);
}

bool frmAbout::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Picture1 && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        Picture1_Click();
        // The release is consumed here, so the label sees no more of it once the window is
        // unloaded.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmAbout::Picture1_Click()
{
    windows::unload(this);
}

} // namespace qiv
