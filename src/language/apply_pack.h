// Storing a checked language pack in the application-wide state.
#pragma once

#include "language/language_pack.h"

namespace qiv {
struct AppState;
}

namespace qiv::language {

// The InterfaceText slot that entry k of the language's pack fills, or -1
// when the entry is not stored: the main window's own entries (0 to 74, 230,
// 231, 309), the dropped entry 229, the right-to-left entry 289, and every
// entry the language does not read. The Italian pack has no entry for text
// 390, so its entries 390 to 393 fill texts 391 to 394.
int interfaceTextIndex(Language language, int k);

// Stores the pack's texts in InterfaceText and sets LanguageRightToLeft from
// entry 289. Texts the pack does not reach keep their earlier values (the
// Italian pack leaves text 390 alone). The main window takes its own captions
// (entries 0 to 74, 230, 231, 309) from pack.entries itself.
void applyToState(const LanguagePack &pack, AppState &state);

} // namespace qiv::language
