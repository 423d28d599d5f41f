// Records of the document review.
#include "maintenance/document_review.h"

#include "database/database_info.h"

namespace qiv::maintenance {

// Builds the document-information record a review writes, and stores it. ReviewedRecord copies the
// user's choices and the document's keyword data. SkippedRecord keeps only the number, the date
// given, classification "1" and the keywords. WriteReviewRecord puts either record at the
// document's own record number.
DocumentInfoRecord ReviewedRecord(const ReviewedDocument &document, const ReviewChoice &choice)
{
    DocumentInfoRecord record;
    record.DocumentNumber = double(document.number);
    record.DocumentDate = choice.date;
    record.SourceId = choice.sourceId;
    record.Classification = choice.classificationCode;
    record.CategoryId = choice.categoryId;
    record.Keywords = document.keywords;
    record.KeywordCounts = document.keywordCounts;
    record.Dates = document.dates;
    return record;
}

DocumentInfoRecord SkippedRecord(const ReviewedDocument &document, double date)
{
    DocumentInfoRecord record;
    record.DocumentNumber = double(document.number);
    record.DocumentDate = date;
    record.Classification = QStringLiteral("1");
    record.Keywords = document.keywords;
    return record;
}

Status WriteReviewRecord(const QString &db, const ReviewedDocument &document, const DocumentInfoRecord &record)
{
    // A number below 1 is refused before PutDocumentInfo is called.
    if (document.number < 1)
        return Status::invalidArgument(QStringLiteral("The document under review has no number"));
    return DatabaseInfo::PutDocumentInfo(db, double(document.number), record);
}

} // namespace qiv::maintenance
