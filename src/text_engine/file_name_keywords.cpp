// Keywords from a document's path, and the display keywords of an HTML text.
#include "platform/codec.h"
#include "platform/vb.h"
#include "text_engine/block_list.h"
#include "text_engine/keyword_extraction.h"
#include "text_engine/list_strings.h"
#include "text_engine/string_helpers.h"

namespace qiv {
namespace mdlStrings {

using namespace Qt::StringLiterals;

QString KeywordsFromFileName(const QString &path, const QString &blackListWords)
{
    // The blank added to the path ends the file name's piece with a blank, which becomes a
    // separator below; the loop starts at 1, so the text before the first "/" is skipped.
    const QStringList parts = vb::Split(QString(path + u' '), u"/");
    QString names;
    for (qsizetype i = 1; i < parts.size(); ++i)
        names += parts[i] + u'|';

    // The extension becomes a piece of its own, and each name is kept once.
    names.replace(u"."_s, u" ."_s);
    // Blanks turn into separators, so "docs|a_b .txt |" becomes "docs|a_b|.txt||" and the
    // extension is a list item of its own.
    names.replace(u' ', u'|');
    names = mainMdl::UniqueListItems(names);
    names.replace(u'|', u' ');

    const QString extension = GetExtension(names);
    // The extension's length is cut from the end of the names before trimming, so the folder and
    // file names stay and the extension does not.
    names = vb::Trim(QStringView(names).left(names.size() - extension.size()));
    for (QChar separator : QStringView(u",;_()-."))
        names.replace(separator, u' ');
    names.replace(u' ', u'|');
    names += u'|';

    const BlockList blockList(blackListWords);
    QString kept;
    for (const QString &piece : vb::Split(names, u"|"))
        if (!blockList.blocks(piece))
            kept += piece + u'|';
    // Each separator gains ";1" before it, so "docs|a|" becomes "|docs;1|a;1|" once the leading
    // "|" is added: every kept piece with a count of 1.
    kept.replace(u"|"_s, u";1|"_s);
    return u'|' + kept;
}

} // namespace mdlStrings

namespace mainMdl {

QString GetTextKeywords(const QString &text, const QString &blackListWords)
{
    QString plain = text;
    plain.replace(u'-', u' ');
    plain = mdlStrings::HtmlToText(mdlStrings::CollapseWhitespace(plain));
    // Element 0, the text before the list's first "|", is skipped by starting at 1.
    const QStringList entries = vb::Split(mdlStrings::ExtractKeywords(plain, blackListWords), u"|");

    QString result;
    for (qsizetype i = 1; i < entries.size(); ++i) {
        const QString &entry = entries[i];
        const qsizetype semicolon = entry.indexOf(u';');
        // The word is the entry up to its ";", or the whole entry when it has none.
        const QStringView word = QStringView(entry).left(semicolon < 0 ? entry.size() : semicolon);
        if (word.isEmpty())
            continue;
        const int code = codec::ansiCode(word[0]);
        // Only entries whose word begins with an A to Z or a to z letter by its ANSI code are
        // kept; a word starting with a digit or any other sign is dropped.
        if ((code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z'))
            result += vb::Trim(entry) + u'|';
    }
    return result;
}

} // namespace mainMdl
} // namespace qiv
