// The input box.
#include "maintenance/input_box.h"

#include "shell/dialog_wait.h"

#include <QInputDialog>

namespace qiv::maintenance {

// Delete-on-close is turned off so that textValue can still be read after exec returns. Cancel
// gives nothing, while OK with an empty line gives an empty string.
std::optional<QString> InputBox(QWidget *parent, const QString &prompt, const QString &title)
{
    windows::OwnedDialog<QInputDialog> box(parent);
    box->setObjectName(QStringLiteral("InputBox"));
    box->setAttribute(Qt::WA_DeleteOnClose, false);
    box->setWindowTitle(title);
    box->setLabelText(prompt);
    box->setInputMode(QInputDialog::TextInput);
    if (!box.exec())
        return std::nullopt;
    return box->textValue();
}

} // namespace qiv::maintenance
