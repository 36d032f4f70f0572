#pragma once
// The arithmetic expression evaluator used by compute= and by the calculator. It cuts the text at
// operators outside brackets and evaluates the pieces recursively; there is no tokenizer.

#include <QString>
#include <QStringView>

namespace kov {

class Platform;

class Evaluator {
public:
    enum Code {
        NoError = 0,
        DecimalSeparator = 1,  // a second "," inside one number
        Syntax = 2,            // anything that does not fit the grammar
        SignOrBracket = 4,     // something other than "^" after a complete factor
        Bracket = 8,           // unbalanced brackets
        Calculation = 16,      // division by zero, overflow, argument outside a function's domain
    };
    // What Evaluate returns for any failed evaluation.
    static constexpr double kErrorValue = 999999.999999;
    // Bracket and function nesting deeper than this is refused (code 2, with a message of its own)
    // rather than risking the stack. A level takes well under 1 KB of stack (the nesting test runs
    // the deepest expression on a thread with a small stack), so 1,000 levels fit the 8 MB of a
    // main or GUI thread many times over.
    static constexpr int kMaxDepth = 1000;

    explicit Evaluator(Platform& platform);

    // Blanks removed, upper-cased, every "." made ",".
    void SetExpression(const QString& text);
    const QString& Expression() const { return expression_; }
    // Evaluates the prepared expression; Error and Assigned tell how it went.
    double Result();
    int Error() const { return error_; }
    bool Assigned() const { return assigned_; }
    // True when the last evaluation was refused for nesting deeper than kMaxDepth (code 2).
    bool NestedTooDeeply() const { return error_ == Syntax && tooDeep_; }
    // SetExpression + Result; shows the message of codes 1, 2, 4 and 8 unless silent; any error
    // gives kErrorValue.
    double Evaluate(const QString& text, bool silent);

    // Replaces every occurrence, looking again from the start after each replacement. The empty
    // text when find is empty or equals insert.
    static QString ReplaceText(const QString& source, const QString& find, const QString& insert);
    // The message shown for a code; empty for 0 and 16.
    static QString ErrorMessage(int code);
    static QString TooDeepMessage();

private:
    double EvalSum(QStringView text);
    double EvalProduct(QStringView text);
    double EvalFactor(QStringView piece, QChar& op);
    double ReadPrimary(QStringView& text);
    double ReadNumber(QStringView& text);
    double CallFunction(QStringView& text);
    QStringView TakeBracket(QStringView& text);
    qsizetype FindOperator(QStringView text, QChar first, QChar second);
    double Checked(double value);

    Platform& platform_;
    QString expression_;
    double value_ = 0;
    int error_ = NoError;
    bool assigned_ = false;
    int depth_ = 0;
    bool tooDeep_ = false;
};

}  // namespace kov
