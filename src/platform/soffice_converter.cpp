// Word-processor documents exported as HTML by LibreOffice headless, one private folder per conversion.
#include "platform/soffice_converter.h"

#include "platform/program_folders.h"
#include "platform/text_file.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace qiv {
namespace {

// The poll interval for checking the stop hook and the time-out, the wait for the process to
// start, and the wait for a killed process to end.
constexpr int kPollMs = 100;
constexpr int kStartMs = 30000;
constexpr int kKillWaitMs = 5000;

// soffice hands the work to a child (oosplash, then soffice.bin); killing the
// whole process group that the conversion started leaves no stray office
// process behind.
void killConversion(QProcess &process)
{
    // processId is 0 once no process runs, so the group kill is skipped then; the negative pid
    // addresses the group that setsid created, and process.kill also covers the direct child.
    const qint64 pid = process.processId();
    if (pid > 0)
        ::kill(-pid_t(pid), SIGKILL);
    process.kill();
    process.waitForFinished(kKillWaitMs);
}

} // namespace

SofficeConverter::SofficeConverter(QString program, ConversionLimits limits)
    : m_program(std::move(program))
    , m_limits(limits)
{
}

// Resolves once per converter and caches the answer, an empty one included, so a program installed
// later is not found by this converter.
QString SofficeConverter::resolvedProgram()
{
    if (!m_resolved) {
        m_resolved = true;
        if (QFileInfo(m_program).isAbsolute()) {
            const QFileInfo info(m_program);
            m_resolvedProgram = info.isFile() && info.isExecutable() ? m_program : QString();
        } else {
            m_resolvedProgram = QStandardPaths::findExecutable(m_program);
        }
    }
    return m_resolvedProgram;
}

Result<QByteArray> SofficeConverter::convertToHtml(const QString &documentPath, const KeepWaiting &keepWaiting)
{
    const QString program = resolvedProgram();
    if (program.isEmpty())
        return Status::notFound(QStringLiteral("LibreOffice (the program \"%1\") was not found.").arg(m_program));

    const QFileInfo input(documentPath);
    if (!input.isFile())
        return Status::invalidArgument(QStringLiteral("%1 is not a file").arg(documentPath));
    // Checked before anything is copied, so an oversized document is refused without touching the
    // work folder.
    if (input.size() > m_limits.maxInputBytes)
        return Status::invalidArgument(
            QStringLiteral("%1 is larger than %2 bytes").arg(documentPath).arg(m_limits.maxInputBytes));

    const QString work = folders::workFolder();
    if (work.isEmpty())
        return Status::ioError(QStringLiteral("There is no private work folder for converting %1").arg(documentPath));
    // The scratch folder, with the profile, copy and output, is removed when this object goes out
    // of scope, on every return below.
    QTemporaryDir scratch(work + QStringLiteral("/convert-XXXXXX"));
    if (!scratch.isValid())
        return Status::ioError(QStringLiteral("No conversion folder could be made in %1").arg(work));
    const QString inFolder = scratch.filePath(QStringLiteral("in"));
    const QString outFolder = scratch.filePath(QStringLiteral("out"));
    const QString profile = scratch.filePath(QStringLiteral("profile"));
    const QString suffix = input.suffix().toLower();
    const QString baseName = QStringLiteral("document");
    // The copy is always named "document" plus the lower-cased original suffix, so "Report.DOCX"
    // becomes in/document.docx and the output is out/document.html whatever the original name.
    const QString copy = inFolder + u'/' + baseName + (suffix.isEmpty() ? QString() : u'.' + suffix);
    if (!QDir().mkpath(inFolder) || !QDir().mkpath(outFolder) || !QFile::copy(documentPath, copy))
        return Status::ioError(QStringLiteral("%1 could not be copied for conversion").arg(documentPath));

    QProcess process;
    process.setProgram(program);
    // The profile is given as a percent-encoded file URL, so spaces or other characters in the
    // work folder's path reach LibreOffice intact.
    process.setArguments({
        QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile).toString(QUrl::FullyEncoded),
        QStringLiteral("--headless"),
        QStringLiteral("--norestore"),
        QStringLiteral("--convert-to"),
        QStringLiteral("html"),
        QStringLiteral("--outdir"),
        outFolder,
        copy,
    });
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    // Runs in the child before exec: setsid makes it the leader of a new process group whose id is
    // its pid, which the group kill in killConversion relies on.
    process.setChildProcessModifier([] { ::setsid(); });
    process.start();
    if (!process.waitForStarted(kStartMs))
        return Status::notFound(QStringLiteral("LibreOffice (%1) could not be started.").arg(program));

    QElapsedTimer clock;
    clock.start();
    // waitForFinished also returns false when the process has already ended, so the state test is
    // what ends the loop then.
    while (!process.waitForFinished(kPollMs) && process.state() != QProcess::NotRunning) {
        if (!keepGoing(keepWaiting)) {
            killConversion(process);
            return Status::cancelled(QStringLiteral("Converting %1 was stopped").arg(documentPath));
        }
        // The time-out counts from a successful start, so the start wait of up to 30 s is not part
        // of it.
        if (clock.elapsed() > m_limits.timeoutMs) {
            killConversion(process);
            return Status::ioError(
                QStringLiteral("Converting %1 took longer than %2 ms").arg(documentPath).arg(m_limits.timeoutMs));
        }
    }

    const QString output = outFolder + u'/' + baseName + QStringLiteral(".html");
    const QFileInfo outputInfo(output);
    if (!outputInfo.isFile())
        return Status::corruption(QStringLiteral("LibreOffice could not convert %1").arg(documentPath));
    // The size is checked before reading, so an oversized export is refused without loading it.
    if (outputInfo.size() > m_limits.maxOutputBytes)
        return Status::ioError(
            QStringLiteral("The text of %1 is larger than %2 bytes").arg(documentPath).arg(m_limits.maxOutputBytes));
    auto html = textfile::readBytes(output, m_limits.maxOutputBytes);
    if (!html)
        return Status::ioError(QStringLiteral("The converted %1 could not be read").arg(documentPath));
    return std::move(*html);
}

} // namespace qiv
