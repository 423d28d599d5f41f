// The main window's hover hint and its timer.
#include "shell/hover_hint.h"

#include "controls/frm_tip.h"
#include "database/app_state.h"
#include "shell/main_window.h"
#include "shell/window_registry.h"

#include <QTimer>

namespace qiv {

namespace hoverHint {

bool start(const QString &topic)
{
    AppState &state = appState();
    frmMain *main = windows::find<frmMain>();
    if (!main || state.HintBlocked || !state.ShowToolTips)
        return false;
    state.HintTopic = topic;
    main->Timer1->start();
    return true;
}

void reset()
{
    if (frmMain *main = windows::find<frmMain>())
        main->Timer1->stop();
    AppState &state = appState();
    state.HintBlocked = false;
    state.HintTopic.clear();
    windows::unload<frmTip>();
}

} // namespace hoverHint

// The keyword panel's heading and the two concept labels start the hint
// for themselves; the connection frame around them cancels it.
void frmMain::Label4_MouseMove(int, int, float, float)
{
    hoverHint::start(QStringLiteral("Keywords"));
}

void frmMain::lblFirstWord_MouseMove(int, int, float, float)
{
    hoverHint::start(QStringLiteral("FirstWord"));
}

void frmMain::lblSecond_MouseMove(int, int, float, float)
{
    hoverHint::start(QStringLiteral("SecondWord"));
}

void frmMain::Frame1_MouseMove(int, int, float, float)
{
    hoverHint::reset();
}

// The tick only ends the wait: nothing in the program shows a hint for the
// topic, so a started hint runs out silently.
void frmMain::Timer1_Timer()
{
    Timer1->stop();
}

} // namespace qiv
