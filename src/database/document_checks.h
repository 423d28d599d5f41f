// Whether a document can go into a database whole: a path the database can carry, a regular file that reads, a size
// within the cap.
#pragma once

#include <QString>

namespace qiv::documentchecks {

// The one rule every build and every add asks before it takes a document:
// why it is left out, or empty when it can be taken. unstorableReason, then
// unreadableReason. A document that passes can still fail while its text
// is read (readFailedReason); it is left out then too, never stored empty.
QString leftOutReason(const QString &path);

// Why the path cannot be stored so that the document opens and is listed
// again: a name that is not valid UTF-8 (it reads back as another name), a
// "|" or ";" (the file list and the hit list end a path there), or a path
// longer than the path field; empty when it can.
QString unstorableReason(const QString &path);

// Why the file cannot be read: missing, a link that loops, a link to a
// folder, not a regular file (a folder, a pipe, a device, a socket: asked
// without opening it, as opening a pipe waits for a writer), or refused when
// opened; empty when it can be.
QString unreadableReason(const QString &path);

// Why a link to a folder is left out: a walk never follows one, as it may
// lead to "/" or back into the folders above it, and never end.
QString folderLinkReason();

// Why a read that began failed, from its errno.
QString readFailedReason(int errorNumber);

// Whether why (a reason these checks gave) says that a call on the document
// failed (readFailedReason), rather than what the document is: missing, a
// link that loops, no regular file, a name or path a database cannot hold.
bool isFailedRead(const QString &why);

// For a text or markup document larger than mainMdl::DocumentByteCap, that
// only its first part is indexed; empty otherwise.
QString cutReason(const QString &path);

} // namespace qiv::documentchecks
