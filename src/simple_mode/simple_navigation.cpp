// Showing the simple mode's task page for the windows it opened.
#include "simple_mode/simple_navigation.h"

#include "research/main_window_link.h"
#include "shell/window_registry.h"
#include "simple_mode/frm_integrator_exist.h"

namespace qiv::simple {

void installTaskPageShower()
{
    research::setSimpleTaskPageShower(&showTaskPage);
}

void showTaskPage()
{
    windows::show<frmIntegratorExist>();
}

} // namespace qiv::simple
