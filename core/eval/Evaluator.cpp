/*
 * Evaluates arithmetic text by recursive descent over string views, with no tokenizer. EvalSum
 * cuts at "+" and "-" outside brackets, EvalProduct cuts each piece at "*" and "/", and EvalFactor
 * reads a signed primary with at most one "^" exponent. A primary is a number, a bracketed sum or
 * a named function call. Each piece keeps its leading operator, so the factor that reads it also
 * tells how to combine it. Every step reports through the one error_ field, which holds the last
 * code set; once it is set, factors return 0 and sums and products stop accumulating.
 */
#include "core/eval/Evaluator.h"

#include <charconv>
#include <cmath>
#include <string>

#include "core/eval/EvalFunctions.h"
#include "core/platform/Platform.h"

namespace kov {

namespace {

// Only ASCII 0-9 count, so a number always starts with one of these characters and digits of other
// scripts fall to the function-name path.
bool IsDigit(QChar c) {
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

}  // namespace

Evaluator::Evaluator(Platform& platform) : platform_(platform) {}

void Evaluator::SetExpression(const QString& text) {
    // "," is the separator ReadNumber reads, so "1.5" and "1,5" evaluate alike; upper-casing lets
    // function names match in any letter case.
    QString prepared = text;
    prepared.remove(QLatin1Char(' '));
    prepared = prepared.toUpper();
    prepared.replace(QLatin1Char('.'), QLatin1Char(','));
    expression_ = prepared;
}

double Evaluator::Result() {
    // Each run starts from no error and depth 0, so neither codes nor the nesting count of an
    // earlier expression carry over.
    error_ = NoError;
    depth_ = 0;
    tooDeep_ = false;
    value_ = EvalSum(expression_);
    assigned_ = error_ == NoError;
    return value_;
}

double Evaluator::Evaluate(const QString& text, bool silent) {
    SetExpression(text);
    const double value = Result();
    if (error_ == NoError) return value;
    // Code 16 has an empty message, so a division by zero or an overflow returns kErrorValue
    // without any box even when not silent.
    const QString message = NestedTooDeeply() ? TooDeepMessage() : ErrorMessage(error_);
    if (!silent && !message.isEmpty())
        platform_.MessageBox(message, QStringLiteral("Eval Error"), MessageButtons::Ok, MessageIcon::Error);
    return kErrorValue;
}

QString Evaluator::ErrorMessage(int code) {
    switch (code) {
        case DecimalSeparator:
            return QStringLiteral("Error: Wrong decimal separator placement!");
        case Syntax:
            return QStringLiteral("Error: Wrong syntax!");
        case SignOrBracket:
            return QStringLiteral("Error: Wrong sign or bracket placement!");
        case Bracket:
            return QStringLiteral("Error: Wrong bracket placement!");
        default:
            return {};
    }
}

QString Evaluator::TooDeepMessage() {
    return QStringLiteral("Error: Expression nested too deeply!");
}

QString Evaluator::ReplaceText(const QString& source, const QString& find, const QString& insert) {
    if (find.isEmpty() || find == insert) return {};
    QString text = source;
    // Looking again from the start could never end when the insert brings the text back.
    if (insert.contains(find)) return text.replace(find, insert);
    // Everything before the last replacement was already free of the text, so a new occurrence
    // can only begin where it overlaps the insert.
    constexpr int kMaxReplacements = 1000000;
    qsizetype from = 0;
    // The cap bounds the loop; after 1,000,000 replacements the text is returned as it stands.
    for (int count = 0; count < kMaxReplacements; ++count) {
        const qsizetype at = text.indexOf(find, from);
        if (at < 0) break;
        text.replace(at, find.size(), insert);
        // Stepping back find.size()-1 characters catches an occurrence that straddles the insert:
        // "aabb" with find "ab" and insert "" becomes "ab" with from 0, then "".
        from = qMax<qsizetype>(0, at - find.size() + 1);
    }
    return text;
}

// Position of the first of the two operators at bracket depth 0, never the first character;
// -1 when there is none or a ")" has no "(".
qsizetype Evaluator::FindOperator(QStringView text, QChar first, QChar second) {
    // Depth lets "(1+2)*3" be cut only at the "*"; i >= 1 keeps a leading sign such as the "-" of
    // "-5" with its piece. A ")" without "(" sets code 8 at whatever level is scanning.
    int depth = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            if (--depth < 0) {
                error_ = Bracket;
                return -1;
            }
        } else if (depth == 0 && i >= 1 && (c == first || c == second)) {
            return i;
        }
    }
    return -1;
}

// An inf or NaN from any step becomes code 16, with 0 as the value the caller carries on with.
double Evaluator::Checked(double value) {
    if (std::isfinite(value)) return value;
    error_ = Calculation;
    return 0;
}

double Evaluator::EvalSum(QStringView text) {
    // The whole expression is level 0; each bracket or function argument one more.
    if (depth_ > kMaxDepth) {
        error_ = Syntax;
        tooDeep_ = true;
        return 0;
    }
    ++depth_;
    double total = 0;
    QStringView rest = text;
    for (;;) {
        const qsizetype at = FindOperator(rest, QLatin1Char('+'), QLatin1Char('-'));
        const double value = EvalProduct(at < 0 ? rest : rest.left(at));
        if (error_ == NoError) total = Checked(total + value);
        if (at < 0) break;
        // mid(at) keeps the operator, so "3-2*4" is EvalProduct("3") plus EvalProduct("-2*4"),
        // whose "-" negates the first factor: 3 + (-8) = -5.
        rest = rest.mid(at);
    }
    --depth_;
    return total;
}

double Evaluator::EvalProduct(QStringView text) {
    // The first factor usually comes with op "+", so 0 + value makes it the first operand.
    double product = 0;
    QStringView rest = text;
    for (;;) {
        const qsizetype at = FindOperator(rest, QLatin1Char('*'), QLatin1Char('/'));
        QChar op;
        const double value = EvalFactor(at < 0 ? rest : rest.left(at), op);
        // A factor that already failed leaves the code it set; no arithmetic on its stand-in 0.
        if (error_ == NoError) {
            if (op == QLatin1Char('*')) {
                product = Checked(product * value);
            } else if (op == QLatin1Char('/')) {
                // Division by exactly zero is caught before dividing; other non-finite quotients
                // go through Checked.
                if (value == 0) {
                    error_ = Calculation;
                    product = 0;
                } else {
                    product = Checked(product / value);
                }
            } else {
                product = Checked(product + value);
            }
        }
        if (at < 0) break;
        rest = rest.mid(at);
    }
    return product;
}

double Evaluator::EvalFactor(QStringView piece, QChar& op) {
    // op defaults to "+", so a piece starting with a digit or "-" is added to the product.
    op = QLatin1Char('+');
    if (error_ != NoError) return 0;
    QStringView text = piece;
    bool negate = false;
    double value = 0;
    if (!text.isEmpty() && IsDigit(text[0])) {
        value = ReadNumber(text);
    } else {
        if (!text.isEmpty() &&
            (text[0] == QLatin1Char('+') || text[0] == QLatin1Char('*') || text[0] == QLatin1Char('/'))) {
            op = text[0];
            text = text.mid(1);
        }
        if (!text.isEmpty() && text[0] == QLatin1Char('-')) {
            negate = true;
            text = text.mid(1);
        }
        value = ReadPrimary(text);
    }
    // Only "^" may follow the primary, and nothing may follow the exponent, so "2^3^2" is a syntax
    // error rather than a chain.
    if (!text.isEmpty()) {
        if (text[0] != QLatin1Char('^')) {
            error_ = SignOrBracket;
        } else {
            text = text.mid(1);
            const double exponent = ReadPrimary(text);
            if (error_ == NoError) value = Checked(std::pow(value, exponent));
            if (!text.isEmpty()) error_ = Syntax;
        }
    }
    // Negation comes after the power, so "-2^2" gives -(2^2) = -4.
    return negate ? -value : value;
}

// A bracketed sum, a number or a function call, taken from the front of text.
double Evaluator::ReadPrimary(QStringView& text) {
    // Only this bracket case and function arguments reach EvalSum, which is where depth_ grows.
    if (!text.isEmpty() && text[0] == QLatin1Char('(')) {
        const QStringView inner = TakeBracket(text);
        if (error_ != NoError) return 0;
        return EvalSum(inner);
    }
    if (!text.isEmpty() && IsDigit(text[0])) return ReadNumber(text);
    return CallFunction(text);
}

// Commas become "." for std::from_chars, which ignores the locale. A second comma sets code 1 but
// its digits are still read, so "1,2,3" parses as 1.23 with code 1.
double Evaluator::ReadNumber(QStringView& text) {
    std::string digits;
    bool separator = false;
    qsizetype i = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (IsDigit(c)) {
            digits += char(c.unicode());
        } else if (c == QLatin1Char(',')) {
            if (separator) {
                error_ = DecimalSeparator;
            } else {
                separator = true;
                digits += '.';
            }
        } else {
            break;
        }
    }
    text = text.mid(i);
    if (digits.empty() || digits == ".") {
        error_ = Syntax;
        return 0;
    }
    double value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // On out of range from_chars leaves value untouched.
    if (ec == std::errc::result_out_of_range) {
        // Too many integer digits overflow; too many leading fraction zeros are simply 0.
        const std::size_t point = digits.find('.');
        // With no point npos compares greater, so any overflowing integer gives code 16; a
        // fraction such as "0," then 400 zeros then "1" has its first non-zero at the point and
        // returns 0 with no error.
        const std::size_t first = digits.find_first_not_of('0');
        if (first != std::string::npos && first < point) error_ = Calculation;
        return 0;
    }
    return value;
}

// The text between "(" at the front and its closing ")"; the rest stays in text.
QStringView Evaluator::TakeBracket(QStringView& text) {
    // text[0] is the "("; counting from depth 1 at the next character, "(1+(2))*3" gives inner
    // "1+(2)" and leaves "*3" in text.
    int depth = 1;
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('(')) {
            ++depth;
        } else if (text[i] == QLatin1Char(')') && --depth == 0) {
            const QStringView inner = text.mid(1, i - 1);
            text = text.mid(i + 1);
            return inner;
        }
    }
    error_ = Bracket;
    // Emptying text keeps EvalFactor from also seeing leftovers and replacing code 8 with 4 or 2.
    text = {};
    return {};
}

double Evaluator::CallFunction(QStringView& text) {
    // The name is everything before the first "(": "F(2+1)" gives name "F" and argument "2+1".
    // Without "(" text is emptied after code 2, as in TakeBracket.
    const qsizetype open = text.indexOf(QLatin1Char('('));
    if (open < 0) {
        error_ = Syntax;
        text = {};
        return 0;
    }
    const QStringView name = text.left(open);
    text = text.mid(open);
    const QStringView argument = TakeBracket(text);
    if (error_ != NoError) return 0;
    const double x = EvalSum(argument);
    if (error_ != NoError) return 0;
    // An unknown name is a syntax error (2); a failed or non-finite function value is a
    // calculation error (16), which shows no message.
    const std::optional<FunctionValue> result = ApplyFunction(name, x, platform_);
    if (!result) {
        error_ = Syntax;
        return 0;
    }
    if (result->failed || !std::isfinite(result->value)) {
        error_ = Calculation;
        return 0;
    }
    return result->value;
}

}  // namespace kov
