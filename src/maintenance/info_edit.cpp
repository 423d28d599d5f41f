// The information editor's save.
#include "maintenance/info_edit.h"

#include "database/coding.h"
#include "database/document_info_format.h"

namespace qiv::maintenance {

namespace dnf = document_info_format;

// EditDocumentRecord checks the row against the database and hands over the record's bytes. Only
// the named fields are overwritten. The source is written only when given, and the document number
// is written as n.
Status SaveDocumentInfo(const QString &db, const ListedDocument &row, qint64 n, const InfoEdit &edit)
{
    return EditDocumentRecord(db, row, n, [&](QByteArray &record) {
        coding::putDouble(record, dnf::kDocumentDate, edit.date);
        coding::putText(record, dnf::kClassification, dnf::kClassificationWidth, edit.classificationCode);
        coding::putDouble(record, dnf::kCategoryId, edit.categoryId);
        if (edit.sourceId)
            coding::putDouble(record, dnf::kSourceId, *edit.sourceId);
        coding::putDouble(record, dnf::kDocumentNumber, double(n));
    });
}

} // namespace qiv::maintenance
