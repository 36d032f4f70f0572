#pragma once
// KOV_TRACE=1 (or --trace) writes every item run, every command with the rule that took it and
// every ignored command to standard error. One branch when off.

#include <QString>
#include <QStringList>
#include <functional>

namespace kov {

class Trace {
public:
    static bool On() { return enabled_; }
    static void SetOn(bool on) { enabled_ = on; }
    static void InitFromEnvironment();
    static void Write(const QString& line);
    // Where lines go instead of standard error (tests); an empty sink restores standard error.
    static void SetSink(std::function<void(const QString&)> sink) { sink_ = std::move(sink); }
    // Texts never written (the values of [password] and [userpw]): each occurrence is masked, and so
    // is the argument of every password= and userpw= command.
    static void SetSecrets(const QStringList& secrets) { secrets_ = secrets; }
    static QString Masked(const QString& line);

private:
    static inline bool enabled_ = false;
    static inline std::function<void(const QString&)> sink_;
    static inline QStringList secrets_;
};

#define KOV_TRACE(expr)                                    \
    do {                                                   \
        if (::kov::Trace::On()) ::kov::Trace::Write(expr); \
    } while (0)

}  // namespace kov
