/*
 * Holds the calculator's work without its window. Memory names are replaced by memory texts, the
 * expression is evaluated by the shared evaluator and formatted with a picture, and help opens
 * through a short-lived runtime.
 */
#include "apps/kovreckon/Reckon.h"

#include "core/commands/CommandArguments.h"
#include "core/runtime/Launcher.h"
#include "core/runtime/Runtime.h"

#include <QDir>
#include <QFileInfo>

#include "core/eval/Evaluator.h"
#include "core/platform/Platform.h"
#include "core/text/FormatPicture.h"

namespace kov {

QString ReplaceMemoryNames(const QString& equation, const QStringList& memories) {
    // Two-digit names go first; replacing mem1 first would turn mem10 into memory 1's text
    // followed by "0".
    static const int order[] = {10, 11, 12, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    QString text = equation;
    for (int n : order) {
        // Memory names beyond the list's size stay as written.
        if (n > memories.size()) continue;
        text.replace(QStringLiteral("mem%1").arg(n), memories[n - 1], Qt::CaseSensitive);
    }
    return text;
}

QString ComputeIt(const QString& text, Platform& platform, const QLocale& locale) {
    QString equation = text.trimmed();
    if (equation.isEmpty()) equation = QStringLiteral("0");
    // Splits at ';' into expression and picture; for example, "2/3;#0.00" gives expression 2/3 and
    // picture #0.00.
    const commands::HeadTailParts parts = commands::HeadTail(equation, QLatin1Char(';'));
    QString expression = parts.head;
    const QString& picture = parts.tail;
    expression.replace(QLatin1String("\r\n"), QLatin1String(" "));
    expression.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    Evaluator evaluator(platform);
    const double value = evaluator.Evaluate(expression, false);
    const QString used = picture.contains(QLatin1Char('#')) ? picture : QLatin1String(kDefaultResultPicture);
    // FormatNumber rounds on the 15 significant digits of the value's decimal text.
    return FormatNumber(value, used, locale);
}

bool ShowHelpDocument(Platform& platform, const QString& programFolder) {
    // The runtime's help lookup serves the calculator too: same documents, same viewers.
    Runtime runtime(platform);
    runtime.SetProgramFolder(programFolder);
    kov::ShowHelpDocument(runtime);
    // Always reports true.
    return true;
}

}  // namespace kov
