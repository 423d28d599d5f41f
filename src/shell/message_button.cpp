// The message box's button control.
#include "shell/message_button.h"

#include "controls/twips.h"

namespace qiv::Message {

MessageButton *makeMessageButton(QWidget *parent)
{
    // Made hidden and without a caption; the box's fill step gives a caption to and shows only the
    // buttons of the style's set.
    auto *button = new MessageButton(QString(), parent);
    button->resize(twipsToPixelsSize(1095, 375));
    button->hide();
    return button;
}

void setMessageButtonType(MessageButton *button, int buttonType)
{
    button->setButtonType(buttonType);
}

} // namespace qiv::Message
