// The English texts the program always starts with.
#pragma once

#include "language/language_pack.h"

#include <QStringView>

namespace qiv {
struct AppState;
}

namespace qiv::language {

// The English pack built into the program from the same table as the pack
// file, for when the file on disk is too short to apply.
LanguagePack builtInEnglish();

// The start-up's English command. It runs whatever the settings file's
// language line holds (missing or unknown included), so that no caption is
// ever blank: it applies the pack when it is complete and the built-in
// English texts otherwise. Returns the pack applied; the main window takes its
// own captions from it. An empty packText is the missing-pack case, which the
// start-up handles before it gets here.
LanguagePack applyEnglishAtStartup(QStringView packText, AppState &state);

} // namespace qiv::language
