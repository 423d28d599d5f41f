// RecordAppender: buffered writing of many records at the end of a record file.
#pragma once

#include "platform/status.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>

class QFile;

namespace qiv {

// The bulk writer of a build: records are collected and written in large
// blocks, never one write call per record. Nothing is visible in the file
// before a flush; finish() writes the rest and closes.
class RecordAppender {
public:
    enum class Start {
        Truncate, // an empty file: record 1 comes first
        AtEnd, // after the last whole record (a trailing partial record is overwritten)
    };

    RecordAppender(QString path, qsizetype recordLength);
    ~RecordAppender();
    RecordAppender(const RecordAppender &) = delete;
    RecordAppender &operator=(const RecordAppender &) = delete;

    // Opens (creating the file when its folder exists).
    Status open(Start start);
    // The number the next appended record gets.
    qint64 nextRecord() const { return m_next; }

    Status append(QByteArrayView record);
    template <class Record> Status appendRecord(const Record &record)
    {
        record.encodeTo(&m_scratch);
        return append(m_scratch);
    }

    Status flush();
    // Writes what is left and closes; the first failure of the run, if any.
    Status finish();

private:
    QString m_path;
    qsizetype m_length = 0;
    qint64 m_next = 1;
    std::unique_ptr<QFile> m_file;
    QByteArray m_buffer;
    QByteArray m_scratch;
    Status m_failure;
};

} // namespace qiv
