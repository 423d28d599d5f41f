// Member record files of a database, through the one case-insensitive resolver.
#include "database/database_files.h"

#include "database/category_format.h"
#include "database/document_info_format.h"
#include "database/path_format.h"
#include "database/posting_format.h"
#include "database/source_format.h"
#include "database/word_format.h"
#include "text_engine/string_helpers.h"

namespace qiv::dbfiles {

// The dot is looked for only after the last slash, so "a.b/db" names no database while "a/b.dta"
// does; with no slash, lastIndexOf gives -1 and the search starts at 0.
bool namesDatabase(const QString &db)
{
    if (db.isEmpty())
        return false;
    const qsizetype slash = db.lastIndexOf(u'/');
    return db.indexOf(u'.', slash + 1) >= 0;
}

qsizetype recordLength(Member member)
{
    // Each member maps to its format's fixed record length; Ctg gives 0 because the category tree
    // is a text file.
    switch (member) {
    case Member::Dta:
        return posting_format::kLength;
    case Member::Wrd:
        return word_format::kLength;
    case Member::Pth:
        return path_format::kLength;
    case Member::Dnf:
        return document_info_format::kLength;
    case Member::Dtg:
        return category_format::kLength;
    case Member::Rcs:
        return source_format::kLength;
    case Member::Ctg:
        return 0;
    }
    return 0;
}

RecordFile recordFile(const QString &db, Member member)
{
    if (!namesDatabase(db))
        return RecordFile(QString(), recordLength(member));
    // Filled by the lookup below, so that an empty path can still report why it was not found.
    Status failure;
    // The cache key joins db and the member's canonical extension with a newline.
    const QString path = RecordFile::SharedReads::remembered(db + u'\n' + canonicalExtension(member), [&] {
        settleWhenFree(db);
        Result<QString> found = findMemberPath(db, member);
        failure = found.status();
        return std::move(found).valueOr({});
    });
    // With no path found, the file is named by swapping db's extension for the canonical one and
    // carries the lookup's failure, so its open fails with that reason.
    if (path.isEmpty())
        return RecordFile::unopenable(
            mdlStrings::ChangeExtension(db, canonicalExtension(member)), recordLength(member), failure);
    return RecordFile(path, recordLength(member));
}

} // namespace qiv::dbfiles
