// Document kinds by extension, and web addresses.
#include "database/document_kind.h"

#include "platform/vb.h"
#include "text_engine/string_helpers.h"

namespace qiv::mainMdl {

bool IsWebAddress(const QString &path)
{
    for (const QStringView prefix : { QStringView(u"http://"), QStringView(u"https://") }) {
        if (path.size() > prefix.size() && path.startsWith(prefix, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QString GetFileKind(const QString &path)
{
    if (IsWebAddress(path))
        return QStringLiteral("htm");
    const QString extension = vb::LCase(mdlStrings::GetExtension(path));
    if (extension == u"jpeg" || extension == u"jpe")
        return QStringLiteral("jpg");
    if (extension == u"html" || extension == u"xml")
        return QStringLiteral("htm");
    // mp3 shares the "mid" key with midi.
    if (extension == u"mp3" || extension == u"midi")
        return QStringLiteral("mid");
    return extension;
}

} // namespace qiv::mainMdl
