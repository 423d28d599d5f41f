// Showing a building job's message in the system's message box.
#include "building/build_messages.h"

#include "building/database_builder.h"
#include "shell/message.h"

namespace qiv::building {

int showBuildMessage(const BuildMessage &m)
{
    return Message::ShowMessage(m.text, m.style, m.icon, m.caption, 0, 0, m.heading, m.subheading, 0, m.buttonLook);
}

} // namespace qiv::building
