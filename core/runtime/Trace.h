#pragma once
// KOV_TRACE=1 (or --trace) writes every item run, every command with the rule that took it and
// every ignored command to standard error. One branch when off.

#include <QString>

namespace kov {

class Trace {
public:
    static bool On() { return enabled_; }
    static void SetOn(bool on) { enabled_ = on; }
    static void InitFromEnvironment();
    static void Write(const QString& line);

private:
    static inline bool enabled_ = false;
};

#define KOV_TRACE(expr)                              \
    do {                                             \
        if (::kov::Trace::On()) ::kov::Trace::Write(expr); \
    } while (0)

}  // namespace kov
