// Toolbar pictures: the desktop's icon theme, or a small picture of our own where the theme has none.
#pragma once

#include <QIcon>
#include <QString>

namespace qiv::summaries {

// The theme's icon of that name; without one, a rounded square with the
// letter on it, drawn here.
QIcon toolbarIcon(const QString &themeName, QChar letter);

} // namespace qiv::summaries
