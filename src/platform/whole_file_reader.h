// WholeFileReader: reads one regular file at a time whole into a buffer that is kept for the next file.
#pragma once

#include <QByteArray>
#include <QString>

namespace qiv {

// A scan over many documents reads each one with as few calls as the system
// allows: one open, one status query, large reads into memory that the
// previous document already paid for, one close. No memory mapping: mapping
// and unmapping a small file costs more than reading it.
class WholeFileReader {
public:
    enum class Outcome {
        Read, // bytes() holds the whole file
        TooLarge, // the file is larger than the cap; nothing was read
        Failed, // missing, unreadable, or not a regular file (a pipe would wait for a writer); errno tells why
    };

    Outcome read(const QString &path, qint64 cap);

    // Reads at most cap bytes from the start of the file (cap < 0: no cap); a larger file gives Read with its
    // first cap bytes and cut() true.
    Outcome readStart(const QString &path, qint64 cap);
    bool cut() const { return m_cut; }

    // Hands the bytes of the last file over; the next read starts with a fresh buffer.
    QByteArray takeBytes();

    // The bytes of the last file read. One byte past the end is writable (a
    // searcher may put a sentinel there); the next read replaces them.
    char *data() { return m_buffer.data(); }
    qsizetype size() const { return m_size; }

private:
    Outcome readOpen(int fd, qint64 size, int *error);

    QByteArray m_buffer;
    qsizetype m_size = 0;
    bool m_cut = false;
};

} // namespace qiv
