// The operator form of a typed query, as the boolean lookup reads it.
#pragma once

#include <QString>

namespace qiv::mdlStrings {

// «cats dogs OR mice» gives «CATS AND DOGS OR mice »: words in capitals joined
// by "AND", and each "AND", "OR" or "NOT" (any case) written in capitals with
// the word after it as typed. An operator with no word after it is dropped.
// The result ends with a blank; an empty query gives "".
QString NormalizeBooleanQuery(const QString &query);

} // namespace qiv::mdlStrings
