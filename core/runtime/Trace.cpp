/*
 * Masks secrets out of trace lines, then hands each line to the test sink when one is set, or else
 * writes it to standard error behind a "trace: " prefix.
 */
#include "core/runtime/Trace.h"

#include <cstdio>

namespace kov {

void Trace::InitFromEnvironment() {
    // Only the exact value "1" turns tracing on; any other value leaves the current setting
    // unchanged.
    if (qEnvironmentVariable("KOV_TRACE") == QLatin1String("1")) enabled_ = true;
}

QString Trace::Masked(const QString& line) {
    static const QLatin1String kMask("****");
    QString masked = line;
    for (const QString& secret : secrets_) {
        // Whole secret texts are replaced first, so a secret is masked even where no key stands
        // before it. Empty entries are skipped.
        if (!secret.isEmpty()) masked.replace(secret, kMask);
    }
    for (const QLatin1String key : {QLatin1String("password="), QLatin1String("userpw=")}) {
        // Each search resumes one past the last hit and ignores case, so every key is found. Its
        // argument runs to the next "|" or to the end of the line.
        for (qsizetype at = masked.indexOf(key, 0, Qt::CaseInsensitive); at >= 0;
             at = masked.indexOf(key, at + 1, Qt::CaseInsensitive)) {
            const qsizetype start = at + key.size();
            qsizetype end = masked.indexOf(QLatin1Char('|'), start);
            if (end < 0) end = masked.size();
            // An empty argument, as in "password=|", is left as it is.
            if (end > start) masked.replace(start, end - start, kMask);
        }
    }
    return masked;
}

void Trace::Write(const QString& rawLine) {
    const QString line = Masked(rawLine);
    if (sink_) {
        sink_(line);
        return;
    }
    const QByteArray bytes = (QLatin1String("trace: ") + line + QLatin1Char('\n')).toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
}

}  // namespace kov
