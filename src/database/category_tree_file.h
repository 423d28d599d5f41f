// The category tree file (.CTG): lines of category and keyword nodes, level by leading "<".
#pragma once

#include "platform/status.h"

#include <QString>
#include <QStringList>
#include <QStringView>

namespace qiv::category_tree {

// The .CTG file beside the database's .dta file (found without regard to
// case); empty when db names no database. See docs/formats/category_tree_file.md.
QString treePath(const QString &db);

// The file's lines (CR LF, CR or LF end a line). NotFound when there is no
// file (or db names no database); an IoError with the reason when it cannot
// be read, a folder in its place too: a failed call says nothing of whether
// the database has a tree. A reader never creates or changes the file.
Result<QStringList> readLines(const QString &db);

// Each write holds the database's writer lock, and fails with the reason
// when the lock cannot be had or the file cannot be written.
// Appends one line and CR LF, creating the file.
Status appendLine(const QString &db, QStringView line);
// Appends the lines (each ended by CR LF) in one write, creating the file.
Status appendLines(const QString &db, const QStringList &lines);
// Replaces the whole file with these lines (each ended by CR LF), atomically.
Status writeLines(const QString &db, const QStringList &lines);

// The number of "<" at the start of the line (a line of only "<" gives its
// length, an empty line 0).
int level(QStringView line);

// A node of the given depth written with its marks: depth times "<", the
// text and depth times ">" (the text alone for depth 0).
QString markedLine(QStringView text, int depth);

} // namespace qiv::category_tree
