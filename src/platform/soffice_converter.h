// The real word-processor converter: LibreOffice headless.
#pragma once

#include "platform/word_converter.h"

namespace qiv {

struct ConversionLimits {
    int timeoutMs = 120000;
    qint64 maxInputBytes = 256 * 1024 * 1024;
    qint64 maxOutputBytes = 64 * 1024 * 1024;
};

// Each conversion runs soffice with an argument list in a fresh private
// folder under the work folder: its own profile (so a running LibreOffice of
// the user is neither used nor disturbed), a copy of the document (so no lock
// file is left beside the original and an odd file name cannot read as an
// option) and an output folder. soffice exits 0 even when it could not load
// the document, so success is the output file existing. On a time-out or a
// stop the whole process group is killed.
class SofficeConverter final : public WordConverter {
public:
    // program: a name looked up on PATH, or an absolute path.
    explicit SofficeConverter(QString program = QStringLiteral("soffice"), ConversionLimits limits = {});
    Result<QByteArray> convertToHtml(const QString &documentPath, const KeepWaiting &keepWaiting) override;

private:
    QString resolvedProgram();

    QString m_program;
    ConversionLimits m_limits;
    bool m_resolved = false;
    QString m_resolvedProgram;
};

} // namespace qiv
