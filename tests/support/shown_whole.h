// Whether a caption shows whole in its control, as the desktop's font draws it.
#pragma once

#include "controls/button_painter.h"
#include "controls/style_button.h"

#include <QApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QLabel>

namespace qiv::test {

inline bool showsWhole(const QLabel *label)
{
    const qreal needed = QFontMetricsF(label->font()).horizontalAdvance(label->text());
    return needed <= label->contentsRect().width() - 2 * label->margin();
}

inline bool showsWhole(const StyleButton *button)
{
    const qreal needed = QFontMetricsF(button->captionFont())
                             .size(Qt::TextSingleLine | Qt::TextShowMnemonic, button->caption())
                             .width();
    return needed <= captionBox(button->size()).width();
}

// The desktop's own font for the scope: a size larger than the one the
// layouts' twips were drawn for, as many desktops have.
class DesktopFont {
public:
    explicit DesktopFont(qreal points)
        : m_before(QApplication::font())
    {
        QFont font = m_before;
        font.setPointSizeF(points);
        QApplication::setFont(font);
    }
    ~DesktopFont() { QApplication::setFont(m_before); }
    DesktopFont(const DesktopFont &) = delete;
    DesktopFont &operator=(const DesktopFont &) = delete;

private:
    QFont m_before;
};

} // namespace qiv::test
