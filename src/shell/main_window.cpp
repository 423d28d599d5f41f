// The main window of the expert mode.
#include "shell/main_window.h"

namespace qiv {

frmMain::frmMain(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Qiv"));
    resize(1024, 700);
}

} // namespace qiv
