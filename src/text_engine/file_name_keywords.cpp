// Keywords from the folder names and the file name of a document path.
#include "text_engine/file_name_keywords.h"

#include "platform/vb.h"
#include "text_engine/list_strings.h"
#include "text_engine/string_helpers.h"

using namespace Qt::StringLiterals;

namespace qiv::mdlStrings {

QString KeywordsFromFileName(const QString &path, const QString &blackListWords)
{
    const QStringList elements = vb::Split(path + u' ', u"/");
    QString text;
    for (qsizetype i = 1; i < elements.size(); ++i)
        text += elements[i] + u'|';

    text.replace(u"."_s, u" ."_s);
    text.replace(u' ', u'|');
    text = mainMdl::UniqueListItems(text);
    text.replace(u'|', u' ');

    // The extension goes with its dot's blank; without a dot nothing is left.
    text = vb::Trim(QStringView(text).left(text.size() - GetExtension(text).size()));
    for (const QChar separator : { u',', u';', u'_', u'(', u')', u'-', u'.' })
        text.replace(separator, u' ');

    text.replace(u' ', u'|');
    text += u'|';
    QString kept;
    for (const QString &piece : vb::Split(text, u"|")) {
        if (blackListWords.contains(u' ' + vb::UCase(piece) + u' '))
            continue;
        kept += piece + u'|';
    }
    kept.replace(u"|"_s, u";1|"_s);
    return u'|' + kept;
}

} // namespace qiv::mdlStrings
