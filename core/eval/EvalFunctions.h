#pragma once
// The named functions of the evaluator: one argument each, looked up by upper-case name.

#include <QStringView>
#include <optional>

namespace kov {

class Platform;

struct FunctionValue {
    double value = 0;
    bool failed = false;  // division by zero, argument outside the domain, overflow
};

// nullopt when no function has this name.
std::optional<FunctionValue> ApplyFunction(QStringView name, double x, Platform& platform);

}  // namespace kov
