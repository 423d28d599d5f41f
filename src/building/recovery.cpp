// The recovery: the backup set copied into a temporary database, categorised, and moved into place.
#include "building/recovery.h"

#include "building/staged_database.h"
#include "building/database_name.h"
#include "building/drive_walk.h"
#include "database/app_state.h"
#include "database/coding.h"
#include "database/database_check.h"
#include "database/document_info_format.h"
#include "database/member_files.h"
#include "database/record_appender.h"
#include "database/record_file.h"
#include "platform/vb.h"
#include "shell/program_log.h"
#include "text_engine/string_helpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qiv {

using namespace Qt::StringLiterals;
using dbfiles::Member;

namespace {

int ask(const RecoveryHooks &hooks, const BuildMessage &message)
{
    // Without a message hook the answer is 4, so the overwrite question counts as declined: an
    // existing destination then gives Declined.
    return hooks.showMessage ? hooks.showMessage(message) : 4;
}

bool sameDatabase(const QString &a, const QString &b)
{
    // Both paths are compared as the absolute path of their .dta form, so "C:/db/x.wrd" and
    // "C:/db/x.dta" name the same database. An empty path never matches.
    auto key
        = [](const QString &dta) { return QFileInfo(mdlStrings::ChangeExtension(dta, u"dta"_s)).absoluteFilePath(); };
    return !a.isEmpty() && !b.isEmpty() && key(a) == key(b);
}

// The backup's information records, each without a category or a source:
// the numbers they hold name records of the old category and source files,
// which the set does not hold. The categoriser then gives every document
// its category from the rebuilt file. The rest of each record is copied as
// it is, in one pass of large blocks.
Status copyInformationWithoutNumbers(const QString &from, const QString &to)
{
    namespace f = document_info_format;
    RecordFile backup(from, f::kLength);
    if (Status opened = backup.open(); !opened)
        return opened;
    RecordAppender copy(to, f::kLength);
    // Truncate starts the copy empty, whatever the target held.
    if (Status opened = copy.open(RecordAppender::Start::Truncate); !opened)
        return opened;
    QByteArray record;
    Status appended = Status::ok();
    // Returning false ends the scan at the first failed append; the read status is checked first,
    // then the append status.
    const Status read = backup.scan(1, [&](qint64, QByteArrayView bytes) {
        record = bytes.toByteArray();
        // Both numbers become 0 in every record before it is appended.
        coding::putDouble(record, f::kCategoryId, 0);
        coding::putDouble(record, f::kSourceId, 0);
        appended = copy.append(record);
        return appended.isOk();
    });
    if (!read)
        return read;
    if (!appended)
        return appended;
    return copy.finish();
}

Status damagedSet(const QString &backupDta, const CheckReport &report)
{
    QString first;
    for (const CheckFinding &finding : report.findings)
        if (finding.severity == CheckFinding::Severity::Error) {
            // The record number is quoted only when it is above 0: member "wrd" with record 12
            // reads "the .wrd file, record 12: ...", and record 0 reads "the .wrd file: ...".
            first = finding.record > 0 ? u"the .%1 file, record %2: %3"_s.arg(finding.member).arg(finding.record).arg(finding.message)
                                       : u"the .%1 file: %2"_s.arg(finding.member, finding.message);
            break;
        }
    return Status::corruption(u"The backup set %1 is damaged (%2; the first in %3), so nothing was replaced."_s.arg(
        backupDta, findingCount(report.errors, CheckFinding::Severity::Error), first));
}

} // namespace

// Checks the name, the use and the overwrite, copies the set into a staged database, checks and
// categorises it, then installs it over the destination.
RecoveryResult RecoverDatabase(AppState &state, const RecoveryInput &input, const RecoveryHooks &hooks)
{
    // A stop left from an earlier run would otherwise cancel this one at its first check.
    state.RecoverStop = false;
    const QFileInfo destination(input.destinationDta);
    const QString name = mdlComputer::RemoveExtension(mdlStrings::GetFileName(input.destinationDta));
    // The name is the destination's file name without its extension; a name that fails the check
    // ends the run before anything is touched.
    if (!building::isPlainDatabaseName(name)) {
        ask(hooks,
            { u"Please choose a destination file with a name."_s, u"Recover Database"_s, u"Destination File"_s, {}, 4,
                3, 0 });
        return { RecoveryOutcome::InvalidName, {} };
    }
    if (sameDatabase(state.LoadedDatabasePath, input.destinationDta)) {
        ask(hooks,
            { u"Database in-use, can't overwrite. Please close database first."_s, u"Recover Database"_s,
                u"Database In-Use"_s, {}, 4, 2, 0 });
        return { RecoveryOutcome::InUse, {} };
    }
    const Result<QStringList> existing = dbfiles::existingMembers(input.destinationDta);
    // A destination folder that cannot be listed fails the run rather than being taken as empty.
    if (!existing)
        return { RecoveryOutcome::Failed, existing.status() };
    // Only an answer of 3 goes on; any other answer declines.
    if (!existing.value().isEmpty()
        && ask(hooks,
               { u"Database already exists, Overwrite?"_s, u"Recover Database"_s, u"Database Already Exists"_s, {}, 6,
                   2, 0 })
            != 3)
        return { RecoveryOutcome::Declined, {} };

    // Everything is built in the staged folder; the destination is replaced only by install, after
    // the check and the categorising have passed.
    building::StagedDatabase staged;
    if (Status made = staged.create(destination.absolutePath(), name); !made)
        return { RecoveryOutcome::Failed, made };
    const QString built = staged.member(Member::Dta);
    // The backup set's files, from one listing of its folder.
    const Result<dbfiles::FoundMembers> backup = dbfiles::findMembers(input.backupDta);
    if (!backup)
        return { RecoveryOutcome::Failed, backup.status() };
    // Postings, words, paths, information: the backup set holds no more.
    for (auto [member, extension] : { std::pair { Member::Dta, u"dta"_s }, std::pair { Member::Wrd, u"wrd"_s },
             std::pair { Member::Pth, u"pth"_s }, std::pair { Member::Dnf, u"dnf"_s } }) {
        // A member missing from the listing falls back to the backup path with that extension,
        // which the isFile check below then rejects if it does not exist.
        const QString from = backup.value().has(member) ? backup.value().of(member)
                                                        : mdlStrings::ChangeExtension(input.backupDta, extension);
        const QString to = dbfiles::memberPath(built, member);
        if (!QFileInfo(from).isFile())
            return { RecoveryOutcome::Failed, Status::ioError(u"The backup file %1 is missing"_s.arg(from)) };
        // Only the information file is rewritten record by record; the others are copied byte for
        // byte.
        if (member == Member::Dnf) {
            if (Status copied = copyInformationWithoutNumbers(from, to); !copied)
                return { RecoveryOutcome::Failed,
                    Status::ioError(u"Cannot copy the backup file %1: %2"_s.arg(from, copied.message())) };
        } else if (QFile source(from); !source.copy(to)) {
            return { RecoveryOutcome::Failed,
                Status::ioError(u"Cannot copy the backup file %1: %2"_s.arg(from, source.errorString())) };
        }
    }

    // A damaged set would replace a sound database with a damaged one: it is
    // checked whole before anything is replaced.
    if (const CheckReport report = checkDatabase(built); !report.isSound())
        return { RecoveryOutcome::Failed, damagedSet(input.backupDta, report) };

    CategoriseControl control;
    // The categoriser polls RecoverStop, which the window's Stop can raise while events run.
    control.stopRequested = [&state] { return state.RecoverStop; };
    control.status = hooks.status;
    // CreatePath names the staged database while it is categorised, and the destination once it is
    // installed.
    state.CreatePath = built;
    const Status categorised = mdlCategorise::Categorise(built, state, hooks.lookups, hooks.progress, control);
    // A stopped run clears the flag and reports Stopped, not a failure.
    if (categorised.code() == Status::Code::Cancelled) {
        state.RecoverStop = false;
        return { RecoveryOutcome::Stopped, {} };
    }
    if (!categorised)
        return { RecoveryOutcome::Failed, categorised };
    if (Status installed = staged.install(input.destinationDta, building::kCategorisedMembers); !installed)
        return { RecoveryOutcome::Failed, installed };
    // A temporary folder left behind does not fail a recovery that is already installed: it is
    // logged and the user is told.
    if (const Status &left = staged.leftBehind(); !left) {
        (void)programlog::AppendLogLine(left.message());
        ask(hooks, { left.message(), u"Recover Database"_s, u"Temporary Folder Left"_s, {}, 4, 2, 0 });
    }
    state.CreatePath = input.destinationDta;
    return { RecoveryOutcome::Recovered, {} };
}

} // namespace qiv
