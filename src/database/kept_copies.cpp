// Keeping the last verified copy of the database read last without its lock.
#include "database/kept_copies.h"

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
std::optional<Kept> &kept()
{
    static std::optional<Kept> copy;
    return copy;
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
    std::optional<Kept> &copy = kept();
    if (copy && copy->database == dtaPath && copy->look == look)
        return copy->copy;
    // The opening copies anew: another database, or this one written since,
    // whose copy is never good again.
    copy.reset();
    return std::nullopt;
}

void keepCopy(const QString &dtaPath, const dbfiles::DatabaseLook &look, const UnlockedCopy &copy)
{
    const qint64 bytes = bytesOf(copy);
    const QMutexLocker lock(&g_mutex);
    kept().reset();
    if (bytes <= kMostUnlockedCopyBytes)
        kept() = Kept { dtaPath, look, copy, bytes };
}

QList<KeptCopySize> keptCopySizes()
{
    const QMutexLocker lock(&g_mutex);
    if (!kept())
        return {};
    return { { kept()->database, kept()->bytes } };
}

} // namespace qiv
