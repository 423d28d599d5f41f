// The common steps of a window's load: captions from the language texts, Hebrew reading, the database check, the colour
// scheme.
#pragma once

#include "controls/colour_scheme_block.h"
#include "platform/status.h"

#include <QList>
#include <QString>

class QObject;
class QWidget;

namespace qiv::formLoad {

// Interface text k of the current language; "" outside the table.
QString text(int k);

// Sets what a control shows as its caption: the own buttons' Caption, a
// label's or button's or menu item's text, a frame's title; the window's
// title for the window itself.
void setCaption(QObject *control, const QString &caption);

// One caption from the language texts: the control's object name ("" for
// the window itself), the text's number, and what the window adds after it.
struct CaptionEntry {
    QString control;
    int text = 0;
    QString suffix {};
};
void setCaptions(QWidget *window, const QList<CaptionEntry> &entries);

// The windows laid out for both languages read Hebrew when the main window's
// English item carries no check mark: their captions are replaced (control
// name and Hebrew text), and the window reads right to left with its
// controls mirrored. Returns whether it did.
struct HebrewCaption {
    QString control;
    QString text;
};
bool readHebrew(QWidget *window, const QList<HebrewCaption> &captions);

// The refusal of a window that needs a loaded database: with none loaded
// it says "Please load database. " (heading "Database", subheading "No
// Database Loaded"; the Hebrew texts in the Hebrew interface) with OK and
// the error icon, its OK button in the given look, then unloads the window.
// Returns true when it refused.
bool refuseWithoutDatabase(QWidget *window, int buttonLook = 0);

// A window whose lists cannot be read whole says why under "Database Error"
// (its OK button in the given look) and goes: the part read would pass for
// all of it.
void refuseUnreadable(QWidget *window, const Status &why, int buttonLook = 0);

// The colour-scheme block with the window's own parameters.
void applyScheme(QWidget *window, SchemeMoment moment = SchemeMoment::Load);

// The usual order of a load: the database check (a refused window is gone
// and nothing else runs), the captions, then the scheme. Returns false when
// the window refused to load.
struct Steps {
    bool needsDatabase = false;
    QList<CaptionEntry> captions;
    bool followsScheme = true;
};
bool run(QWidget *window, const Steps &steps);

} // namespace qiv::formLoad
