// The buttons of the message box, made in one place so that their control can change.
#pragma once

#include "controls/skin_button.h"

#include <QString>

namespace qiv::Message {

using MessageButton = SkinButton;

// A hidden button of the box's designed size (1095 x 375 twips).
MessageButton *makeMessageButton(QWidget *parent);

// The look the box asks for: 3 when the caller's ButtonLook is 1, else 2.
void setMessageButtonType(MessageButton *button, int buttonType);

} // namespace qiv::Message
