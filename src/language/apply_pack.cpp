// Storing a checked language pack in the application-wide state.
#include "language/apply_pack.h"

#include "database/app_state.h"

namespace qiv::language {

int interfaceTextIndex(Language language, int k)
{
    // Entries at or beyond the count this language reads are dropped, even when the pack itself
    // holds more of them.
    if (k < 0 || k >= entriesRead(language))
        return -1;
    if (k <= 74)
        return -1;
    switch (k) {
    case 229: // read and dropped
    case 230: // itmExplore
    case 231: // itmRecover
    case kRightToLeftEntry:
    case 309: // itmSearchCat
        return -1;
    default:
        break;
    }
    if (language == Language::Italian && k >= 390)
        return k + 1;
    return k;
}

void applyToState(const LanguagePack &pack, AppState &state)
{
    // The list is only ever grown, never shrunk, so any slot that no entry of this pack maps to
    // keeps the text it held before.
    if (state.InterfaceText.size() < AppState::kInterfaceTextCount)
        state.InterfaceText.resize(AppState::kInterfaceTextCount);
    for (int k = 0; k < pack.entries.size(); ++k) {
        const int slot = interfaceTextIndex(pack.language, k);
        if (slot >= 0)
            state.InterfaceText[slot] = pack.entries[k];
    }
    // This checks the pack's own length, so a pack too short to reach the right-to-left entry
    // leaves LanguageRightToLeft as it was.
    if (pack.entries.size() > kRightToLeftEntry)
        state.LanguageRightToLeft = rightToLeftFromEntry(pack.entries[kRightToLeftEntry]);
}

} // namespace qiv::language
