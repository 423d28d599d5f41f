// Opening results through the desktop opener, with a question before anything that would run.
#include "search/result_opening.h"

#include "database/app_state.h"
#include "database/document_kind.h"
#include "platform/desktop_opener.h"
#include "maintenance/frm_new_path.h"
#include "platform/services.h"
#include "shell/frm_picture.h"
#include "shell/main_menu_state.h"
#include "shell/message.h"
#include "shell/window_registry.h"
#include "text_engine/string_helpers.h"

#include <QLineEdit>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace qiv::search {

namespace {

// The answer value that both questions in this file compare against. Any other answer counts as
// no.
constexpr int kAnswerYes = 3;

} // namespace

// The checks run in this order. With no opener or an empty path it returns false at once. A web
// address goes to the opener as it is, with no question. A local runnable file needs a Yes first.
// Everything else opens through a file URL, and the result is whatever the opener reports.
bool openWithItsProgram(const QString &path)
{
    const auto opener = services::get<DesktopOpener>();
    if (!opener || path.isEmpty())
        return false;
    if (mainMdl::IsWebAddress(path))
        return opener->open(QUrl(path));
    // The question comes before the open, so a program the user declines is never started and the
    // call returns false.
    if (IsRunnableFile(path)) {
        const int answer = Message::ShowMessage(
            u"\""_s + mdlStrings::GetFileName(path) + u"\" is a program: opening it runs it. Do you want to run it?"_s,
            6, 3, QString(), 0, 0, u"Open"_s, u"Program File"_s, 0, 1);
        if (answer != kAnswerYes)
            return false;
    }
    return opener->open(QUrl::fromLocalFile(path));
}

void showPicture(const QString &path, const QString &caption)
{
    // windows::show may give no viewer. Then nothing is shown and the caption goes unused.
    frmPicture *viewer = windows::show<frmPicture>();
    if (!viewer)
        return;
    viewer->ShowPicture(path);
    // An empty caption leaves the viewer's own window title in place.
    if (!caption.isEmpty())
        viewer->setWindowTitle(caption);
}

void offerNewPath(const QString &path)
{
    // The path is a row of the results list, which the question below may
    // see refilled: the row's listing is the one of now.
    const DatabaseIdentity listed = appState().ResultListIdentity;
    // The tick on the Hebrew menu item picks which form of the question is shown. Both forms are
    // checked against the same Yes value.
    const bool hebrew = windows::isMenuItemChecked(u"itmHebrew"_s);
    const int answer = hebrew ? Message::ShowMessage(u"הקובץ לא קיים, ברצונך לטעון מיקום חדש לקובץ זה?"_s, 6, 1,
                           QString(), 0, 0, u"שגיאה בקובץ"_s, QString(), 0, 1)
                              : Message::ShowMessage(u"File dose not exist, do you want to specify a new path?"_s, 6, 1,
                                  QString(), 0, 0, u"Filename Error"_s, u"Specify New Filename"_s, 0, 1);
    if (answer != kAnswerYes)
        return;
    frmNewPath *dialog = windows::load<frmNewPath>();
    if (!dialog)
        return;
    // Both boxes start with the stored path, so the user edits the new path from the old one.
    dialog->txtOld->setText(path);
    dialog->txtNew->setText(path);
    // The identity read before the question is handed over, together with the mark that the dialog
    // came from the results list.
    dialog->ListedFrom = listed;
    dialog->FromResults = true;
    windows::raise(dialog);
}

} // namespace qiv::search
