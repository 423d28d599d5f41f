// Asking the user for a folder through the folder chooser.
#pragma once

#include <QString>

namespace qiv::mdlChooseFolder {

// Shows the folder chooser and waits for it; the chosen folder's path
// ending with "/", or "" when the user cancelled or closed it.
QString ChooseFolder();

} // namespace qiv::mdlChooseFolder
