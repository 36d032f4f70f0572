#pragma once
// The digest of hashkey=: a short decimal key from a text, as the suite has always computed it, so
// keys stored in data sets keep matching.

#include <QString>

namespace kov {

// Sums of the single-byte codes at odd and at even positions of a reordered text, each taken modulo
// 2^20 and packed into one number. The empty text gives "0".
QString HashKey(const QString& text);

}  // namespace kov
