// The input box.
#include "maintenance/input_box.h"

#include <QInputDialog>
#include <QPointer>

namespace qiv::maintenance {

std::optional<QString> InputBox(QWidget *parent, const QString &prompt, const QString &title)
{
    QPointer<QInputDialog> box = new QInputDialog(parent);
    box->setObjectName(QStringLiteral("InputBox"));
    box->setAttribute(Qt::WA_DeleteOnClose, false);
    box->setWindowTitle(title);
    box->setLabelText(prompt);
    box->setInputMode(QInputDialog::TextInput);
    const bool accepted = box->exec() == QDialog::Accepted;
    // The parent may have gone while the box waited.
    if (!box)
        return std::nullopt;
    const QString text = box->textValue();
    delete box;
    if (!accepted)
        return std::nullopt;
    return text;
}

} // namespace qiv::maintenance
