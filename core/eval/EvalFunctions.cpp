/*
 * Evaluates named one-argument numeric functions. ApplyFunction finds the name in a fixed table
 * and runs its lambda with a fresh Calc, whose checked helpers record domain errors and overflows.
 * It reports failure for such a record or for a non-finite result. RND and the date and time
 * entries draw on the Platform passed in.
 */
#include "core/eval/EvalFunctions.h"

#include <QDateTime>
#include <cmath>
#include <cstring>

#include "core/platform/Platform.h"

namespace kov {

namespace {

// Division by zero, arguments outside a domain and an overflow on the way fail the whole call.
struct Calc {
    bool failed = false;
    double Div(double a, double b) {
        if (b == 0) {
            failed = true;
            return 0;
        }
        return a / b;
    }
    double Ln(double x) {
        // Written as !(x > 0) so that NaN fails along with zero and negatives.
        if (!(x > 0)) {
            failed = true;
            return 0;
        }
        return std::log(x);
    }
    double Sqrt(double x) {
        // NaN passes this test and yields NaN, which ApplyFunction then flags as non-finite.
        if (x < 0) {
            failed = true;
            return 0;
        }
        return std::sqrt(x);
    }
    // An e^x too large for a double fails even where the result would hide it (2 / inf is 0).
    double Exp(double x) {
        const double value = std::exp(x);
        if (!std::isfinite(value)) failed = true;
        return value;
    }
};

double Sgn(double x) {
    // NaN gives 0.
    return x > 0 ? 1 : (x < 0 ? -1 : 0);
}

// atan(1) is a quarter of pi, so this is pi / 2.
const double kHalfPi = 2 * std::atan(1.0);

// RND remembers the last number it gave for every later RND(0), across evaluators.
double lastRandom = 0;
bool haveLastRandom = false;

// The same x always gives the same number (a mix of the bits of x).
double SeededRandom(double x) {
    quint64 bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    bits += 0x9E3779B97F4A7C15ull;
    bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9ull;
    bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EBull;
    bits ^= bits >> 31;
    // bits >> 11 keeps the top 53 bits, so the quotient lies in [0, 1).
    return double(bits >> 11) / 9007199254740992.0;  // 2^53
}

double Rnd(double x, Platform& platform) {
    // Negative x gives a repeatable number, and positive x or a first call of any kind draws a new
    // one. Otherwise, for 0 or NaN, the last number comes back. A platform value outside [0, 1) is
    // replaced by 0.
    if (x < 0) {
        lastRandom = SeededRandom(x);
    } else if (x > 0 || !haveLastRandom) {
        const double r = platform.Random();
        lastRandom = (r >= 0 && r < 1) ? r : 0;
    }
    haveLastRandom = true;
    return lastRandom;
}

using Function = double (*)(Calc&, double, Platform&);

struct Entry {
    const char16_t* name;
    Function apply;
};

// The lambda captures nothing, so it converts to the Function pointer type.
#define KOV_FN(expr) [](Calc& c, double x, Platform& p) -> double { return (expr); }

// Names match exactly, case included. ARCSIN of 0.5 runs 0.5 / sqrt(0.75) = 0.577 and takes atan
// of it, 0.5236; at x = 1 the square root is 0 and Div fails. EXP calls std::exp unchecked, so an
// overflow there shows only as an infinite result. WEEKDAY maps the Monday-first dayOfWeek by % 7
// + 1: Sunday 7 gives 1, Monday 1 gives 2.
const Entry kFunctions[] = {
    {u"ABS", KOV_FN(std::fabs(x))},
    {u"ATN", KOV_FN(std::atan(x))},
    {u"COS", KOV_FN(std::cos(x))},
    {u"SIN", KOV_FN(std::sin(x))},
    {u"TAN", KOV_FN(std::tan(x))},
    {u"EXP", KOV_FN(std::exp(x))},
    {u"FIX", KOV_FN(std::trunc(x))},
    {u"INT", KOV_FN(std::floor(x))},
    {u"LOG", KOV_FN(c.Ln(x))},
    {u"RND", KOV_FN(Rnd(x, p))},
    {u"SGN", KOV_FN(Sgn(x))},
    {u"SQR", KOV_FN(c.Sqrt(x))},
    {u"SEC", KOV_FN(c.Div(1, std::cos(x)))},
    {u"COSEC", KOV_FN(c.Div(1, std::sin(x)))},
    {u"COTAN", KOV_FN(c.Div(1, std::tan(x)))},
    {u"ARCSIN", KOV_FN(std::atan(c.Div(x, c.Sqrt(1 - x * x))))},
    {u"ARCCOS", KOV_FN(std::atan(c.Div(-x, c.Sqrt(1 - x * x))) + kHalfPi)},
    {u"ARCSEC", KOV_FN(std::atan(c.Div(x, c.Sqrt(x* x - 1))) + Sgn(x - 1) * kHalfPi)},
    {u"ARCCOSEC", KOV_FN(std::atan(c.Div(x, c.Sqrt(x* x - 1))) + (Sgn(x) - 1) * kHalfPi)},
    {u"ARCCOTAN", KOV_FN(std::atan(x) + kHalfPi)},
    {u"HSIN", KOV_FN((c.Exp(x) - c.Exp(-x)) / 2)},
    {u"HCOS", KOV_FN((c.Exp(x) + c.Exp(-x)) / 2)},
    {u"HTAN", KOV_FN(c.Div(c.Exp(x) - c.Exp(-x), c.Exp(x) + c.Exp(-x)))},
    {u"HSEC", KOV_FN(c.Div(2, c.Exp(x) + c.Exp(-x)))},
    {u"HCOSEC", KOV_FN(c.Div(2, c.Exp(x) - c.Exp(-x)))},
    {u"HCOTAN", KOV_FN(c.Div(c.Exp(x) + c.Exp(-x), c.Exp(x) - c.Exp(-x)))},
    {u"HARCSIN", KOV_FN(c.Ln(x + std::sqrt(x * x + 1)))},
    {u"HARCCOS", KOV_FN(c.Ln(x + c.Sqrt(x * x - 1)))},
    {u"HARCTAN", KOV_FN(c.Ln(c.Div(1 + x, 1 - x)) / 2)},
    {u"HARCSEC", KOV_FN(c.Ln(c.Div(c.Sqrt(1 - x * x) + 1, x)))},
    {u"HARCCOSEC", KOV_FN(c.Ln(c.Div(Sgn(x) * std::sqrt(x * x + 1) + 1, x)))},
    {u"HARCCOTAN", KOV_FN(c.Ln(c.Div(x + 1, x - 1)) / 2)},
    {u"TIMER", KOV_FN(p.Now().time().msecsSinceStartOfDay() / 1000.0)},
    {u"YEAR", KOV_FN(p.Now().date().year())},
    {u"MONTH", KOV_FN(p.Now().date().month())},
    {u"DAY", KOV_FN(p.Now().date().day())},
    {u"WEEKDAY", KOV_FN(p.Now().date().dayOfWeek() % 7 + 1)},  // Sunday = 1
    {u"HOUR", KOV_FN(p.Now().time().hour())},
    {u"MINUTE", KOV_FN(p.Now().time().minute())},
    {u"SECOND", KOV_FN(p.Now().time().second())},
    {u"PI", KOV_FN(3.14159265358979)},
    {u"E", KOV_FN(2.71828182845905)},
    {u"ZERO", KOV_FN(0.0)},
};

#undef KOV_FN

}  // namespace

std::optional<FunctionValue> ApplyFunction(QStringView name, double x, Platform& platform) {
    for (const Entry& entry : kFunctions) {
        if (name != QStringView(entry.name)) continue;
        Calc calc;
        const double value = entry.apply(calc, x, platform);
        // A failed call reports 0 with the failure flag; a non-finite value is flagged but kept as
        // it is. Unknown names give nullopt.
        return FunctionValue{calc.failed ? 0 : value, calc.failed || !std::isfinite(value)};
    }
    return std::nullopt;
}

}  // namespace kov
