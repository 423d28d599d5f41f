// Balloon help on a window's controls: one balloon tip per control, made, replaced and removed.
#pragma once

#include "controls/balloon_tip.h"

#include <QPointer>
#include <QString>

namespace qiv::modBalloon {

// The balloon look; a style without it gives a plain box.
inline constexpr int kBalloonStyle = 0x40;

// A balloon that may have gone: it becomes null when its window is destroyed.
using BalloonHandle = QPointer<BalloonTip>;

// A new balloon tip window for the control, also remembered as the one
// made last (BalloonWindow); null when none can be made.
BalloonTip *CreateBalloonWindow(QWidget *control, int style);
BalloonHandle BalloonWindow();

// Gives the control a balloon that shows while the pointer rests on it:
//
//     modBalloon::ShowBalloonTip(lstDatabases, text, modBalloon::kBalloonStyle, false, title, 1);
//
// Every "&" is taken out of the title; an empty title shows neither title
// nor icon (0 none, 1 information, 2 warning, 3 error). The colours are
// colour numbers as text (red in the low byte; with the top bit set, a
// desktop colour index); an empty or non-numeric text keeps the default.
// The control's earlier balloon, if any, is removed first, so a control
// never has more than one.
void ShowBalloonTip(QWidget *control, const QString &text, int style = kBalloonStyle, bool centred = false,
    const QString &title = QString(), int icon = 1, const QString &backColor = QString(),
    const QString &textColor = QString());

// Destroys that balloon; a handle whose balloon is already gone does nothing.
void RemoveBalloonTip(const BalloonHandle &balloon);

// The balloon the control carries now, or null.
BalloonHandle BalloonTipOf(const QWidget *control);

} // namespace qiv::modBalloon
