// Making dictionary files from word lists: the build-time side of the dictionary format.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace qiv::dictionary {

struct Entry {
    QString Word;
    QString Translation;
    bool operator==(const Entry &) const = default;
};

// A word list of our own: UTF-8 lines "word<TAB>translation"; blank lines and
// lines starting with "#" are skipped, as is a line without a tab.
QList<Entry> readWordList(QByteArrayView text);

// The entries of a dictd dictionary (its .index lines "headword<TAB>offset
// <TAB>length" in dictd's base-64 numbers, and its uncompressed .dict text):
// each definition's lines after its headword line, without numbering,
// grammar tags, cross references, synonyms, notes and examples, joined by
// "; ". The database's own "00database..." entries are left out, and so is
// an entry whose offsets lie outside the text.
QList<Entry> readDictd(QByteArrayView index, QByteArrayView dict);

// The headwords of a dictd index, in lower case.
QSet<QString> dictdHeadwords(QByteArrayView index);

// A gzip (or dictzip) file unpacked whole; nothing when it cannot be read.
std::optional<QByteArray> gunzipFile(const QString &path);

// One entry per word, compared without regard to case, in the order words
// first appear; the translations of a repeated word are joined by "; " with
// repeats dropped. A word the Word field cannot hold whole is left out
// (it could only ever be found under its cut form), and a translation is
// cut at its last "; " that fits the Translation field.
QList<Entry> mergeEntries(const QList<Entry> &entries);

// The dictionary file: one record per entry, numbered from 1.
QByteArray encodeDictionary(const QList<Entry> &entries);

} // namespace qiv::dictionary
