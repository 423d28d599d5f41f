// Listing and adding the categories (.DTG) and sources (.RCS) of a database.
#pragma once

#include "database/database_identity.h"
#include "platform/status.h"

#include <QList>
#include <QString>

namespace qiv::maintenance {

struct IdName {
    double id = 0;
    QString name; // trimmed
    bool operator==(const IdName &) const = default;
};

// Every record whose id is not 0, in record order, as its id and trimmed
// name; none with no database named, or for a database without the file
// (none added yet), which is not created. Why, when the database or the
// file cannot be opened or read: a picker missing some names would pass for
// whole.
Result<QList<IdName>> ListCategories(const QString &db);
Result<QList<IdName>> ListSources(const QString &db);

// Both additions write nothing once the database is no longer the one the
// caller's pickers were listed from (listed; Stale): the new id would be
// paired with a list of another database's names.

// Writes a category of the name as typed (blank-padded, cut to the field) as
// the record after the last whole one, whose number is also its id; names
// are not checked for repeats. The new id, with the name as the record
// holds it, trimmed.
Result<IdName> AddCategory(const QString &db, const DatabaseIdentity &listed, const QString &name);

struct AddedSource {
    enum class Outcome { Added, NameTaken };
    Outcome outcome = Outcome::Added;
    qint64 id = 0; // the new id, or the record already of that name
    QString name; // the name as the record holds it, trimmed
};

// Adds a source of the name as typed and the classification code, unless a
// stored source's trimmed name equals the trimmed name (exactly, as the
// field can hold it): then nothing is written.
Result<AddedSource> AddSource(
    const QString &db, const DatabaseIdentity &listed, const QString &name, const QString &classificationCode);

} // namespace qiv::maintenance
