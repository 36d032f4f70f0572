#include "core/runtime/Runtime.h"
#include "core/runtime/Trace.h"
#include "core/text/CommandText.h"

namespace kov {

// Counts the lists open inside one another. When the limit is hit, every open list stops, so that a
// list which runs itself more than once per level ends too instead of running for ever.
class NestingGuard {
public:
    explicit NestingGuard(Runtime& runtime) : runtime_(runtime) { ++runtime_.nesting_; }
    ~NestingGuard() {
        if (--runtime_.nesting_ == 0) runtime_.unwinding_ = false;
    }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

private:
    Runtime& runtime_;
};

void Runtime::RunCommandList(const QString& list) {
    // After quit= the program is only waiting for its event loop to end: nothing more runs.
    if (unwinding_ || state_.quitting) return;
    if (nesting_ >= kMaxNesting) {
        unwinding_ = true;
        KOV_TRACE(QStringLiteral("command lists nested deeper than %1, stopped: %2")
                      .arg(kMaxNesting)
                      .arg(list.left(200)));
        return;
    }
    QStringList items;
    const int count = SplitList(list, items, QStringLiteral("|"));
    if (count > kListCapacity) {
        KOV_TRACE(QStringLiteral("command list of %1 items refused (at most %2): %3")
                      .arg(count)
                      .arg(kListCapacity)
                      .arg(list.left(200)));
        return;
    }
    NestingGuard guard(*this);
    for (int i = 1; i <= count && !unwinding_ && !state_.quitting; ++i) {
        if (!items[i].isEmpty()) RunItem(items[i]);
    }
}

}  // namespace kov
