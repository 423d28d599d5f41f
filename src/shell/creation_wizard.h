// The hand-over from the main window to the creation wizard, which the building windows provide.
#pragma once

#include <functional>

class QWidget;

namespace qiv::creation {

// Loads the creation wizard and shows it modeless; returns it, or null when
// it could not be shown. The building windows install it when they start.
using WizardOpener = std::function<QWidget *()>;
void setWizardOpener(WizardOpener opener);

// Whether a wizard can be handed over to.
bool hasWizard();

// Shows the wizard through the installed opener; null without one.
QWidget *showWizard();

} // namespace qiv::creation
