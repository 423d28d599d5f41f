// What a member file holds, told by its length and a checksum: how a stamp or an install marker names the members it was written for.
#pragma once

#include "platform/status.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <QtGlobal>

namespace qiv::dbfiles {

// A stamp, a journal or a marker is a hidden file that can part from the
// members (a file manager restores the visible files only, rsync skips a
// file of the same size and time), so each names the members it was written
// for by what they hold, never by where they sit.
struct MemberPrint {
    static constexpr qint64 kNone = -1; // no file there
    static constexpr qint64 kNotAFile = -2; // a folder, a pipe, a device or a link in its place
    static constexpr qint64 kGrowing = -3; // in a staged database's stamp: whatever the member holds
    static constexpr qint64 kUnprinted = -4; // in a stamp of a form that did not print the member

    qint64 length = kNone;
    quint32 sum = 0; // CRC-32C; what it covers depends on the print taken

    bool exists() const { return length >= 0; }
    bool operator==(const MemberPrint &) const = default;
};

// The whole file's checksum: what a new member an install puts in place is.
// An IoError with the reason when the file cannot be opened or read.
Result<MemberPrint> printWhole(const QString &path);

// Bytes about to be written at an offset of a file.
struct BytesAt {
    qint64 offset = 0;
    QByteArray bytes;
};

// The checksum of its first 4 KiB, extended by its last 4 KiB, the second
// part never taking a byte the first took: a file of at most 8 KiB is
// covered whole (its first 4 KiB, then the rest of it), a longer one by its
// ends only. What a member is, as far as a change anywhere but in its
// middle shows, for a few system calls whatever its size. An add appends at
// the end, a build writes everything anew. With pending, the print the file will have
// once those bytes are written (an edit counted before it writes, an add's
// finished state worked out before its members are written, so that it
// reads nothing after them); past the file's end it grows, zeros between.
// With cutTo, the print the file will have once also cut to that length (an
// undo, which writes old bytes back and cuts what the add appended).
// A link in the member's place is no file (kNotAFile) unless links says to
// follow it: readers read through one, and a stamp describes what they read.
enum class Links { NotFollowed, Followed };
inline constexpr qint64 kUncut = -1;
Result<MemberPrint> printEnds(
    const QString &path, const QList<BytesAt> &pending = {}, qint64 cutTo = kUncut, Links links = Links::NotFollowed);

} // namespace qiv::dbfiles
