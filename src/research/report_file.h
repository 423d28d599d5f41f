// The report file: the composed report as rich text with its larger headings, written over the chosen file.
#pragma once

#include "research/report_composer.h"

#include <QString>

class QTextDocument;

namespace qiv::research {

// The composed text in MS Sans Serif 8.5 points, each span raised by its
// points from the size each of its characters has; every LF and every
// CR LF ends a paragraph.
void fillReportDocument(QTextDocument &document, const ReportComposition &report);

// Replaces the file with the document's RTF and CR LF. False for an empty
// path (nothing is written) or a file that cannot be written.
bool writeReportFile(const QTextDocument &document, const QString &path);

} // namespace qiv::research
