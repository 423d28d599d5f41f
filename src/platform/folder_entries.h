// A folder's entries read by the system's own bytes, so that no name is lost to decoding.
#pragma once

#include <QList>
#include <QString>

namespace qiv::folderentries {

struct Entry {
    // As the file layer decodes a name (QFile::decodeName): a byte that is
    // not UTF-8 becomes U+FFFD, so such a name is listed and its path names
    // no file; the checks that take documents name it for what it is.
    QString name;
    bool folder = false; // a folder, or a link to one
    bool link = false;
};

struct Listing {
    QList<Entry> entries;
    // errno when the folder could not be opened or read to its end: with
    // entries, those read before the failure, so the folder is listed in part.
    int error = 0;
};

// Every entry but "." and "..", hidden ones too, in the order the system
// gives them; after a failure, those read before it. Qt's own listing leaves
// out a name that is not valid UTF-8; this one never does. An entry's kind is
// asked without opening it (a pipe would wait for a writer).
Listing list(const QString &folder);

} // namespace qiv::folderentries
