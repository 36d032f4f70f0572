#include "core/runtime/Trace.h"

#include <cstdio>

namespace kov {

void Trace::InitFromEnvironment() {
    if (qEnvironmentVariable("KOV_TRACE") == QLatin1String("1")) enabled_ = true;
}

void Trace::Write(const QString& line) {
    if (sink_) {
        sink_(line);
        return;
    }
    const QByteArray bytes = (QLatin1String("trace: ") + line + QLatin1Char('\n')).toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
}

}  // namespace kov
