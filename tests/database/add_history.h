// What the tests of a dead add's history share: a database of three documents, documents to add, and the database's files byte for byte.
#pragma once

#include "bench_process.h"
#include "database/add_journal_format.h"
#include "database/database_stamp.h"
#include "database/pending_install.h"
#include "platform/crc32c.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <gtest/gtest.h>

namespace qiv::test {

using namespace Qt::StringLiterals;

inline QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void putBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

// What a reader answers from: the members and the stamp, byte for byte.
inline QMap<QString, QByteArray> databaseBytes(const QString &dta)
{
    QMap<QString, QByteArray> bytes;
    const QDir dir = QFileInfo(dta).dir();
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden))
        if (name.startsWith(u"N."_s))
            bytes.insert(name, bytesOf(dir.filePath(name)));
    return bytes;
}

// The members alone: what a reader answers from but the stamp.
inline QMap<QString, QByteArray> membersOf(const QString &dta)
{
    QMap<QString, QByteArray> bytes = databaseBytes(dta);
    bytes.remove(u"N.stamp"_s);
    return bytes;
}

inline QString journalOf(const QString &dta)
{
    return QFileInfo(dta).dir().filePath(u".N.add"_s);
}

// Whether the members hold every record the journal names as the add wrote
// it, each member as long as the add leaves it.
inline bool holdsTheWholeAdd(const QString &dta, const dbfiles::AddJournalContent &journal)
{
    for (dbfiles::Member member : dbfiles::kJournalled) {
        const QByteArray bytes = bytesOf(dbfiles::canonicalMemberPath(dta, member));
        if (bytes.size() != journal.after[std::size_t(member)])
            return false;
        for (const dbfiles::WrittenRecord &record : journal.records)
            if (record.member == member && bytes.mid(record.offset, record.written.size()) != record.written)
                return false;
    }
    return true;
}

// The journal an earlier version of Qiv would have left at the point a kill
// left this one: the same states and old lengths, the old bytes of each
// record written over, one seal over them all; and its stamp, hidden and
// naming no members, in place of today's.
inline void leaveAsAnEarlierVersion(const QString &dta, const dbfiles::AddJournalContent &content)
{
    QByteArray journal = dbfiles::journalHeader(content.states, content.before);
    EXPECT_EQ(journal.size(), dbfiles::journalEntriesOffset());
    QByteArray entries;
    quint32 count = 0;
    for (const dbfiles::WrittenRecord &record : content.records)
        if (!record.old.isEmpty()) {
            entries += dbfiles::journalEntry(record.member, record.offset, record.old);
            ++count;
        }
    const dbfiles::JournalSeal seal { 2, count, entries.size(), crc32c::of(entries) };
    const QByteArray sealBytes = dbfiles::encodeSeal(seal);
    journal.replace(dbfiles::sealOffset(2), sealBytes.size(), sealBytes);
    putBytes(journalOf(dta), journal + entries);
    dbfiles::StampFile stamp = dbfiles::readStamp(dta).value();
    stamp.print.reset();
    ASSERT_TRUE(QFile::remove(dbfiles::stampPath(dta)));
    ASSERT_TRUE(dbfiles::writeStampFile(dbfiles::earlierStampPath(dta), stamp).isOk());
}

inline QStringList setAsideJournals(const QString &dta)
{
    return QFileInfo(dta).dir().entryList({ u".N.add.set-aside-*"_s }, QDir::Files | QDir::Hidden);
}

class AddHistory : public test::BenchDatabaseTest {
protected:
    void SetUp() override
    {
        alpha = folder(u"alpha"_s, u"harbour"_s, 2);
        added = home.writeFile(u"new/added.txt"_s, u"harbour lantern beacon "_s.repeated(5).toUtf8());
        other = home.writeFile(u"new/other.txt"_s, u"harbour compass meridian "_s.repeated(5).toUtf8());
        copy = home.path() + u"/copy"_s;
    }
    // The database of alpha, copied whole to `copy`, which then commits an
    // add of its own (`other`): a backup with as many writes as an add at
    // dta will count, and another history.
    void buildWithACopyOfItsOwn(const QString &dta)
    {
        ASSERT_EQ(bench({ u"build"_s, alpha, dta }).exitCode, 0);
        ASSERT_TRUE(test::ranWell(u"cp"_s, { u"-a"_s, QFileInfo(dta).absolutePath(), copy }));
        add(copy + u"/N.dta"_s, other);
    }
    // The database of alpha, and an add of `added` killed once its members
    // are written and on the disk, before it says it is done.
    void buildAndKillAnAdd(const QString &dta, const QString &kill = u"exit:commit:1"_s)
    {
        ASSERT_EQ(bench({ u"build"_s, alpha, dta }).exitCode, 0);
        ASSERT_EQ(bench({ u"add"_s, dta, added }, kill).exitCode, 9);
        ASSERT_TRUE(QFileInfo::exists(journalOf(dta)));
    }
    void add(const QString &dta, const QString &document)
    {
        const BenchRun done = bench({ u"add"_s, dta, document });
        ASSERT_EQ(done.exitCode, 0) << done.errors.toStdString();
    }
    // A document sharing no word with the others.
    QString later() { return home.writeFile(u"new/later.txt"_s, u"tide pilot "_s.repeated(5).toUtf8()); }
    QString alphaHits() const { return alpha + u"/alpha2.txt;2|"_s; }
    // The dead add taken back: the next lookup answers from the database as
    // it was before the add, byte for byte, nothing left or set aside.
    void expectTakenBack(const QString &dta, const QMap<QString, QByteArray> &before)
    {
        const BenchRun read = bench({ u"lookup"_s, dta, u"harbour"_s });
        EXPECT_EQ(read.exitCode, 0) << read.errors.toStdString();
        EXPECT_EQ(read.output.trimmed(), alphaHits());
        EXPECT_TRUE(databaseBytes(dta) == before);
        EXPECT_FALSE(QFileInfo::exists(journalOf(dta)));
        EXPECT_TRUE(setAsideJournals(dta).isEmpty());
        expectSound(dta);
    }

    QString alpha;
    QString added;
    QString other;
    QString copy;
};


} // namespace qiv::test
