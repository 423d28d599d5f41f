// The main window's shared file and font dialog settings, which every window's open, save and font dialogs start from.
#pragma once

#include <QString>

namespace qiv {

// The settings keep what the last user left, as the old shared dialog did;
// the dialogs themselves are the platform's (QFileDialog, QFontDialog).
struct CommonDialog {
    QString InitDir;
    QString FileName;
    QString Filter;
    QString DialogTitle;
    int Flags = 0;
    bool CancelError = false;
    QString FontName;
    double FontSize = 0;
    bool FontBold = false;
    bool FontItalic = false;
    bool FontUnderline = false;
    bool FontStrikethru = false;
};

} // namespace qiv
