/*
 * Tests the expression evaluator on values, error codes, messages, nesting limits and stack use,
 * plus its static text replacement. Most cases go through Eval, which builds a fresh Evaluator per
 * expression so no error or random-number state carries between them; the direct Evaluate calls
 * exercise the message path, where a true second argument silences messages. The ScriptedPlatform
 * supplies a fixed clock and a settable random value and records any message box the evaluator
 * asks for. Negative operands are written as 0-x throughout because a sign directly after an
 * operator is a syntax error.
 */
#include <gtest/gtest.h>

#include <pthread.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <vector>

#include "core/eval/Evaluator.h"
#include "tests/support/ScriptedPlatform.h"

namespace kov::test {
namespace {

struct Outcome {
    double value;
    int error;
};

// SetExpression then Result evaluates; Assigned must be true exactly when Error is 0, which every
// test using this helper checks along the way.
Outcome Eval(ScriptedPlatform& platform, const QString& text) {
    Evaluator e(platform);
    e.SetExpression(text);
    const double value = e.Result();
    EXPECT_EQ(e.Assigned(), e.Error() == 0) << text.toStdString();
    return {value, e.Error()};
}

TEST(Evaluator, ValuesOfWellFormedExpressions) {
    ScriptedPlatform platform;
    // Notes on the rows: 1,5 and 1.5 both read as 1.5; spaces are dropped, so 2 3 reads as 23;
    // unary minus applies after the power, so -2^2 is -4; every function needs an argument, even
    // PI(0); int rounds down (-2.5 to -3) while fix truncates toward zero (to -2).
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"2+3*4", 14},
        {"(2+3)*4", 20},
        {"10/4", 2.5},
        {"1,5+1.5", 3},
        {"-2^2", -4},
        {"2^3", 8},
        {"2^(0-1)", 0.5},
        {"(2)^(1+1)", 4},
        {"3-4*2", -5},
        {"-3+5", 2},
        {"+3*2", 6},
        {"8/2/2", 2},
        {"2 3", 23},
        {" 1 + 2 ", 3},
        {"1,", 1},
        {"007", 7},
        {"sqr(16)", 4},
        {"Sqr(16)^2", 16},
        {"PI(0)", 3.14159265358979},
        {"e(1)", 2.71828182845905},
        {"ZERO(5)", 0},
        {"abs(0-7)", 7},
        {"-abs(7)", -7},
        {"int(0-2.5)", -3},
        {"fix(0-2.5)", -2},
        {"sgn(0-3)*2+sgn(0)+sgn(9)", -1},
        {"log(exp(2))", 2},
        {"atn(1)*4", 3.14159265358979},
        {"cos(0)+sin(0)+tan(0)", 1},
        {"sec(0)", 1},
        {"arcsin(0.5)", std::asin(0.5)},
        {"arccos(0.5)", std::acos(0.5)},
        {"arcsec(2)", std::atan(2 / std::sqrt(3.0)) + 2 * std::atan(1.0)},  // as the table writes it
        {"arccosec(2)", std::atan(2 / std::sqrt(3.0))},
        {"arccotan(1)", std::atan(1.0) * 3},
        {"hsin(1)", std::sinh(1.0)},
        {"hcos(1)", std::cosh(1.0)},
        {"htan(1)", std::tanh(1.0)},
        {"hsec(1)", 1 / std::cosh(1.0)},
        {"hcotan(1)", 1 / std::tanh(1.0)},
        {"harcsin(1)", std::asinh(1.0)},
        {"harccos(2)", std::acosh(2.0)},
        {"harctan(0.5)", std::atanh(0.5)},
        {"harccotan(2)", std::atanh(0.5)},
        {"harcsec(0.5)", std::acosh(2.0)},
        {"harccosec(2)", std::asinh(0.5)},
        {"((((1))))", 1},
        {"*3", 0},  // a leading "*" multiplies the starting 0
    };
    for (const Case& c : cases) {
        const Outcome o = Eval(platform, QString::fromLatin1(c.text));
        EXPECT_EQ(o.error, 0) << c.text;
        // The tolerance is relative above 1 and absolute below it, so the transcendental rows
        // compare to about twelve significant digits.
        EXPECT_NEAR(o.value, c.value, 1e-12 * std::max(1.0, std::fabs(c.value))) << c.text;
    }
}

TEST(Evaluator, ErrorCodes) {
    ScriptedPlatform platform;
    struct Case {
        const char* text;
        int error;
    } cases[] = {
        {"", 2},          {"2^3^2", 2},        {"2*-3", 2},         {"2^-1", 2},       {"--3", 2},
        {"2+", 2},        {"PI()", 2},         {"FOO(1)", 2},       {"PI", 2},         {"1E5", 4},
        {"1.2.3", 1},     {"1.2.3/4", 1},      {"(1+2", 8},         {"1+2)", 8},       {")(", 8},
        {"sqr(4", 8},     {"2(3)", 4},         {"sqr(4)sqr(4)", 4}, {"1/0", 16},       {"1/(2-2)", 16},
        {"0^(0-1)", 16},  {"(0-8)^(1/3)", 16}, {"sqr(0-1)", 16},    {"log(0)", 16},    {"arcsin(1)", 16},
        {"cotan(0)", 16}, {"hcosec(0)", 16},   {"harctan(1)", 16},  {"exp(1000)", 16}, {"10^400", 16},
        // An e^x that overflows on the way, though 2 over it would be a plain 0.
        {"hsec(1000)", 16}, {"hsec(0-1000)", 16}, {"hcosec(1000)", 16}, {"hcosec(0-1000)", 16},
        {"hsin(1000)", 16}, {"hcos(0-1000)", 16}, {"htan(1000)", 16},   {"hcotan(1000)", 16},
    };
    // The domain and overflow rows, from 1/0 onward, all share one code, the code for which the
    // next test's 1/0 shows no message.
    for (const Case& c : cases)
        EXPECT_EQ(Eval(platform, QString::fromLatin1(c.text)).error, c.error) << c.text;
}

TEST(Evaluator, EvaluateShowsMessagesExceptForCalculations) {
    ScriptedPlatform platform;
    Evaluator e(platform);
    // A calculation error returns kErrorValue without any message even though messages are
    // enabled, and leaves Assigned false.
    EXPECT_EQ(e.Evaluate(QStringLiteral("1/0"), false), Evaluator::kErrorValue);
    EXPECT_TRUE(platform.calls.isEmpty());
    EXPECT_FALSE(e.Assigned());

    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"1.2.3", "Error: Wrong decimal separator placement!"},
        {"2*-3", "Error: Wrong syntax!"},
        {"2(3)", "Error: Wrong sign or bracket placement!"},
        {"(1", "Error: Wrong bracket placement!"},
    };
    // Each other error kind shows one message box titled Eval Error with its own text.
    for (const auto& c : cases) {
        platform.calls.clear();
        EXPECT_EQ(e.Evaluate(QString::fromLatin1(c.text), false), Evaluator::kErrorValue);
        EXPECT_EQ(
            platform.calls,
            QStringList{QStringLiteral("MessageBox|Eval Error|%1|ok|error").arg(QLatin1String(c.message))});
    }
    platform.calls.clear();
    // A true second argument silences even the syntax message.
    EXPECT_EQ(e.Evaluate(QStringLiteral("2*-3"), true), Evaluator::kErrorValue);
    EXPECT_TRUE(platform.calls.isEmpty());

    // After earlier errors the same evaluator still computes a fresh expression and resets its
    // error to 0.
    EXPECT_EQ(e.Evaluate(QStringLiteral("1 + 1"), false), 2);
    EXPECT_TRUE(e.Assigned());
    EXPECT_EQ(e.Error(), 0);
}

TEST(Evaluator, ExpressionIsPrepared) {
    ScriptedPlatform platform;
    Evaluator e(platform);
    // Preparation drops spaces, upper-cases names and turns '.' into the ',' decimal separator.
    e.SetExpression(QStringLiteral(" sqr( 1.5 ) + x "));
    EXPECT_EQ(e.Expression(), QStringLiteral("SQR(1,5)+X"));
}

TEST(Evaluator, DateAndTimeFunctionsReadThePlatformClock) {
    ScriptedPlatform platform;  // Sunday 13 December 2026, 14:30:25
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"year(0)", 2026}, {"month(0)", 12},  {"day(0)", 13},    {"weekday(0)", 1},
        {"hour(0)", 14},   {"minute(0)", 30}, {"second(0)", 25}, {"timer(0)", 14 * 3600 + 30 * 60 + 25},
    };
    // timer(0) counts seconds since midnight: 14*3600 + 30*60 + 25 = 52225.
    for (const auto& c : cases)
        EXPECT_EQ(Eval(platform, QString::fromLatin1(c.text)).value, c.value) << c.text;
}

TEST(Evaluator, RandomNumbersFollowTheirArgument) {
    ScriptedPlatform platform;
    // A positive argument takes the platform's next random value; 0 repeats the last one.
    platform.randomValue = 0.25;
    EXPECT_EQ(Eval(platform, QStringLiteral("rnd(1)")).value, 0.25);
    platform.randomValue = 0.75;
    EXPECT_EQ(Eval(platform, QStringLiteral("rnd(0)")).value, 0.25);  // the last one again
    EXPECT_EQ(Eval(platform, QStringLiteral("rnd(2)")).value, 0.75);  // the next one

    // A negative argument gives a value fixed by that argument and lying in [0,1): -3 twice gives
    // the same, -4 another, and it becomes the last value that rnd(0) repeats.
    const double a = Eval(platform, QStringLiteral("rnd(0-3)")).value;
    EXPECT_EQ(Eval(platform, QStringLiteral("rnd(0-3)")).value, a);
    EXPECT_NE(Eval(platform, QStringLiteral("rnd(0-4)")).value, a);
    EXPECT_GE(a, 0);
    EXPECT_LT(a, 1);
    EXPECT_EQ(Eval(platform, QStringLiteral("rnd(0-3)+rnd(0)")).value, 2 * a);
}

TEST(Evaluator, HostileInputEndsInACodeOrAValue) {
    ScriptedPlatform platform;
    const QString deep =
        QString(10000, QLatin1Char('(')) + QStringLiteral("1") + QString(10000, QLatin1Char(')'));
    // Ten thousand brackets exceed kMaxDepth, so this ends in the syntax code rather than in deep
    // recursion; unclosed brackets report the bracket code instead.
    EXPECT_EQ(Eval(platform, deep).error, Evaluator::Syntax);
    EXPECT_EQ(Eval(platform, QString(10000, QLatin1Char('('))).error, Evaluator::Bracket);
    EXPECT_EQ(Eval(platform, QStringLiteral("sqr(").repeated(5000) + QStringLiteral("1") +
                                 QString(5000, QLatin1Char(')')))
                  .error,
              Evaluator::Syntax);

    // A long flat chain is not nesting: 5000 additions still evaluate to 5001.
    QString sum = QStringLiteral("1");
    for (int i = 0; i < 5000; ++i) sum += QStringLiteral("+1");
    const Outcome o = Eval(platform, sum);
    EXPECT_EQ(o.error, 0);
    EXPECT_EQ(o.value, 5001);
    // Ten thousand digits overflow a double and report a calculation error, while a value far
    // below the smallest double comes out as a plain 0.
    EXPECT_EQ(Eval(platform, QString(10000, QLatin1Char('9'))).error, Evaluator::Calculation);
    EXPECT_EQ(
        Eval(platform, QStringLiteral("0,") + QString(10000, QLatin1Char('0')) + QStringLiteral("1")).value,
        0);

    // Every printable character, shuffled by a fixed generator.
    QString printable;
    // All 95 printable ASCII characters, reshuffled each round.
    for (char16_t c = 32; c < 127; ++c) printable += QChar(c);
    quint32 seed = 12345;
    // A Fisher-Yates shuffle driven by a fixed-seed linear congruential step, so every run checks
    // the same 200 orderings.
    for (int round = 0; round < 200; ++round) {
        for (qsizetype i = printable.size() - 1; i > 0; --i) {
            seed = seed * 1103515245u + 12345u;
            std::swap(printable[i], printable[qsizetype(seed >> 8) % (i + 1)]);
        }
        Evaluator e(platform);
        // Messages silenced; the only demand is an error code or a finite result, never NaN or
        // infinity.
        const double value = e.Evaluate(printable, true);
        EXPECT_TRUE(e.Error() != 0 || std::isfinite(value));
    }
}

// Builds levels openers, a 1 and as many closing brackets; with the 1*( opener the value stays 1.
QString Nested(const QString& open, int levels) {
    return open.repeated(levels) + QStringLiteral("1") + QString(levels, QLatin1Char(')'));
}

TEST(Evaluator, NestingUpToTheLimitAndAMessageOfItsOwnBeyond) {
    ScriptedPlatform platform;
    // Plain brackets, function calls and brackets after an operator each count toward the depth
    // limit.
    for (const QString& open : {QStringLiteral("("), QStringLiteral("sqr("), QStringLiteral("1*(")}) {
        const Outcome deepest = Eval(platform, Nested(open, Evaluator::kMaxDepth));
        EXPECT_EQ(deepest.error, 0) << open.toStdString();
        EXPECT_EQ(deepest.value, 1) << open.toStdString();

        Evaluator e(platform);
        platform.calls.clear();
        // One level past the limit gives the syntax code but a message of its own, and
        // NestedTooDeeply tells it apart from other syntax errors.
        EXPECT_EQ(e.Evaluate(Nested(open, Evaluator::kMaxDepth + 1), false), Evaluator::kErrorValue);
        EXPECT_EQ(e.Error(), Evaluator::Syntax);
        EXPECT_TRUE(e.NestedTooDeeply());
        EXPECT_EQ(platform.calls,
                  QStringList{QStringLiteral("MessageBox|Eval Error|Error: Expression nested too deeply!|ok|error")});
    }
    Evaluator e(platform);
    // An ordinary syntax error leaves the flag false, and ErrorMessage for Syntax keeps its usual
    // text.
    e.Evaluate(QStringLiteral("2*-3"), true);
    EXPECT_FALSE(e.NestedTooDeeply());
    EXPECT_EQ(Evaluator::ErrorMessage(Evaluator::Syntax), QStringLiteral("Error: Wrong syntax!"));
}

// The stack the deepest permitted expression takes, measured by painting a thread's stack: it must
// leave most of a main or GUI thread's 8 MB free.
TEST(Evaluator, TheDeepestNestingTakesLittleStack) {
    // An 8 MB buffer handed to the thread as its entire stack, painted with 0xA5 so untouched
    // bytes can be recognised afterwards.
    constexpr size_t kStack = 8u << 20;
    std::vector<unsigned char> stack(kStack, 0xA5);
    struct Job {
        int levels;
        bool ok;
    };
    const auto used = [&](int levels) {
        // Repainted before each run so bytes written by the previous run do not count.
        std::fill(stack.begin(), stack.end(), 0xA5);
        Job job{levels, false};
        pthread_attr_t attr;
        pthread_attr_init(&attr);
        // The thread runs on this buffer, so every byte its frames write lands in it.
        pthread_attr_setstack(&attr, stack.data(), kStack);
        pthread_t thread;
        const auto run = [](void* argument) -> void* {
            // The platform and evaluator are built on the thread, so their cost is measured too
            // and cancels out in the difference below.
            Job& j = *static_cast<Job*>(argument);
            ScriptedPlatform platform;
            Evaluator e(platform);
            e.SetExpression(Nested(QStringLiteral("sqr("), j.levels));
            j.ok = e.Result() == 1 && e.Error() == 0;
            return nullptr;
        };
        EXPECT_EQ(pthread_create(&thread, &attr, run, &job), 0);
        pthread_join(thread, nullptr);
        pthread_attr_destroy(&attr);
        EXPECT_TRUE(job.ok) << levels;
        // The measure runs from the first byte that lost its paint to the buffer's end, which is
        // the depth reached by a stack growing down from that end.
        const auto first = std::find_if(stack.begin(), stack.end(), [](unsigned char b) { return b != 0xA5; });
        return size_t(stack.end() - first);
    };
    const size_t shallow = used(10);
    const size_t deepest = used(Evaluator::kMaxDepth);
    // Subtracting the 10-level run removes fixed costs such as thread start-up, leaving the cost
    // of each extra level.
    const size_t perLevel = (deepest - shallow) / size_t(Evaluator::kMaxDepth - 10);
    RecordProperty("stack_bytes_per_level", int(perLevel));
    RecordProperty("stack_bytes_at_limit", int(deepest));
    std::cout << "evaluator nesting: " << perLevel << " bytes of stack per level, " << deepest << " at "
              << Evaluator::kMaxDepth << " levels\n";
    // The deepest run must stay under a quarter of the buffer, 2 MB.
    EXPECT_LT(deepest, kStack / 4);
}

TEST(Evaluator, ReplaceText) {
    const struct {
        const char* source;
        const char* find;
        const char* insert;
        const char* result;
    } cases[] = {
        {"a-b-c", "-", "+", "a+b+c"}, {"aab", "ab", "b", "b"},  // looks again from the start
        {"xx", "x", "xy", "xyxy"},                              // an insert holding the text is replaced once
        {"abc", "", "z", ""},         {"abc", "b", "b", ""},
        {"abc", "z", "y", "abc"},     {"mem1 mem1", "mem1", "15", "15 15"},
    };
    // Replacement repeats from the start while find still occurs, so aab becomes ab and then b; a
    // missing find leaves the text as it was, and an empty find or an insert equal to find gives
    // an empty result.
    for (const auto& c : cases)
        EXPECT_EQ(Evaluator::ReplaceText(QString::fromLatin1(c.source), QString::fromLatin1(c.find),
                                         QString::fromLatin1(c.insert)),
                  QString::fromLatin1(c.result))
            << c.source << " " << c.find;
}

}  // namespace
}  // namespace kov::test
