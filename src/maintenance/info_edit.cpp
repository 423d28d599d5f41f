// The information editor's save.
#include "maintenance/info_edit.h"

#include "database/coding.h"
#include "database/document_info_format.h"
#include "maintenance/record_edit.h"

namespace qiv::maintenance {

namespace dnf = document_info_format;

Status SaveDocumentInfo(const QString &db, qint64 n, const InfoEdit &edit)
{
    return EditRecord(
        db, dbfiles::Member::Dnf, n,
        [&](QByteArray &record) {
            coding::putDouble(record, dnf::kDocumentDate, edit.date);
            coding::putText(record, dnf::kClassification, dnf::kClassificationWidth, edit.classificationCode);
            coding::putDouble(record, dnf::kCategoryId, edit.categoryId);
            if (edit.sourceId)
                coding::putDouble(record, dnf::kSourceId, *edit.sourceId);
            coding::putDouble(record, dnf::kDocumentNumber, double(n));
        },
        PastEnd::ZeroRecord);
}

} // namespace qiv::maintenance
