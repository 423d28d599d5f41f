// The pictures of the message box: its default picture and its twelve icons.
#pragma once

#include <QPixmap>

namespace qiv::Message {

// 0 the default picture (a neutral information sign, 53 x 43 pixels); 1 to
// 12 the icons (32 x 32): information, warning, error, question, computer,
// expansion card, network, power, magnifying glass, keys, loudspeaker, two
// people. Any other number gives the default picture.
QPixmap messagePicture(int icon);

} // namespace qiv::Message
