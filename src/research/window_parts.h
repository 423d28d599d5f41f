// Controls of the research windows made at their designed places, in twips.
#pragma once

#include <QIcon>
#include <QString>

class QLabel;
class QWidget;

namespace qiv {
class SkinButton;
class StyleButton;
} // namespace qiv

namespace qiv::research {

QLabel *makeLabel(QWidget *parent, const QString &name, int left, int top, int width, int height);
// A label's shadow copy: the same caption, grey, one pixel down and right, behind it.
QLabel *makeShadow(QWidget *parent, const QString &name, QLabel *partner);
StyleButton *makeStyleButton(QWidget *parent, const QString &name, int left, int top, int width, int height);
SkinButton *makeSkinButton(QWidget *parent, const QString &name, int left, int top, int width, int height);
// A frame: a disabled SkinButton without caption, 50 twips outside the control on every side, behind it.
SkinButton *makeFrame(QWidget *parent, const QString &name, QWidget *control);

// The pictures of the windows' image lists: a topic (or the root) and a document.
QIcon topicPicture();
QIcon documentPicture();
QIcon rootPicture();

// A label and its shadow copy take the same caption.
void setShadowCaption(QLabel *label, QLabel *shadow, const QString &caption);

} // namespace qiv::research
