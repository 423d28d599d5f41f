// Editable boxes that never complete the text being typed.
#include "controls/typed_text_box.h"

#include <QComboBox>

namespace qiv {

void makeTypedTextBox(QComboBox *box)
{
    box->setEditable(true);
    box->setCompleter(nullptr);
}

} // namespace qiv
