// Writing text into RTF: the one escape rule both RTF writers use.
#pragma once

#include <QByteArray>
#include <QStringView>

namespace qiv::rtf {

// Appends text as RTF body text for a document declared \ansicpg1255 with
// \uc1: Windows-1255 characters beyond ASCII as \'hh, other characters as
// \uN?, the RTF specials and control characters escaped, a tab as \tab.
// Line breaks are the caller's: they are escaped like any control character.
void appendEscaped(QByteArray &out, QStringView text);

} // namespace qiv::rtf
