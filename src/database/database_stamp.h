// What a database is, whatever file system it sits on, which states it has passed through, and which members it describes.
#pragma once

#include "database/file_sharing.h"
#include "database/member_files.h"
#include "database/member_print.h"
#include "platform/status.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <QtGlobal>

#include <array>
#include <optional>

namespace qiv::dbfiles {

// One state of a database. Every install gives it a new random install
// number; every committed write (an add, an edit) counts one and draws a new
// random write id, under the writer lock. A copy of the folder carries the
// stamp with it and a remount keeps it, where file numbers, devices and
// birth times change (exFAT, FAT, a re-plugged disk, a copy) or come back (a
// freed inode given to the next build's file). Two copies of one database
// count their writes alike, so the count alone would take one copy's state
// for the other's: the write id tells their histories apart. So a journal, a
// marker, a build and a listing name the state they were written for by its
// stamp.
struct DatabaseStamp {
    quint64 install = 0; // 0: no stamp (a database made before stamps, or no database)
    quint64 writes = 0;
    quint64 id = 0; // 0 in a stamp of the first form, which had none

    bool exists() const { return install != 0; }
    bool operator==(const DatabaseStamp &) const = default;
};

// How many of its latest states a stamp remembers: a listing taken that many
// writes ago or more is told the database changed, which is the safe side.
inline constexpr int kStampHistory = 64;

// The members a stamp was written beside: the posting, word, path and
// information files, each by its length and its ends (printEnds), which tell
// two copies of a database apart once either added a document or edited a
// word or a path. A copy taken while the database changed can bring the
// stamp beside members of another moment (the information file copied
// first), and one that no longer describes the members beside it says
// nothing of them.
struct StampPrint {
    MemberPrint dta;
    MemberPrint wrd;
    MemberPrint pth;
    // Unprinted in a stamp of the third form, which printed three members.
    MemberPrint dnf { MemberPrint::kUnprinted, 0 };
    bool operator==(const StampPrint &) const = default;

    // Whether the members printed are these: a member this print leaves
    // unprinted decides nothing.
    bool matches(const StampPrint &members) const;

    // The print of a build's staged database, whose members grow under the
    // listings of its review window: it describes whatever members are
    // beside it. Only a staged database's stamp has it; the install gives
    // the database a stamp that names its members.
    static StampPrint growing();
    bool isGrowing() const { return dta.length == MemberPrint::kGrowing; }
};

// Bytes an edit is about to write in place in a member.
struct PendingWrite {
    Member member = Member::Dta;
    BytesAt at;
};

// The print of the members of the database whose .dta path is given, as
// they are now, or once the pending writes are made; an IoError when one
// cannot be looked at or read.
Result<StampPrint> stampPrintOf(const QString &dtaPath, const QList<PendingWrite> &pending = {});

// The stamp file: the database's state now, the write ids of its latest
// states, so that a listing can tell whether the database now is a later
// state of the one it was read from or another history, and the members it
// was written beside.
struct StampFile {
    DatabaseStamp now;
    std::array<quint64, kStampHistory> ids {}; // ids[writes % kStampHistory]; 0: not known
    // None in a stamp of the earlier forms, which named no members: such a
    // stamp never vouches for the members beside it (a backup's visible
    // files put back keep it), and the next write gives the database one
    // that names them.
    std::optional<StampPrint> print;
    // What the state was counted ahead of. Nothing, for a settled state: its
    // print names its members as they are. An add: its print names the
    // members before it, which it writes after counting, so beside members
    // the print does not name it shows a half add (its journal left behind
    // by a copy of the visible files, or a rename). An edit of the members
    // whose bits are set (1 << Member): its print names them once written,
    // so those alone may differ from it (an edit cut short before its write).
    bool addUnderWay = false;
    quint8 editing = 0;

    bool exists() const { return now.exists(); }
    bool isSettled() const { return !addUnderWay && editing == 0; }
    // The same state, settled: what an add begins on, and an undo puts back.
    StampFile settled() const;
    // Whether the database has been in state `earlier` on the way to now.
    bool hasHad(const DatabaseStamp &earlier) const;
    // Whether these are the members it was written beside.
    bool describes(const StampPrint &members) const { return print && (print->isGrowing() || print->matches(members)); }
    // A stamp as it is made, before any write: an install's, or the first
    // stamp of a database made before stamps.
    bool isFirst() const;
    // The id it remembers for the state with this count (0: none).
    quint64 idAt(quint64 writes) const;
    // The state after one more write whose id is given (never 0), settled.
    StampFile advancedTo(quint64 id) const;
    // The file back at an earlier state it has had, one write back at most
    // (an undo): the id that write replaced in the history is put back, so
    // the file is byte for byte the one before the write (a settled state:
    // a write begins on one).
    StampFile rewoundTo(const DatabaseStamp &earlier, quint64 replacedId) const;
    bool operator==(const StampFile &) const = default;
};

// The stamp file of the database whose .dta path is given: name + ".stamp",
// a visible file beside the members, so that every copy a user makes of
// them (a file manager, `cp backup/* N/`, a backup tool that skips hidden
// files) carries it, and a leftover beside them is judged by their history.
QString stampPath(const QString &dtaPath);

// Where earlier versions of Qiv kept the stamp: "." + name + ".stamp", a
// hidden file. It is read where there is no stamp of today's place, and
// moved there by the next program that holds the writer lock.
QString earlierStampPath(const QString &dtaPath);

// Where a new database's stamp waits for its install: "." + name + ".stamp.new".
QString pendingStampPath(const QString &dtaPath);

// The stamp in the file at path: the empty stamp when there is no file,
// Corruption when it is not a stamp whole (a cut or flipped file, a folder,
// a link), an IoError with the reason when it cannot be looked at or read.
Result<StampFile> readStampFile(const QString &path);

// Whether an earlier version's hidden stamp is there, where a listing of the
// folder just said (a reader that listed it looks no further).
enum class EarlierStamp { Unknown, NotListed };

// The database's stamp: the one in its place, or the hidden one an earlier
// version of Qiv wrote where that one speaks for the members (there is none
// in its place, or an empty one, or the hidden one describes the members
// and the one in its place does not).
Result<StampFile> readStamp(const QString &dtaPath, EarlierStamp earlierStamp = EarlierStamp::Unknown);

// The same, with the print of the members beside it when withMembers asks
// (a reader that judges the stamp by them), each member's ends read once.
struct StampBeside {
    Result<StampFile> stamp = StampFile {};
    bool earlier = false; // an earlier version's hidden stamp speaks
    std::optional<StampPrint> members; // where they were printed
};
Result<StampBeside> readStampBeside(const QString &dtaPath, EarlierStamp earlierStamp, bool withMembers);

// Whether a stamp may be written at path: nothing is there, or a stamp,
// whole or damaged. A user's file or folder of that name is never replaced
// or deleted: InvalidArgument, naming it; an IoError when it cannot be
// looked at or read.
Status stampPlaceIsFree(const QString &path);

// The state a reader knows the database by: the empty stamp when it has
// none, when it is damaged (the checker names a damaged one; the next write
// replaces it) and when this user may not read it (a stamp another user made
// is no reason to refuse a database this user may read); an IoError when it
// cannot be read for another reason.
Result<StampFile> readStampOrNone(const QString &dtaPath);

// Writes a whole stamp in one step (a new file, synced, renamed into place),
// over nothing or a stamp (stampPlaceIsFree). The file is shared as the
// sharing given says (the database's .dta), else keeps the permissions of
// the file it replaces, so that every user who could read the database
// before can read its stamp.
Status writeStampFile(const QString &path, const StampFile &stamp, const NewFileSharing &sharing = {});

// Writes the database's stamp with the read permissions of its .dta and,
// when it has a print, the print of its members as they are now. A stamp
// without one stays without: one of an earlier form until an add gives it
// one, and a build's staged database, whose members grow under the listings
// of its review window.
Status writeStamp(const QString &dtaPath, StampFile stamp, const QList<PendingWrite> &pending = {});

// Writes the database's stamp as it is given, print included (a state worked
// out before its members were written), with the read permissions of its .dta.
Status placeStamp(const QString &dtaPath, const StampFile &stamp);

// Moves the hidden stamp an earlier version of Qiv kept into today's place,
// or deletes it where a stamp is there already, and syncs the folder. Only
// under the writer lock. Ok when there is none.
Status moveEarlierStamp(const QString &dtaPath);

// A random number that is never 0: an install number or a write id.
quint64 randomStampNumber();

// A stamp for a database installed now: a new random install number, no writes.
StampFile freshStamp();

// The stamp's bytes: a header, the state, the ids, the print and a checksum (docs/formats).
QByteArray encodeStamp(const StampFile &stamp);

} // namespace qiv::dbfiles
