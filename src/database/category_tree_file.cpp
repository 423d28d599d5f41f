// Reading and writing the category tree's text lines.
#include "database/category_tree_file.h"

#include "database/database_files.h"
#include "platform/codec.h"
#include "platform/text_file.h"

#include <QFile>

#include <QFileInfo>

namespace qiv::category_tree {

QString treePath(const QString &db)
{
    return dbfiles::namesDatabase(db) ? dbfiles::memberPath(db, dbfiles::Member::Ctg) : QString();
}

std::optional<QStringList> readLines(const QString &db)
{
    const QString path = treePath(db);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return std::nullopt;
    return textfile::readSystemLines(path);
}

bool appendLine(const QString &db, QStringView line)
{
    const QString path = treePath(db);
    return !path.isEmpty() && textfile::appendSystemLine(path, line);
}

bool appendLines(const QString &db, const QStringList &lines)
{
    const QString path = treePath(db);
    return !path.isEmpty() && textfile::appendSystemLines(path, lines);
}

bool writeLines(const QString &db, const QStringList &lines)
{
    const QString path = treePath(db);
    return !path.isEmpty() && textfile::writeSystemLines(path, lines);
}

int level(QStringView line)
{
    int d = 0;
    while (d < line.size() && line[d] == u'<')
        ++d;
    return d;
}

QString markedLine(QStringView text, int depth)
{
    if (depth <= 0)
        return text.toString();
    QString line(depth, u'<');
    line += text;
    line += QString(depth, u'>');
    return line;
}

} // namespace qiv::category_tree
