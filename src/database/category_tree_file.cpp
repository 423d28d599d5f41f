// Reading and writing the category tree's text lines.
#include "database/category_tree_file.h"

#include "database/database_files.h"
#include "database/database_lock.h"
#include "database/database_stamp.h"
#include "database/members_vouched.h"
#include "platform/codec.h"
#include "platform/system_error.h"
#include "platform/text_file.h"

#include <cerrno>

namespace qiv::category_tree {

QString treePath(const QString &db)
{
    // The member path is asked for only when db names a database; otherwise the empty path tells
    // each caller there is no tree to reach.
    return dbfiles::namesDatabase(db) ? dbfiles::memberPath(db, dbfiles::Member::Ctg) : QString();
}

Result<QStringList> readLines(const QString &db)
{
    const QString path = treePath(db);
    if (path.isEmpty())
        return Status::notFound(QStringLiteral("%1 names no database").arg(db));
    // Read at once, without a status call first: the read's own failure says
    // whether the file is missing or could not be read.
    std::optional<QStringList> lines = textfile::readSystemLines(path);
    if (lines)
        return std::move(*lines);
    // errno is taken straight after the failed read, before any message is built; ENOTDIR, a path
    // part that is not a folder, counts as missing too.
    const int failure = errno;
    if (failure == ENOENT || failure == ENOTDIR)
        return Status::notFound(QStringLiteral("There is no category tree %1").arg(path));
    return Status::ioError(QStringLiteral("Cannot read %1: %2").arg(path, systemErrorText(failure)));
}

namespace {

// Every write of the tree is one of the database's writes.
template <class Write> Status underWriterLock(const QString &db, Write write)
{
    const QString path = treePath(db);
    if (path.isEmpty())
        return Status::invalidArgument(QStringLiteral("%1 names no database").arg(db));
    // The lock lives until the function returns, so settleDatabase, countWrite and the write all
    // run under it; each step that fails returns before the file is touched.
    const dbfiles::WriterLock writer(db);
    if (!writer)
        return writer.status();
    if (Status settled = dbfiles::settleDatabase(db); !settled)
        return settled;
    // countWrite runs before the file is written, so it has already run when the write then fails.
    if (Status counted = dbfiles::countWrite(db).status(); !counted)
        return counted;
    if (!write(path)) {
        const int failure = errno;
        return Status::ioError(
            QStringLiteral("Cannot write the category tree %1: %2").arg(path, systemErrorText(failure)));
    }
    return Status::ok();
}

} // namespace

Status appendLine(const QString &db, QStringView line)
{
    return underWriterLock(db, [&](const QString &path) { return textfile::appendSystemLine(path, line); });
}

Status appendLines(const QString &db, const QStringList &lines)
{
    return underWriterLock(db, [&](const QString &path) { return textfile::appendSystemLines(path, lines); });
}

Status writeLines(const QString &db, const QStringList &lines)
{
    return underWriterLock(db, [&](const QString &path) { return textfile::writeSystemLines(path, lines); });
}

int level(QStringView line)
{
    // Counts only the leading run: "<<a<" gives 2, and a line of only "<" stops at its end.
    int d = 0;
    while (d < line.size() && line[d] == u'<')
        ++d;
    return d;
}

QString markedLine(QStringView text, int depth)
{
    // A depth of 0 or below leaves the text bare; depth 2 and "Art" give "<<Art>>", whose level is
    // 2.
    if (depth <= 0)
        return text.toString();
    QString line(depth, u'<');
    line += text;
    line += QString(depth, u'>');
    return line;
}

} // namespace qiv::category_tree
