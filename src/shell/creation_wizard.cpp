// The installed way of showing the creation wizard.
#include "shell/creation_wizard.h"

namespace qiv::creation {

namespace {
WizardOpener &opener()
{
    static WizardOpener installed;
    return installed;
}
} // namespace

void setWizardOpener(WizardOpener o)
{
    opener() = std::move(o);
}

bool hasWizard()
{
    return bool(opener());
}

QWidget *showWizard()
{
    return opener() ? opener()() : nullptr;
}

} // namespace qiv::creation
