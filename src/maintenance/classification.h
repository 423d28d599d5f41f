// The classification words of documents and sources and the codes "1" to "4" stored for them.
#pragma once

#include <QString>
#include <QStringList>

namespace qiv::maintenance {

// Documents call code 4 "Top Secret", sources "Very Secret".
enum class ClassificationSet { Document, Source };

// The four words a classification list offers, in code order. The Hebrew
// document list is the information editor's.
QStringList ClassificationWords(ClassificationSet set, bool hebrew);

// The code ("1" to "4") of a word of the set, English or Hebrew, compared
// exactly; "" for a text that is none of them. Both Hebrew words for code 4
// are taken, so a list in either language can be saved.
QString ClassificationCode(const QString &word, ClassificationSet set);

// The number a stored classification field holds (read untrimmed, by the
// leading-number rule) when it is one of 1 to 4; 0 otherwise, also for a
// field that holds no number at all.
int StoredClassification(const QString &field);

// The word shown for a stored field: the English word, or the Hebrew word of
// the information windows; "" when the field holds no code 1 to 4.
QString ClassificationWord(const QString &field, bool english);

} // namespace qiv::maintenance
