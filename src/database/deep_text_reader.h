// DeepTextReader: which of the deep scan's words a text file's whole text holds, read in pieces of bounded size.
#pragma once

#include "database/deep_query.h"
#include "platform/status.h"

#include <QByteArray>
#include <QString>

namespace qiv {

// The text is the one mdlStrings::ReadTextFile gives for the whole file: its
// bytes decoded as a document (codec::decodeDocument: UTF-8 after a byte-order
// mark or when the whole file is valid UTF-8, else Windows-1255), each line
// followed by one blank, then lower-cased. A file larger than one piece is
// read twice: once to choose the encoding for all of it, once to search it
// piece by piece. A piece never cuts a character, and the end of each piece's
// text is searched again with the next, so a word across two pieces is found.
class DeepTextReader {
public:
    static constexpr qsizetype kPieceBytes = 4 * 1024 * 1024;

    explicit DeepTextReader(qsizetype pieceBytes = kPieceBytes);

    // Marks the terms of the query that the file's text holds. An IoError
    // saying why when the file cannot be opened or read to its end (missing,
    // unreadable, not a regular file); what it marked then says nothing.
    Status findTerms(const QString &path, const DeepQuery &query, DeepQuery::Presence &present);

private:
    qsizetype m_pieceBytes;
    QByteArray m_buffer;
};

} // namespace qiv
