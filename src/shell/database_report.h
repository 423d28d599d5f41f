// The short report on a database: its path, name, size on disk and numbers of documents and keywords.
#pragma once

#include <QString>
#include <QStringList>

namespace qiv::dbreport {

struct DatabaseReport {
    QString fullPath;
    QString name; // the .dta file's name with its extension
    // The size in hundredths of a KB (1 KB = 1000 bytes): each of the seven
    // member files that exists adds its length in KB brought to two decimal
    // places, halves to even, before it is added. -1 when it cannot be told.
    qint64 sizeHundredths = 0;
    qint64 documents = 0; // whole .pth records; -1 when they cannot be counted
    qint64 keywords = 0; // whole .wrd records; -1 when they cannot be counted
    // Why each figure of -1 cannot be told (dbfiles::cannotBeTold).
    QStringList unknown;
};

// Measures the database: the counts open the .pth and .wrd files as every
// reader does (a missing one counts 0, and is not created); nothing is
// written. A database whose folder is not there holds nothing. A figure
// that cannot be told, a status or read call having failed, is -1 with why.
DatabaseReport measure(const QString &dtaPath);

// A length in bytes as hundredths of a KB, rounded half to even.
qint64 hundredthsOfKb(qint64 bytes);

// The report's five lines, separated by CR LF; the size in its shortest
// decimal form ("1.5", "12"), a figure that cannot be told as "Unknown",
// and after an empty line why each cannot.
QString reportText(const DatabaseReport &report);

} // namespace qiv::dbreport
