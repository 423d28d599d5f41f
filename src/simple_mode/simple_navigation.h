// How the windows outside the simple mode's pages find their way back to them.
#pragma once

namespace qiv::simple {

// Lets the research windows show the task page when they close in the
// simple mode (research::setSimpleTaskPageShower).
void installTaskPageShower();

// Shows the task page (loading it when needed) and brings it to the front.
void showTaskPage();

} // namespace qiv::simple
