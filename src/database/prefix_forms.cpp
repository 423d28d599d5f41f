// Field forms of a word's prefixes.
#include "database/prefix_forms.h"

#include "database/coding.h"
#include "database/word_format.h"
#include "platform/codec.h"

namespace qiv {
namespace {

constexpr qsizetype kWordWidth = word_format::kWordWidth;

} // namespace

PrefixForms::PrefixForms(QString word)
    : m_word(std::move(word))
    , m_firstNonAnsi(m_word.size())
{
    // m_firstNonAnsi starts at the word's size, meaning every character fits; the loop lowers it
    // to the index of the first character that does not.
    for (qsizetype i = 0; i < m_word.size(); ++i)
        if (!codec::fitsAnsi(QStringView(m_word).sliced(i, 1))) {
            m_firstNonAnsi = i;
            break;
        }
}

QString PrefixForms::formOf(qsizetype length)
{
    // Prefixes no longer than the field are encoded in full each time.
    if (length <= kWordWidth)
        return coding::fieldForm(QStringView(m_word).first(length), kWordWidth);
    // Past the field's width, the form depends only on whether the prefix is still all ANSI, so
    // each case is encoded once and cached.
    const bool ansi = length <= m_firstNonAnsi;
    QString &cached = ansi ? m_longAnsi : m_longUtf8;
    if (cached.isNull()) {
        // A non-ANSI sample must reach the first non-ANSI character. With that character at
        // kWordWidth + 5, the sample is kWordWidth + 6 characters.
        const qsizetype sample = ansi ? kWordWidth + 1 : qMax(m_firstNonAnsi + 1, kWordWidth + 1);
        cached = coding::fieldForm(QStringView(m_word).first(sample), kWordWidth);
    }
    return cached;
}

} // namespace qiv
