// The research document as rich text: the research font, bold citation markers, and the files it is saved to.
#pragma once

#include <QByteArray>
#include <QFont>
#include <QString>

class QTextDocument;

namespace qiv {
struct AppState;
}

namespace qiv::research {

// The six research font values of the state as a font (Tahoma 12 where they are unset).
QFont researchFont(const AppState &state);
// Stores a chosen font into the six values, the size rounded half to even.
void storeResearchFont(const QFont &font, AppState &state);

// Every character gets the font's name, size, bold, italic, underline and
// strikethrough; colours stay.
void applyResearchFont(QTextDocument &document, const QFont &font);

// Each citation marker "(n)" for n from 1 to count that starts the text or
// follows a blank is made bold black, with the character after it, and
// given the size when it is not 0. One pass over the text, however many
// citations there are.
void markCitations(QTextDocument &document, qsizetype count, int size);

// A new research document: the builder's text in the research font with
// its citations marked at the font's size.
void fillResearchDocument(QTextDocument &document, const QString &text, const QFont &font, qsizetype citations);

// What a save writes: the plain text (lines ended by CR LF) when the name's
// extension is "txt" in any case, else the RTF; either followed by CR LF.
QByteArray researchFileBytes(const QTextDocument &document, const QString &fileName);
// Replaces the file with the document; false when it cannot be written.
bool saveResearch(const QTextDocument &document, const QString &fileName);

// TempResearch.rtf in the work folder ("" when there is no work folder).
QString workFilePath();
// Replaces the work file with the document's RTF and CR LF; false when it cannot be written.
bool writeWorkFile(const QTextDocument &document);

} // namespace qiv::research
