// The main window's help commands and its visit to the maker's web site, through the desktop's browser.
#include "shell/main_window.h"

#include "platform/desktop_opener.h"
#include "platform/services.h"
#include "shell/help_pages.h"

#include <QApplication>
#include <QMessageBox>
#include <QUrl>

namespace qiv {

namespace {

void openHelp(QWidget *owner, help::Language language)
{
    const QString page = help::pagePath(language);
    if (page.isEmpty()) {
        // The platform's own box, as for a missing language pack: the
        // program's own may be what is broken. Any answer just closes it.
        QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(),
            QStringLiteral("Help is not found, please re-install Qiv and try again."),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, owner);
        box.exec();
        return;
    }
    if (auto opener = services::get<DesktopOpener>())
        opener->open(QUrl::fromLocalFile(page));
}

} // namespace

void frmMain::itmHelpEnglish_Click()
{
    openHelp(this, help::Language::English);
}

void frmMain::itmHelpHebrew_Click()
{
    openHelp(this, help::Language::Hebrew);
}

void frmMain::itmVisitUs_Click()
{
    const QUrl page = help::webSiteAddress();
    if (page.isEmpty())
        return;
    if (auto opener = services::get<DesktopOpener>())
        opener->open(page);
}

} // namespace qiv
