// The program's help pages: HTML pages of our own, one per help language, opened in the browser.
#pragma once

#include <QString>
#include <QUrl>

namespace qiv::help {

enum class Language { English, Hebrew };

// The page's name, relative to the program's folder and to the installed
// resources ("help/Help - English.html").
QString pageName(Language language);

// The page to open: the program folder's copy when there is one (a user
// may keep their own), else the installed one; "" when neither is a file.
QString pagePath(Language language);

// What the File menu's visit command opens: the English help page, which
// tells what Qiv is and who it is for; empty when the page is missing.
QUrl webSiteAddress();

} // namespace qiv::help
