// The word under the pointer in a rich-text box.
#pragma once

#include <QString>

class QTextEdit;

namespace qiv::mainMdl {

// The word (letters a-z and A-Z, digits and "_") around the character
// nearest to the point, or "" when that character is none of these. x and y
// are twips from the top left corner of the box's text area (its viewport),
// as the box's pointer events give them.
QString GetWordAtPoint(const QTextEdit *box, double x, double y);

} // namespace qiv::mainMdl
