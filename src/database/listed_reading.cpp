// The check every read of a listed row's records makes first.
#include "database/listed_reading.h"

namespace qiv {

ListedReading::ListedReading(const QString &db, const DatabaseIdentity &listed)
    : m_opening(db)
{
    if (!m_opening) {
        m_status = m_opening.status();
        return;
    }
    const Result<DatabaseIdentity> now
        = db.isEmpty() ? Result<DatabaseIdentity>(DatabaseIdentity {}) : DatabaseIdentity::of(db);
    if (!now)
        m_status = now.status();
    else if (!listed.matches(now.value()))
        m_status = Status::stale(
            QStringLiteral("The database has changed since these documents were listed. Please search again."));
}

} // namespace qiv
