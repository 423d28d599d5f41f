// Word translation with dictionary files: the files the program knows and the lookup of one word.
#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace qiv::mdlDictionary {

// One dictionary the translation window offers, in the order it offers them.
struct DictionaryFile {
    QString ItemText; // "English to Hebrew"
    QString FileName; // "DictionaryHebrew.dic", in the program's folder
    QString LanguageItem; // the main window's language item that preselects it, or ""
};
const QList<DictionaryFile> &DictionaryFiles();

// The file of the dictionary offered under itemText, in folder; "" for an
// item the table does not hold.
QString DictionaryPathFor(const QString &itemText, const QString &folder);

// Where the program finds a dictionary file: the user's own copy in the
// program's folder, else the copy installed with the program (dictionaries
// are large and read-only, so they are not copied for every user); "" when
// neither exists.
QString DictionaryFileLocation(const QString &fileName);

// The trimmed Translation of the first record whose Word, trimmed and in
// lower case, equals the word trimmed and in lower case; "" when no record
// matches or the path is empty. Nothing when the file cannot be opened or
// read, so a caller can keep what it showed. The file is scanned from its
// first record in large blocks and never written or created.
std::optional<QString> FindTranslation(const QString &path, const QString &word);

// The same with an unreadable file read as "no translation".
QString LookupWord(const QString &path, const QString &word);

} // namespace qiv::mdlDictionary
