// A column of document paths a person can tell apart: a long path loses the middle of its folders, not its file name.
#pragma once

#include <QString>

class QAbstractItemView;
class QFontMetrics;

namespace qiv {

// The path as it fits in width pixels: whole when it fits; else the folders
// elided in their middle before the whole file name ("/home/ann/…/law/
// report.txt"); a file name too long for the width alone loses its own
// middle, keeping its start and its end ("janu…ing.txt"), where the names of
// one folder differ.
QString elidedPath(const QString &path, const QFontMetrics &metrics, int width);

// The view draws the column's texts as elidedPath gives them, and a pointer
// resting on a cut path shows the whole path. The items keep their text.
void showPathsInColumn(QAbstractItemView *view, int column);

} // namespace qiv
