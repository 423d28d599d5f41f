// The backup set's naming rules.
#include "building/backup_set.h"

#include "platform/vb.h"
#include "text_engine/string_helpers.h"

namespace qiv::building {

using namespace Qt::StringLiterals;

bool hasDatabaseExtension(const QString &path)
{
    const QString name = mdlStrings::GetFileName(path);
    // A name with no dot never counts, whatever its ending.
    return name.contains(u'.') && vb::UCase(mdlStrings::GetExtension(name)) == u"DTA";
}

bool isBackupSetName(const QString &path)
{
    // Case-sensitive, unlike hasDatabaseExtension: "MyDbBAK.DTA" is not a backup set's name.
    return path.endsWith(u"BAK.dta"_s);
}

QString proposedDestination(const QString &backupDta)
{
    const QString name = mdlStrings::GetFileName(backupDta);
    const QString folder = backupDta.left(backupDta.size() - name.size());
    // "MyDbBAK.dta" has 11 characters and a 3-character extension, so keep is 11 - 3 - 4 = 4,
    // "MyDb"; qMax keeps shorter names from going negative.
    const qsizetype keep = name.size() - mdlStrings::GetExtension(name).size() - 4;
    return folder + name.left(qMax<qsizetype>(keep, 0)) + u".dta"_s;
}

} // namespace qiv::building
