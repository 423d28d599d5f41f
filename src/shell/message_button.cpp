// The message box's button control.
#include "shell/message_button.h"

#include "controls/twips.h"

namespace qiv::Message {

MessageButton *makeMessageButton(QWidget *parent)
{
    auto *button = new MessageButton(QString(), parent);
    button->setCaptionAlign(0);
    button->resize(twipsToPixelsSize(1095, 375));
    button->hide();
    return button;
}

// The push button's looks stand in for the two looks of the box: 3 is the
// framed face, 2 the raised one.
void setMessageButtonType(MessageButton *button, int buttonType)
{
    button->setStyle(buttonType == 3 ? 5 : 0);
}

} // namespace qiv::Message
