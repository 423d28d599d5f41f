// The only code that packs and unpacks the bytes of record fields.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace qiv::coding {

// Writers: the record buffer must already hold the field (encodeTo sizes it
// first); a field that would not fit is a programmer error and is not written.
void putDouble(QByteArray &record, qsizetype offset, double value);
void putInt16(QByteArray &record, qsizetype offset, qint16 value);
// Blank-padded and cut to width, Windows-1255 or UTF-8 (codec::encodeField).
void putText(QByteArray &record, qsizetype offset, qsizetype width, QStringView text);

// Readers return false, and leave the output alone, rather than read past the
// end of the bytes they are given.
[[nodiscard]] bool getDouble(QByteArrayView record, qsizetype offset, double *value);
[[nodiscard]] bool getInt16(QByteArrayView record, qsizetype offset, qint16 *value);
// All width characters, padding included.
[[nodiscard]] bool getText(QByteArrayView record, qsizetype offset, qsizetype width, QString *value);
// The same without leading and trailing blanks (vb::Trim of getText), decoding
// only what is left.
[[nodiscard]] bool getTrimmedText(QByteArrayView record, qsizetype offset, qsizetype width, QString *value);
// A field's bytes without their trailing blanks.
QByteArrayView withoutTrailingBlanks(QByteArrayView field);

// A text field of a record that was never written: width characters of code 0,
// as a zero record reads.
QString zeroText(qsizetype width);

// A record number kept in a double, as a whole number: rounded half to even;
// 0 (no record) when it is not finite or not below 2^53.
qint64 recordNumberOf(double value);

// The text as a field of width would hold it, without the padding: the
// finders compare a query on this form, so a text longer than the field is
// found again.
QString fieldForm(QStringView text, qsizetype width);

// Whether a text field of width holds the text whole, uncut.
bool fitsField(QStringView text, qsizetype width);

} // namespace qiv::coding
