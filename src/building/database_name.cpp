// Checking a database name before any file is touched.
#include "building/database_name.h"

#include "platform/vb.h"

namespace qiv::building {

bool isPlainDatabaseName(const QString &name)
{
    const QString trimmed = vb::Trim(name);
    if (trimmed.isEmpty() || trimmed == u"." || trimmed == u"..")
        return false;
    for (QChar c : trimmed)
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control || c == QChar(0x7F))
            return false;
    return true;
}

} // namespace qiv::building
