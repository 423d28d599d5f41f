// The picture viewer: the picture area follows the window, the buttons stay under it.
#include "shell/frm_picture.h"

#include "controls/colour_scheme_block.h"
#include "controls/style_button.h"
#include "controls/twips.h"
#include "controls/twips_geometry.h"
#include "platform/editor_launcher.h"
#include "platform/services.h"
#include "shell/form_load.h"
#include "shell/main_menu_state.h"
#include "shell/message.h"
#include "shell/window_registry.h"
#include "summaries/toolbar_icons.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QScreen>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace qiv {

namespace {

// Room the layout keeps, in twips of the window's outer size: right of the
// picture, and below it for the buttons.
constexpr int kRightMargin = 140;
constexpr int kBottomMargin = 500;
constexpr int kButtonGap = 60;
// The buttons' right end and a margin: no window is narrower.
constexpr int kMinClientWidth = 3015;

StyleButton *button(QWidget *parent, const QString &name, const QString &caption, int left, int width)
{
    auto *b = new StyleButton(caption, parent);
    b->setObjectName(name);
    setTwipsRect(b, QRect(left, 3120, width, 375));
    b->setCaptionAlign(0);
    return b;
}

} // namespace

frmPicture::frmPicture(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(u"frmPicture"_s);
    setWindowTitle(u"Qiv Picture Viewer"_s);
    setFont(QFont(u"MS Sans Serif"_s, 8));
    Image1 = new QLabel(this);
    Image1->setObjectName(u"Image1"_s);
    Image1->setAlignment(Qt::AlignCenter);
    setTwipsRect(Image1, QRect(0, 0, 6135, 3015));
    cmdEdit = button(this, u"cmdEdit"_s, u"  Edit (Paint)"_s, 120, 1335);
    cmdEdit->setIcon(summaries::toolbarIcon(u"image-x-generic"_s, u'E'));
    // Beside the icon, not under it.
    cmdEdit->setCaptionAlign(2);
    cmdClose = button(this, u"cmdClose"_s, u"Close"_s, 1680, 1215);
    lblPicturePath = new QLabel(this);
    lblPicturePath->setObjectName(u"lblPicturePath"_s);
    lblPicturePath->hide();
    resize(twipsToPixelsSize(6135 + kRightMargin - 120, 3015 + 375 + kBottomMargin - 405));
    connect(cmdEdit, &StyleButton::Click, this, [this] { cmdEdit_Click(); });
    connect(cmdClose, &StyleButton::Click, this, [this] { cmdClose_Click(); });
}

void frmPicture::Form_Load()
{
    // The edit button's icon needs the caption's two leading blanks.
    formLoad::setCaptions(this, { { QString(), 259, {} }, { u"cmdClose"_s, 75, {} } });
    cmdEdit->setCaption(u"  "_s + formLoad::text(121));
    windows::makeTopmost(this);
}

void frmPicture::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmPicture::Form_Resize()
{
    // Measured on the outer size, as the layout was designed; a size that
    // comes out negative is skipped and the rest goes on.
    const QSize outer = schemeOuterSizeTwips(this);
    const int width = outer.width() - twipsLeft(Image1) - kRightMargin;
    if (width >= 0)
        setTwipsWidth(Image1, width);
    const int height = outer.height() - twipsHeight(cmdEdit) - kBottomMargin;
    if (height >= 0)
        setTwipsHeight(Image1, height);
    setTwipsTop(cmdClose, twipsHeight(Image1) + kButtonGap);
    setTwipsTop(cmdEdit, twipsTop(cmdClose));
    // The picture fills its area without being pulled out of shape.
    if (!m_picture.isNull())
        Image1->setPixmap(m_picture.scaled(Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

bool frmPicture::ShowPicture(const QString &path)
{
    lblPicturePath->setText(path);
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // The reader refuses pictures too large to hold, rather than failing the program.
    m_picture = QPixmap::fromImage(reader.read());
    if (m_picture.isNull()) {
        Image1->clear();
        Image1->setText(windows::hebrewInterface() ? u"לא ניתן להציג את התמונה."_s : u"The picture cannot be shown."_s);
        return false;
    }

    // The window that gives the picture area exactly the picture's size.
    const int marginX = twipsToPixels(kRightMargin - 120);
    const int marginY = twipsToPixels(twipsHeight(cmdEdit) + kBottomMargin - 405);
    QSize area = m_picture.size();
    if (const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        const QSize room = screen->availableGeometry().size() - QSize(marginX, marginY);
        if (room.isValid() && (area.width() > room.width() || area.height() > room.height()))
            area = area.scaled(room, Qt::KeepAspectRatio);
    }
    resize(std::max(area.width() + marginX, twipsToPixels(kMinClientWidth)), area.height() + marginY);
    Form_Resize();
    return true;
}

void frmPicture::cmdEdit_Click()
{
    const QString path = lblPicturePath->text();
    if (path.isEmpty())
        return;
    const auto launcher = services::get<EditorLauncher>();
    if (launcher && launcher->edit(path))
        return;
    // The viewer stays open; only the editor is missing.
    if (windows::hebrewInterface())
        Message::ShowMessage(
            u"לא ניתן להפעיל עורך תמונות עבור:\r\n"_s + path, 4, 3, {}, 0, 0, u"עריכה"_s, u"העורך לא הופעל"_s);
    else
        Message::ShowMessage(u"No picture editor could be started for:\r\n"_s + path, 4, 3, {}, 0, 0, u"Edit"_s,
            u"Editor Not Started"_s);
}

void frmPicture::cmdClose_Click()
{
    windows::unload(this);
}

} // namespace qiv
