// The builders' review through the review window.
#include "maintenance/review_window.h"

#include "database/app_state.h"
#include "maintenance/frm_info.h"
#include "shell/dialog_wait.h"
#include "shell/window_registry.h"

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
    QObject::connect(info, &frmInfo::Answered, info, [&reply](const ReviewAnswer &answer) { reply = answer; });
    info->setWindowTitle(request.caption);
    state.InfoDone = false;
    windows::waitUntil([&reply] { return reply.has_value(); }, info);
    return reply.value_or(ReviewAnswer {});
}

DocumentReview *ReviewWindow()
{
    static InfoReviewWindow window;
    return &window;
}

} // namespace qiv::maintenance
