// RTF to plain text and plain text to RTF, without windows.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace qiv::rtf {

// The text an RTF document shows: each \par (or \row, \sect, \page) a CR LF,
// each \line an LF, \tab and \cell a tab; fonts, colours, pictures and the
// other hidden destinations left out. Bytes that do not begin with "{\rtf"
// are read as a plain document (codec::decodeDocument).
QString toPlainText(QByteArrayView rtf);

// A minimal RTF document that toPlainText reads back to the same text: CR LF
// as \par, a lone LF as \line, other characters escaped (rtf::appendEscaped).
QByteArray fromPlainText(QStringView text);

} // namespace qiv::rtf
