#pragma once
// The leading-number rule: how every number in spec lines and command arguments is read.

#include <QString>

namespace kov {

// Leading blanks, tabs and line feeds skipped; "&H"/"&O" prefixes; sign, digits, point, exponent;
// blanks inside a decimal number skipped; stops at the first other character; nothing readable is 0.
double ReadNumber(const QString& text);
// Rounded to the nearest integer, ties to even.
qint64 RoundHalfEven(double value);
// ReadNumber, then rounded (ties to even) into a 32-bit integer.
int ReadInteger(const QString& text);

}  // namespace kov
