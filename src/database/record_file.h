// RecordFile: the one reader and writer of fixed-length record files.
#pragma once

#include "platform/status.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class QFile;

namespace qiv {

// Ok when the folder that path goes in is there (links followed); an IoError
// when it is not, or with the status call's own reason when that call
// fails: a failed call says nothing of whether the folder is there.
Status folderOfFileIsThere(const QString &path);

// Why a member that is no regular file (a folder, a pipe, a device) is not
// read, said alike by a reader that opens it and one that copies it.
Status notARecordFile(const QString &path, bool folder);

// Record n occupies bytes (n - 1) x length to n x length - 1; the record count
// is the file size divided by the length, so a trailing partial record is not
// a record. Reads go through a window of records read in one call; scans read
// large blocks. See docs/formats/record_files.md.
class RecordFile {
public:
    enum class Access {
        Read, // never creates: a missing file reads as one of no records
        ReadWrite, // for writing too; creates the file empty when it is missing
        ReadExisting, // never creates: a missing file is NotFound
    };

    // While one lives, files opened for reading only (on any thread) are
    // read whole once and served from memory to every later open of the same
    // unchanged file (same size and modification time): a job that runs many
    // lookups over one database (the categoriser) then pays no system call
    // per record. A write through any RecordFile drops the copy of its file.
    class SharedReads {
    public:
        SharedReads();
        ~SharedReads();
        SharedReads(const SharedReads &) = delete;
        SharedReads &operator=(const SharedReads &) = delete;

        // What find gives for key, asked once while one lives (the member
        // files' names of a database, which resolving costs several status
        // queries each time); find itself when none lives. An empty answer
        // (none found) is asked again next time.
        static QString remembered(const QString &key, const std::function<QString()> &find);
    };

    RecordFile(QString path, qsizetype recordLength);
    // A file whose every open fails with why (its member could not be found).
    static RecordFile unopenable(QString path, qsizetype recordLength, Status why);
    // A file read whole before (a database a reader without its lock copied
    // and checked), open and served from bytes: every read, and its size.
    static RecordFile readFrom(QString path, qsizetype recordLength, QByteArray bytes);
    ~RecordFile();
    RecordFile(RecordFile &&) noexcept;
    RecordFile &operator=(RecordFile &&) noexcept;

    // Opens the file. Only a writer creates it: for ReadWrite a missing file
    // is created empty when its folder exists (a missing folder, or one that
    // cannot be looked at (folderOfFileIsThere), is an IoError). An
    // unreadable file is an IoError; so is a read that fails while the file
    // is read whole under SharedReads.
    Status open(Access access = Access::Read);
    bool isOpen() const;
    void close();

    const QString &path() const { return m_path; }
    // The open file's size in bytes now, a trailing partial record too, by
    // its own status call (for one readFrom bytes, theirs); an IoError with
    // the reason when that call fails or the file is served from a shared
    // copy.
    Result<qint64> byteSize() const;
    qsizetype recordLength() const { return m_length; }
    qint64 recordCount() const { return m_count; }
    // The number of the first free record: the record count + 1.
    qint64 firstFreeRecord() const { return m_count + 1; }
    bool contains(qint64 n) const { return n >= 1 && n <= m_count; }

    // How many records a read that misses the window brings in (at least 1).
    // A chain walk over a freshly built run wants many; scattered reads one.
    void setReadAhead(qint64 records) { m_readAhead = records < 1 ? 1 : records; }

    // The bytes of record n, valid until the next call on this file; an empty
    // view on a short read (n outside 1 to the count, or the file ended early,
    // which then also ends the count there) and when the read failed, which
    // readStatus() then says.
    QByteArrayView fetch(qint64 n);

    // Ok, or the first read of this file since it was opened that failed: an
    // empty fetch is "no such record" only while this is Ok. A caller that
    // reads records one by one asks it before it takes an absence as an answer.
    const Status &readStatus() const { return m_readStatus; }

    // Record n decoded, or nothing on a short read.
    template <class Record> std::optional<Record> tryRead(qint64 n)
    {
        Record r;
        if (!r.decodeFrom(fetch(n)))
            return std::nullopt;
        return r;
    }
    // Record n decoded; the zero record on a short read, as the old program's
    // reads gave.
    template <class Record> Record read(qint64 n) { return tryRead<Record>(n).value_or(Record {}); }

    // Calls visit(n, bytes) for records first, first + 1, ... to the end in
    // order, reading blocks of many records at a time; stops early when visit
    // returns false. An IoError when a read fails outright.
    template <class Visit> Status scan(qint64 first, Visit &&visit)
    {
        for (qint64 n = first < 1 ? 1 : first; n <= m_count;) {
            const qint64 got = readBlock(n, scanBlockRecords(), &m_scanBuffer);
            if (got < 0)
                return m_readStatus;
            if (got == 0)
                break;
            for (qint64 i = 0; i < got; ++i, ++n)
                if (!visit(n, heldOr(n, QByteArrayView(m_scanBuffer).sliced(i * m_length, m_length))))
                    return Status::ok();
        }
        // Records held past the file's end, and the zeros before them.
        for (qint64 n = qMax<qint64>(first, m_diskCount + 1); m_holding && n <= m_count; ++n)
            if (!visit(n, fetch(n)))
                return Status::ok();
        return Status::ok();
    }

    // Calls visit(n, bytes) for each of numbers (ascending, no repeats) that
    // is a record, reading records that lie close together in one call, so
    // that many scattered records (a lookup's hits) cost a few reads instead
    // of one each. A number outside the file is not visited, as fetch gives
    // it no bytes. An IoError when a read fails; the other runs are visited.
    template <class Visit> Status gather(const QList<qint64> &numbers, Visit &&visit)
    {
        Status result = Status::ok();
        for (qsizetype i = 0; i < numbers.size();) {
            const qint64 first = numbers[i];
            if (first < 1) {
                ++i;
                continue;
            }
            if (first > m_count)
                break;
            if (m_inMemory || (m_holding && first > m_diskCount)) {
                visit(first, fetch(first));
                ++i;
                continue;
            }
            const qsizetype end = gatherRunEnd(numbers, i);
            const qint64 wanted = numbers[end - 1] - first + 1;
            const qint64 got = readBlock(first, wanted, &m_scanBuffer);
            if (got < 0)
                result = m_readStatus;
            for (; i < end; ++i)
                if (numbers[i] - first < got)
                    visit(numbers[i],
                        heldOr(numbers[i],
                            QByteArrayView(m_scanBuffer).sliced((numbers[i] - first) * m_length, m_length)));
        }
        return result;
    }

    // Writes record n at (n - 1) x length; a gap before it is filled with
    // zero bytes. record must be recordLength bytes.
    Status write(qint64 n, QByteArrayView record);
    Status append(QByteArrayView record) { return write(firstFreeRecord(), record); }
    template <class Record> Status writeRecord(qint64 n, const Record &record) { return write(n, record.encode()); }

    // From now on writes are held in memory, and every read of this file
    // sees them, until writeHeld: a writer that must name everything it
    // will write before the file changes (an add's journal) works out its
    // writes first. Records held past the end read as zeros up to the last.
    void holdWrites();
    bool holdsWrites() const { return m_holding; }
    // The records held, by number, each as last written.
    const std::map<qint64, QByteArray> &heldRecords() const { return m_held; }
    // Writes the held records to the file, those past its end first, and
    // stops holding.
    Status writeHeld();

private:
    // The open file's size now, by its own status call.
    Result<qint64> openSize() const;
    // Writes all of bytes at the position; 0, or the errno of the call that failed.
    int writeAt(qint64 position, QByteArrayView bytes);
    // Takes the shared copy of the file when it is still the file on disk.
    bool openShared();
    qint64 scanBlockRecords() const;
    // The held record n, or the bytes read for it from the file.
    QByteArrayView heldOr(qint64 n, QByteArrayView read) const
    {
        if (!m_holding)
            return read;
        const auto held = m_held.find(n);
        return held == m_held.end() ? read : QByteArrayView(held->second);
    }
    // The index after the last of numbers, from start on, that one read
    // starting at numbers[start] brings in.
    qsizetype gatherRunEnd(const QList<qint64> &numbers, qsizetype start) const;
    // Reads up to count records from n into buffer; the number of whole
    // records read, 0 at the end, -1 when the read failed (kept in
    // m_readStatus).
    qint64 readBlock(qint64 n, qint64 count, QByteArray *buffer);

    QString m_path;
    qsizetype m_length = 0;
    qint64 m_count = 0;
    qint64 m_readAhead = 1;
    std::unique_ptr<QFile> m_file;
    QByteArray m_window;
    qint64 m_windowFirst = 0;
    qint64 m_windowCount = 0;
    QByteArray m_scanBuffer;
    QByteArray m_memory; // the whole file, under SharedReads or readFrom bytes
    bool m_inMemory = false;
    qint64 m_readFromSize = -1; // the bytes' length, for a file readFrom them
    Status m_readStatus;
    Status m_unopenable;
    bool m_holding = false;
    qint64 m_diskCount = 0; // while holding: the records the file itself has
    std::map<qint64, QByteArray> m_held;
    QByteArray m_zeros;
};

} // namespace qiv
