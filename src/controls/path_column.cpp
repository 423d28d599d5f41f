// Drawing a column of paths elided in their folders, with the whole path as the tooltip.
#include "controls/path_column.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolTip>

namespace qiv {
namespace {

class PathColumnDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The text is taken from the model through initStyleOption and replaced only in this copy,
        // so the item keeps its full path. The style then draws text that already fits and does
        // not cut it again.
        QStyleOptionViewItem shown = option;
        initStyleOption(&shown, index);
        shown.text = elidedPath(shown.text, shown.fontMetrics, textWidth(shown));
        const QWidget *widget = shown.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &shown, painter, widget);
    }

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
        const QModelIndex &index) override
    {
        if (event->type() != QEvent::ToolTip || !index.isValid())
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        QStyleOptionViewItem shown = option;
        initStyleOption(&shown, index);
        // The tooltip replaces the default help only when the path was actually cut. Otherwise the
        // model's own tooltip handling applies.
        if (elidedPath(shown.text, shown.fontMetrics, textWidth(shown)) == shown.text)
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        QToolTip::showText(event->globalPos(), shown.text, view);
        return true;
    }

private:
    static int textWidth(const QStyleOptionViewItem &option)
    {
        const QWidget *widget = option.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &option, widget);
        // The style keeps a margin on each side of the text inside that rectangle.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        // For example, a 120-pixel text rectangle with a focus margin of 2 leaves 120 − 2 × 3 =
        // 114 pixels.
        return text.width() - 2 * margin;
    }
};

} // namespace

QString elidedPath(const QString &path, const QFontMetrics &metrics, int width)
{
    if (metrics.horizontalAdvance(path) <= width)
        return path;
    // Without a slash, slash is -1, name is the whole path, and the next test elides that name
    // alone.
    const qsizetype slash = path.lastIndexOf(u'/');
    const QString name = path.mid(slash + 1);
    const int nameWidth = metrics.horizontalAdvance(name);
    if (slash < 0 || nameWidth >= width)
        return metrics.elidedText(name, Qt::ElideMiddle, width);
    // Example: in 100 pixels with a 60-pixel file name, the folders, trailing slash included, are
    // elided into 40 pixels and the name is appended whole.
    return metrics.elidedText(path.left(slash + 1), Qt::ElideMiddle, width - nameWidth) + name;
}

void showPathsInColumn(QAbstractItemView *view, int column)
{
    // The delegate is parented to the view, so the view deletes it. It replaces any delegate
    // already set for that column.
    view->setItemDelegateForColumn(column, new PathColumnDelegate(view));
}

} // namespace qiv
