// Balloon help on a window's controls: one balloon tip per control, made, replaced and removed.
#include "controls/mod_balloon.h"

#include "controls/system_colors.h"

#include <optional>

namespace qiv::modBalloon {

namespace {

BalloonHandle &lastMade()
{
    // QPointer becomes null once that tip is deleted, so BalloonWindow never returns a dangling
    // pointer.
    static BalloonHandle handle;
    return handle;
}

std::optional<QColor> colourFromText(const QString &text)
{
    bool ok = false;
    // Only whole numbers from 0 to 0xFFFFFFFF are accepted. Empty text fails toLongLong and keeps
    // the default colour.
    const qint64 number = text.trimmed().toLongLong(&ok);
    if (!ok || number < 0 || number > 0xFFFFFFFFLL)
        return std::nullopt;
    const qint64 rgb = TranslateColor(quint32(number), SystemColors::current());
    // A negative result from TranslateColor means the number could not be turned into a colour.
    if (rgb < 0)
        return std::nullopt;
    return fromPackedColor(quint32(rgb));
}

} // namespace

BalloonTip *CreateBalloonWindow(QWidget *control, int style)
{
    if (!control)
        return nullptr;
    auto *tip = new BalloonTip(control, style);
    lastMade() = tip;
    return tip;
}

BalloonHandle BalloonWindow()
{
    return lastMade();
}

void ShowBalloonTip(QWidget *control, const QString &text, int style, bool centred, const QString &title, int icon,
    const QString &backColor, const QString &textColor)
{
    // The old tip is removed before the new one is made, so BalloonTipOf finds the new one.
    RemoveBalloonTip(BalloonTipOf(control));
    BalloonTip *tip = CreateBalloonWindow(control, style);
    if (!tip)
        return;
    tip->setText(text);
    tip->setCentred(centred);
    QString plainTitle = title;
    // Every "&" is removed before the emptiness test, so a title of only "&" shows neither title
    // nor icon.
    plainTitle.remove(QLatin1Char('&'));
    if (!plainTitle.isEmpty())
        tip->setTitle(plainTitle, icon);
    if (const auto colour = colourFromText(backColor))
        tip->setBackColor(*colour);
    if (const auto colour = colourFromText(textColor))
        tip->setTextColor(*colour);
}

void RemoveBalloonTip(const BalloonHandle &balloon)
{
    // Deleted at once, so that the control never has two for a moment.
    delete balloon.data();
}

BalloonHandle BalloonTipOf(const QWidget *control)
{
    if (!control)
        return {};
    // Only direct children are searched. A BalloonTip nested deeper in the control is not found.
    return control->findChild<BalloonTip *>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace qiv::modBalloon
