// The two questions the main window asks through the system's message box.
#include "shell/main_window.h"

#include "shell/message.h"

#include <QAction>

using namespace Qt::StringLiterals;

namespace qiv {

void frmMain::showResolutionMessage()
{
    Message::ShowMessage(u"Qiv is best shown in 1024x768 resolution. Please set this resolution and try again."_s, 4, 3,
        u"Resolution"_s, 0, 0, u"Resolution"_s, QString(), 0, 0, -1, -1);
}

int frmMain::askExitQuestion()
{
    const bool hebrew = itmHebrew->isChecked();
    return Message::ShowMessage(hebrew ? u"האם אתה בטוח שאתה מעוניין לצאת? "_s : u"Do you really want to exit?"_s, 6,
        12, QString(), 0, 0, u"Qiv V3"_s, hebrew ? u"יציאה"_s : u"Exit Program"_s, 0, 1, -1, -1);
}

} // namespace qiv
