// The short report on a database: its path, name, size on disk and numbers of documents and keywords.
#pragma once

#include <QString>

namespace qiv::dbreport {

struct DatabaseReport {
    QString fullPath;
    QString name; // the .dta file's name with its extension
    // The size in hundredths of a KB (1 KB = 1000 bytes): each of the seven
    // member files that exists adds its length in KB brought to two decimal
    // places, halves to even, before it is added.
    qint64 sizeHundredths = 0;
    qint64 documents = 0; // whole .pth records
    qint64 keywords = 0; // whole .wrd records
};

// Measures the database: the counts open the .pth and .wrd files as every
// reader does (a missing one is created empty and counts 0); nothing else is
// written. A file that cannot be read adds nothing.
DatabaseReport measure(const QString &dtaPath);

// A length in bytes as hundredths of a KB, rounded half to even.
qint64 hundredthsOfKb(qint64 bytes);

// The report's five lines, separated by CR LF; the size in its shortest
// decimal form ("1.5", "12").
QString reportText(const DatabaseReport &report);

} // namespace qiv::dbreport
