// The builders' review through the review window.
#include "maintenance/review_window.h"

#include "database/app_state.h"
#include "maintenance/frm_info.h"
#include "shell/dialog_wait.h"
#include "shell/window_registry.h"

#include <QPointer>

#include <optional>

namespace qiv::maintenance {

ReviewAnswer InfoReviewWindow::reviewDocument(const ReviewRequest &request)
{
    return reviewAbove(request, nullptr);
}

ReviewAnswer InfoReviewWindow::reviewAbove(const ReviewRequest &request, QWidget *waiting)
{
    AppState &state = appState();
    state.CreatePath = request.databasePath;
    // Each document gets a window loaded afresh, its pickers read anew.
    windows::unload<frmInfo>();
    frmInfo *info = windows::load<frmInfo>();
    if (!info)
        return {};
    if (waiting)
        info->setParent(waiting, info->windowFlags());
    windows::raise(info);
    std::optional<ReviewAnswer> reply;
    // The answer is taken only while this wait lasts: a window that answers
    // later (closed by the next review, or at the program's end) writes into
    // no frame that has returned.
    const QObject waitingHere;
    QObject::connect(info, &frmInfo::Answered, &waitingHere, [&reply](const ReviewAnswer &answer) { reply = answer; });
    info->setWindowTitle(request.caption);
    state.InfoDone = false;
    const QPointer<frmInfo> shown(info);
    windows::waitUntil([&reply] { return reply.has_value(); }, info);
    // A wait the program's end cut short leaves no question open: the window
    // goes, as its close box would (Skip).
    if (!reply && shown)
        windows::unload(shown);
    return reply.value_or(ReviewAnswer {});
}

DocumentReview *ReviewWindow()
{
    static InfoReviewWindow window;
    return &window;
}

} // namespace qiv::maintenance
