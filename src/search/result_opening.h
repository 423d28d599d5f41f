// Opening a result outside the summary window: with the desktop's program for it, as a picture, or at a new path.
#pragma once

#include <QString>

namespace qiv::search {

// Hands the result to the program the desktop uses for it: a web address
// as it is, anything else as a local file. A file that would run rather
// than show (an executable, a desktop entry) is opened only when the user
// says yes. False when nothing was opened.
bool openWithItsProgram(const QString &path);

// Shows a picture result. caption, when not empty, names the viewer's
// window. Until the program has a picture viewer of its own the picture
// goes to the desktop's program for pictures.
void showPicture(const QString &path, const QString &caption = {});

// The question for a result whose file is gone: "File dose not exist, do
// you want to specify a new path?" (in Hebrew in the Hebrew interface). On
// Yes the path dialog opens with the stored path in both its boxes.
void offerNewPath(const QString &path);

} // namespace qiv::search
