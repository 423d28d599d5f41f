// Why a document cannot go into a database whole: a name or path the path field cannot hold, a file that cannot be read, a size past the cap.
#pragma once

#include <QString>
#include <QStringList>

namespace qiv::building {

// Why the path cannot be stored so that the document opens again: a name
// that is not valid UTF-8 (it reads back as another name), or a path longer
// than the path field; empty when it can.
QString unstorableReason(const QString &path);

// Why the file cannot be read (missing, not a regular file, refused); empty
// when it can. Asked of documents whose text gave nothing, so that an
// unreadable file is not taken for an empty one.
QString unreadableReason(const QString &path);

// For a text or markup document larger than mainMdl::DocumentByteCap, that
// only its first part is indexed; empty otherwise.
QString cutReason(const QString &path);

// The message that names them after a build.
QString skippedDocumentsText(const QStringList &leftOut, const QStringList &cut);

// The message that names documents stored without a keyword because Qiv
// cannot read their kind (ReadsKind); "" for none.
QString unreadDocumentsText(const QStringList &paths);

} // namespace qiv::building
