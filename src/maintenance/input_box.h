// The input box: a prompt, a line to type in, OK and Cancel.
#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace qiv::maintenance {

// The text typed, or nothing when the box was cancelled. The box is the
// application's active modal window while it waits (its object name is
// "InputBox").
std::optional<QString> InputBox(QWidget *parent, const QString &prompt, const QString &title);

} // namespace qiv::maintenance
