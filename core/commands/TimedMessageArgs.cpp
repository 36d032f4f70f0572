#include "core/commands/TimedMessageArgs.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

#include "core/commands/CommandArguments.h"
#include "core/text/Number.h"

namespace kov::commands {

namespace {

// A whole field that reads as a finite number ("2.8", " -5 ", "1e3"); nullopt for "abc", "" or "3x".
std::optional<double> FieldNumber(const QString& field) {
    bool ok = false;
    const double value = field.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Rounded half to even and kept within bounds, so that huge values cannot overflow.
int WholeNumber(double value, int low, int high) {
    return int(std::clamp<qint64>(RoundHalfEven(std::clamp(value, double(low), double(high))), low, high));
}

constexpr int kTwipsLimit = 100'000'000;  // far beyond any desktop, far below overflow

}  // namespace

QChar TimedMessageSeparator(const QString& argument) {
    for (const QChar candidate : {QLatin1Char(':'), QLatin1Char('!'), QLatin1Char('#')}) {
        if (argument.contains(candidate)) return candidate;
    }
    return QLatin1Char(';');
}

std::optional<TimedMessageRequest> ParseTimedMessage(const QString& argument) {
    const QString text = TrimBlanks(argument);
    if (text.isEmpty()) return std::nullopt;
    QStringList f = text.split(TimedMessageSeparator(text));
    if (f.size() < 6) return std::nullopt;
    if (!FieldNumber(f[1])) {
        f[0] += f[1];
        for (int i = 1; i <= 4; ++i) f[i] = f[i + 1];
    }
    const auto type = FieldNumber(f[1]);
    const auto seconds = FieldNumber(f[3]);
    const auto left = FieldNumber(f[4]);
    if (!type || !seconds || !left) return std::nullopt;

    TimedMessageRequest request;
    request.prompt = f[0];
    request.type = WholeNumber(*type, 0, 0xFFFFFF);
    request.title = f[2];
    // A time-out that rounds to 0 would mean "never close": a positive one closes after a second.
    request.seconds = *seconds > 0 ? std::max(WholeNumber(*seconds, 0, kMaxTimedMessageSeconds), 1) : 0;
    request.left = WholeNumber(*left, -kTwipsLimit, kTwipsLimit);
    request.placed = request.left != 0;
    if (request.placed) {
        const auto top = FieldNumber(f[5]);
        if (!top) return std::nullopt;
        request.top = WholeNumber(*top, -kTwipsLimit, kTwipsLimit);
    }
    return request;
}

}  // namespace kov::commands
