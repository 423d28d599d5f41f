// LineBlanks: a document's lines joined as its text, each line followed by one blank (or a chosen end), read in pieces.
#pragma once

#include <QString>
#include <QStringView>

namespace qiv {

// Every line end (CR LF, CR or LF) becomes one blank, and a last line without
// an end gets one; a CR LF cut between two pieces is still one end.
// Usage:
//   LineBlanks lines;
//   for (each decoded piece) { QString text; lines.append(piece, text); use(text); }
//   QString rest; lines.finish(rest); use(rest);
class LineBlanks {
public:
    // end takes the place of each line end; a blank unless a caller keeps the lines apart.
    explicit LineBlanks(QChar end = u' ') : m_end(end) {}
    // Appends the piece's text to out.
    void append(QStringView piece, QString &out);
    // Appends the blank after a last line that has no end.
    void finish(QString &out);

    // The rule itself, over one stretch of text: writes the n characters at
    // from to to with every line end made one end, and returns how many it
    // wrote. to may be from itself, since a line end never grows. A LF first
    // is skipped when skipFirstLf (the rest of a CR LF cut before it).
    static qsizetype endLines(const char16_t *from, qsizetype n, QChar *to, QChar end, bool skipFirstLf = false);

private:
    QChar m_end;
    bool m_afterCr = false; // the last piece ended with a CR
    bool m_openLine = false; // text was read since the last line end
};

} // namespace qiv
