// Making the research windows' controls at their designed places.
#include "research/window_parts.h"

#include "controls/placed_control.h"
#include "controls/skin_button.h"
#include "controls/style_button.h"
#include "controls/twips.h"

#include <QApplication>
#include <QLabel>
#include <QStyle>

using namespace Qt::StringLiterals;

namespace qiv::research {

QLabel *makeLabel(QWidget *parent, const QString &name, int left, int top, int width, int height)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    // The place and size come in twips and are turned into pixels.
    label->setGeometry(twipsToPixelsRect(left, top, width, height));
    return label;
}

QLabel *makeShadow(QWidget *parent, const QString &name, QLabel *partner)
{
    auto *shadow = new QLabel(parent);
    shadow->setObjectName(name);
    // The partner's place and font are read once here, so the partner must already be placed and
    // styled, and a later move of it is not followed.
    shadow->setGeometry(partner->geometry().translated(1, 1));
    shadow->setFont(partner->font());
    QPalette grey = shadow->palette();
    grey.setColor(QPalette::WindowText, QColor(160, 160, 160));
    shadow->setPalette(grey);
    // Lying behind its partner, the shadow shows only where its offset copy sticks out.
    shadow->stackUnder(partner);
    return shadow;
}

StyleButton *makeStyleButton(QWidget *parent, const QString &name, int left, int top, int width, int height)
{
    auto *button = new StyleButton(parent);
    button->setObjectName(name);
    button->setGeometry(twipsToPixelsRect(left, top, width, height));
    return button;
}

SkinButton *makeSkinButton(QWidget *parent, const QString &name, int left, int top, int width, int height)
{
    auto *button = new SkinButton(parent);
    button->setObjectName(name);
    button->setGeometry(twipsToPixelsRect(left, top, width, height));
    return button;
}

SkinButton *makeFrame(QWidget *parent, const QString &name, QWidget *control)
{
    // Without a caption and disabled, the frame only draws and takes no clicks.
    auto *frame = new SkinButton(QString(), parent);
    frame->setObjectName(name);
    frame->setEnabled(false);
    // The control's geometry is read once, so the control must be placed before its frame is made.
    frame->setGeometry(frameRectAround(control->geometry()));
    frame->stackUnder(control);
    return frame;
}

QIcon topicPicture()
{
    // The desktop theme's icon is used when it has one, otherwise the style's standard icon.
    return QIcon::fromTheme(u"folder"_s, QApplication::style()->standardIcon(QStyle::SP_DirIcon));
}

QIcon rootPicture()
{
    return QIcon::fromTheme(u"folder-open"_s, QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon));
}

QIcon documentPicture()
{
    return QIcon::fromTheme(u"text-x-generic"_s, QApplication::style()->standardIcon(QStyle::SP_FileIcon));
}

void setShadowCaption(QLabel *label, QLabel *shadow, const QString &caption)
{
    // The label must exist; the shadow may be null and is then left out.
    label->setText(caption);
    if (shadow)
        shadow->setText(caption);
}

} // namespace qiv::research
