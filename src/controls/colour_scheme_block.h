// The colour-scheme block every window runs: the scheme's button looks and gradient background.
#pragma once

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace qiv {

// Which scheme a window applies.
enum class SchemeRule {
    MenuOnly, // the scheme item with the check mark in the main window's menu
    MenuElseSaved, // that, else the saved SchemeNumber (cleared once an item is checked)
    ClearedSaved, // SchemeNumber is cleared first, so only the check mark counts
};

// Which own buttons the scheme restyles.
enum class SchemeButtons { None, StyleButtons, SkinButtons };

// When the window runs the block; a few windows differ between them.
enum class SchemeMoment { Load, Resize, Activation };

struct ColourSchemeParams {
    SchemeRule rule = SchemeRule::MenuOnly;
    SchemeButtons buttons = SchemeButtons::StyleButtons;
    // Margins of the gradient from the window's outer right and bottom
    // edges, and its start below the top, in twips.
    int rightMargin = 100;
    int bottomMargin = 380;
    int topOffset = 0;
    // The controls that take the gradient's closing colour as background.
    std::function<bool(const QWidget *)> containers;
    // Afterwards, scheme or not: every StyleButton gets its caption at the
    // bottom, except the one whose lower-case name is bottomCaptionsExcept.
    bool bottomCaptions = false;
    QString bottomCaptionsExcept;
};

// Container kinds as the windows build them: frames are QGroupBox, picture
// boxes QLabel, option buttons QRadioButton.
std::function<bool(const QWidget *)> schemeFrames();
std::function<bool(const QWidget *)> schemePictureBoxes();
std::function<bool(const QWidget *)> schemeOptionButtons();
std::function<bool(const QWidget *)> schemeControlsNamed(const QStringList &names);

// The parameters of each window that follows the scheme, by its object name
// ("frmQuery", "frmWizard3", ...); a window not in the table gets the
// defaults above.
ColourSchemeParams colourSchemeParamsFor(const QString &windowName, SchemeMoment moment = SchemeMoment::Load);

// The scheme item (1 to 9) that carries the check mark in the main
// window's menu, 0 when none does. The main window answers it once it
// exists, by installing its own provider; until then no item is checked.
int CheckedSchemeItem();
void setSchemeMenuProvider(std::function<int()> provider);

// The outer size the gradient is measured from, in twips: the window's
// drawing area with the frame round it on the desktop the windows were
// designed for, 120 twips across and 405 down (borders and title bar), so
// the margins put the bands along the edges of the drawing area wherever
// the window manager draws its own frame.
QSize schemeOuterSizeTwips(const QWidget *window);

// Paints scheme k's gradient of `steps` steps (PaintSchemeGradient) for
// the window's present size and keeps it as the window's background, over
// the one painted before. The main window paints its own with this.
void PaintSchemeBackground(
    QWidget *window, int k, int steps, const QSize &outerTwips, int right, int bottom, int top = 0);
// Takes the painted gradient away: the window shows its own background again.
void ClearSchemeBackground(QWidget *window);

// The schemes the rule picks, in the order they are applied; clears
// schemeNumber to "0" where the rule says so.
QList<int> SchemesToApply(SchemeRule rule, int checkedItem, QString &schemeNumber);

// What a window runs, from its Form_Load (or resize or activation handler):
//
//     ApplyColourScheme(this);                          // the table's parameters
//     ApplyColourScheme(this, SchemeMoment::Resize);
//
// reads the main window's check mark and appState().SchemeNumber. Run it
// once the window has its size: the gradient is painted for that size. The
// general form takes everything as arguments. With no scheme picked the
// window keeps its look; the gradient, once painted, stays the window's
// background until the block paints again.
void ApplyColourScheme(QWidget *window, SchemeMoment moment = SchemeMoment::Load);
void ApplyColourScheme(QWidget *window, const ColourSchemeParams &params, int checkedItem, QString &schemeNumber);

} // namespace qiv
