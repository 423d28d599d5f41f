// Leftovers that were not written for the members beside them: moved out of the way under names no program obeys, kept, and said.
#pragma once

#include "platform/status.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace qiv::dbfiles {

// Moves the companion files (an add journal; an install marker and the new
// members and stamp waiting with it) out of the way, so that what they held
// is not lost and nothing obeys them: one file is renamed
// "<its name>.set-aside-TIME" beside the database, several go into a hidden
// folder of that name made for them. Files that are not there are passed
// over. Returns where they went; an IoError when one cannot be moved (what
// was moved stays moved).
Result<QString> setAside(const QStringList &files);

// Whether a journal with these bytes was set aside beside the database
// already (a copy or a sync that brings the same journal back each time
// leaves one, not one a time); an IoError when the folder cannot be listed.
Result<bool> setAsideAlready(const QString &journal, const QByteArray &bytes);

// Whether a whole leftover (by `whole`, read with a cap of cap bytes) was set
// aside from this one's place: a set-aside rename that a power cut left
// under both names on exFAT, the one in place emptied by a disk check. The
// empty one is then only what that rename left. An IoError when the folder
// cannot be listed.
Result<bool> setAsideWhole(const QString &leftover, qint64 cap, const std::function<bool(QByteArrayView)> &whole);

// Deletes what was set aside beside the database (the journals, and the
// folders of markers and their new members), never through a link: for the
// removal of the database they were found beside. The database's name is
// matched as text, whatever characters it holds.
void removeSetAside(const QString &dtaPath);

} // namespace qiv::dbfiles
