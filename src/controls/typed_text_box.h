// Editable boxes whose list offers earlier entries while the text stays exactly what the user typed.
#pragma once

class QComboBox;

namespace qiv {

// Makes the box editable without the inline completion an editable combo box
// has by default: typing "expat" with "expat warranty" in the list would
// otherwise leave "expat warranty" in the box, and Enter would search that.
// The list still offers every entry.
void makeTypedTextBox(QComboBox *box);

} // namespace qiv
