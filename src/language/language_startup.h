// The start-up's language step: the missing-pack message, or the English texts applied.
#pragma once

#include "language/language_pack.h"

#include <QString>

#include <optional>

class QWidget;

namespace qiv {
struct AppState;
}

namespace qiv::language {

QString missingPackMessage();

// Shows the missing-pack message in the platform's standard message box (the
// application's title, no icon, Yes, No and Cancel) and waits for an answer.
// The caller ends the program afterwards, whichever button was pressed.
void showMissingPackMessage(QWidget *parent = nullptr);

// The whole step: reads the English pack; when it is missing or holds no text
// shows the message and returns nothing (the start-up then ends at once,
// without any closing step); otherwise applies the English texts
// (applyEnglishAtStartup) and returns the pack for the main window's captions.
std::optional<LanguagePack> startLanguage(AppState &state, QWidget *parent = nullptr);

} // namespace qiv::language
