// Keeping the last verified copy of each database read without its lock, within a bound of memory.
#include "database/kept_copies.h"

#include <QList>
#include <QMutex>

namespace qiv {

namespace {

struct Kept {
    QString database;
    dbfiles::DatabaseLook look;
    UnlockedCopy copy;
    qint64 bytes = 0;
};

QMutex g_mutex;
// The most recently used first.
QList<Kept> &kept()
{
    static QList<Kept> copies;
    return copies;
}

qint64 bytesOf(const UnlockedCopy &copy)
{
    qint64 total = 0;
    for (const QByteArray &member : copy.bytes)
        total += member.size();
    return total;
}

} // namespace

std::optional<UnlockedCopy> keptCopy(const QString &dtaPath, const dbfiles::DatabaseLook &look)
{
    const QMutexLocker lock(&g_mutex);
    QList<Kept> &copies = kept();
    for (qsizetype i = 0; i < copies.size(); ++i) {
        if (copies[i].database != dtaPath)
            continue;
        if (!(copies[i].look == look)) {
            copies.removeAt(i); // written since: never good again
            return std::nullopt;
        }
        copies.move(i, 0);
        return copies.front().copy;
    }
    return std::nullopt;
}

void keepCopy(const QString &dtaPath, const dbfiles::DatabaseLook &look, const UnlockedCopy &copy)
{
    const qint64 bytes = bytesOf(copy);
    const QMutexLocker lock(&g_mutex);
    QList<Kept> &copies = kept();
    copies.removeIf([&](const Kept &k) { return k.database == dtaPath; });
    if (bytes > kMostKeptCopyBytes)
        return;
    qint64 total = bytes;
    for (const Kept &k : copies)
        total += k.bytes;
    while (total > kMostKeptCopyBytes && !copies.isEmpty()) {
        total -= copies.back().bytes;
        copies.removeLast();
    }
    copies.prepend({ dtaPath, look, copy, bytes });
}

} // namespace qiv
