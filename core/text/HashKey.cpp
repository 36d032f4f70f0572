#include "core/text/HashKey.h"

#include "core/text/Number.h"
#include "core/text/TextDecoding.h"

namespace kov {

QString HashKey(const QString& text) {
    const qsizetype length = text.size();
    QString reordered = text;
    if (length > 5) {
        // Positions are 1-based and rounded half to even, as the key was first defined.
        const double half = double(length) / 2.0;
        const qint64 a = RoundHalfEven(half - 1);
        const qint64 b = RoundHalfEven(half - 2);
        const qint64 c = RoundHalfEven(half + 2);
        reordered = text.mid(a - 1, 3) + text.left(b) + text.mid(c - 1);
    }
    constexpr qint64 kModulus = 1048576;  // 2^20
    qint64 odd = 0, even = 0;
    for (qsizetype i = 0; i < length && i < reordered.size(); ++i) {
        const int code = Windows1252Code(reordered.at(i));
        // i is 0-based: position i + 1 is odd when i is even.
        if (i % 2 == 0)
            odd = (odd + code) % kModulus;
        else
            even = (even + code) % kModulus;
    }
    return QString::number(odd * kModulus + even);
}

}  // namespace kov
