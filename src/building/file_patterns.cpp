// The patterns dialog's table of file types and the pattern text both ways.
#include "building/file_patterns.h"

namespace qiv::building {

using namespace Qt::StringLiterals;

const QList<FileType> &fileTypes()
{
    // chosenTypes and patternsOf both work by position in this list, so its order is also the
    // order of the dialog's ticks and of the pattern text.
    static const QList<FileType> types {
        { u"Plain Text (*.txt)"_s, u"txt"_s },
        { u"Office Documents Format (*.doc)"_s, u"doc"_s },
        { u"Bitmaps (*.bmp)"_s, u"bmp"_s },
        { u"JPG Files (*.jpg)"_s, u"jpg"_s },
        { u"GIF Files (*.gif)"_s, u"gif"_s },
        { u"MP3 Files (*.mp3)"_s, u"mp3"_s },
        { u"WAVE Files (*.wav)"_s, u"wav"_s },
        { u"AVI Files (*.avi)"_s, u"avi"_s },
        { u"MPG Files (*.mpg)"_s, u"mpg"_s },
    };
    return types;
}

QList<bool> chosenTypes(const QString &filePatterns)
{
    QList<bool> out;
    for (const FileType &type : fileTypes())
        out.append(filePatterns.contains(u"*."_s + type.extension));
    return out;
}

QString patternsOf(const QList<bool> &ticks)
{
    QStringList chosen;
    const QList<FileType> &types = fileTypes();
    for (qsizetype i = 0; i < types.size(); ++i)
        if (ticks.value(i))
            chosen.append(u"*."_s + types[i].extension);
    // Joining no patterns gives "", with no separators.
    return chosen.join(u';');
}

} // namespace qiv::building
