// The one RTF reader: groups, control words, escapes and destinations, handed to a sink as formatted text.
#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

namespace qiv::rtf {

// Character properties as the document states them; fonts and colours are
// numbers into the tables.
struct CharFormat {
    int font = -1;       // \fN; -1 until a font is named (the default font)
    int halfPoints = 24; // \fsN
    int colour = 0;      // \cfN; 0 is the automatic colour
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const CharFormat &) const = default;
};

enum class Alignment { Left, Right, Centre, Justify };

struct ParagraphFormat {
    Alignment alignment = Alignment::Left;
    bool rightToLeft = false;
    bool operator==(const ParagraphFormat &) const = default;
};

struct FontEntry {
    QString name;
    int codePage = 0; // 0: the document's code page
};

struct ColourEntry {
    bool isAuto = true;
    int red = 0;
    int green = 0;
    int blue = 0;
};

// Filled while the document is read; the sink may look into them at any time.
struct Tables {
    QHash<int, FontEntry> fonts;
    QList<ColourEntry> colours;
    int defaultFont = -1;
    int codePage = 1255;
};

class Sink {
public:
    virtual ~Sink() = default;
    // A run of text in one format; text never holds a paragraph or line break.
    virtual void text(QStringView text, const CharFormat &format) = 0;
    virtual void lineBreak(const CharFormat &format) = 0;
    virtual void paragraphEnd(const ParagraphFormat &format) = 0;
    // The text after the last paragraph end has this paragraph format.
    virtual void documentEnd(const ParagraphFormat &format) = 0;
};

// Reads the document from its first "{" to the "}" that closes it. Malformed
// input gives what can be read: a missing "}" ends at the end of the bytes, a
// truncated escape is dropped, and nesting beyond a fixed depth keeps the
// innermost state rather than growing without bound.
void parse(QByteArrayView rtf, Sink &sink, Tables &tables);

// Whether the bytes are an RTF document (they begin with "{\rtf").
bool isRtf(QByteArrayView bytes);

} // namespace qiv::rtf
