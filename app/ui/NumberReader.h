// Readers of numbers at the start of a cell text, with the C library's rules
// for wcstoul (base 16, 32-bit unsigned long) and wcstod in the "C" locale.
// Each returns how many code units it consumed; 0 means no conversion.
// Only ASCII digits and letters count as digits.
#pragma once

#include <QStringView>
#include <QtGlobal>

namespace NumberReader
{

// Leading white space, an optional sign, an optional "0x"/"0X" prefix, then
// hexadecimal digits. A value beyond 32 bits reads as 0xFFFFFFFF; a minus
// sign negates the value modulo 2^32.
qsizetype ScanUnsignedHex(QStringView text, quint32 *value);

// Leading white space, an optional sign, then a decimal number with optional
// fraction and exponent, a hexadecimal number with "0x" prefix and optional
// "p" exponent, "inf", "infinity" or "nan" with an optional "(chars)" part.
// A value out of range reads as +-HUGE_VAL or 0.
qsizetype ScanDouble(QStringView text, double *value);

} // namespace NumberReader
