// The pages of a keyword chain: ten words at a time on the main window's word buttons.
#pragma once

#include "database/app_state.h"

#include <QString>

#include <array>

namespace qiv::connections {

inline constexpr int kWordButtons = 10;

// What the panel shows: the caption of each word button (a button is
// enabled exactly when its caption is not empty) and the paging buttons.
struct ConnectionPage {
    std::array<QString, kWordButtons> captions;
    bool nextEnabled = false;
    bool backEnabled = false;
    bool operator==(const ConnectionPage &) const = default;
};

// The shared keywords of a run (each followed by ",") cleaned into the chain
// the pages are cut from: blanks and line breaks collapsed, lower case, the
// two query words removed where they stand as whole entries, doubled commas
// merged, trimmed. It normally ends with ",".
QString CleanConnectionChain(const QString &shared, const QString &first, const QString &second);

// The first page of a run: state.ConnectionChain becomes the cleaned chain
// and the page bounds 0 and 9. Words found in the block list's text
// (state.BlackListWords), a part of a longer entry too, are left off this page only; later pages are cut from the whole chain.
// More pages are offered when the chain has more than nine entries besides
// its last one.
ConnectionPage FirstConnectionPage(const QString &shared, const QString &first, const QString &second, AppState &state);

// The next or previous ten entries of state.ConnectionChain, moving the page
// bounds. Next is offered while non-empty entries remain after the page;
// Back while a page lies before it.
ConnectionPage NextConnectionPage(AppState &state);
ConnectionPage BackConnectionPage(AppState &state);

} // namespace qiv::connections
