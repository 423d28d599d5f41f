// Controls named and placed by their twips, as every window lays itself out.
#pragma once

#include "controls/twips.h"

#include <QRect>
#include <QString>
#include <QWidget>

namespace qiv {

// The object name is how the language pack, the colour schemes and the tests
// find a control, so no control is placed without one.
template <typename W>
W *placeControl(QWidget *parent, W *widget, const QString &name, int left, int top, int width, int height)
{
    widget->setParent(parent);
    widget->setObjectName(name);
    widget->setGeometry(twipsToPixelsRect(left, top, width, height));
    return widget;
}

template <typename W> W *makeControl(QWidget *parent, const QString &name, int left, int top, int width, int height)
{
    return placeControl(parent, new W, name, left, top, width, height);
}

// A box's frame is a control 50 twips outside it on every side.
inline QRect frameRectAround(const QRect &box)
{
    const int margin = twipsToPixels(50);
    return box.adjusted(-margin, -margin, margin, margin);
}

} // namespace qiv
