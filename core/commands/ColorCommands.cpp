/*
 * Two commands page through the colour table and the installed fonts. Each one reads its numeric
 * ';' fields, hands them with the screen to a ShowTable function, and stores any text that comes
 * back through StoreResult. The table of words at the end adds both commands to a dispatcher.
 */
#include "core/commands/ColorCommands.h"

#include <optional>

#include "core/color/TableBrowse.h"
#include "core/commands/CommandArguments.h"
#include "core/runtime/Dispatcher.h"
#include "core/runtime/Runtime.h"
#include "core/text/Number.h"

namespace kov {

namespace {

using commands::StoreResult;

// The argument's ";" fields read as numbers; nullopt when fewer than count fields are written.
std::optional<QList<int>> NumberFields(const QString& argument, int count) {
    // Fields beyond count are ignored. With count 3, "5;2;7;x" gives three numbers and drops the
    // x, while "5;2" gives nullopt.
    const QStringList fields = argument.split(QLatin1Char(';'));
    if (fields.size() < count) return std::nullopt;
    QList<int> numbers;
    for (int i = 0; i < count; ++i) numbers.append(ReadInteger(fields[i]));
    return numbers;
}

// tablergb=index;caption label;swatch label
void TableRgb(Runtime& runtime, const Command& command) {
    const auto n = NumberFields(command.argument, 3);
    if (!n) return;
    // When ShowTableColor gives no result, nothing is stored and mem0 keeps its earlier value.
    const auto result = ShowTableColor(runtime.screen(), (*n)[0], (*n)[1], (*n)[2]);
    if (result) StoreResult(runtime, *result);
}

// tablefont=font index;label
void TableFont(Runtime& runtime, const Command& command) {
    const auto n = NumberFields(command.argument, 2);
    if (!n) return;
    const auto result =
        ShowTableFont(runtime.screen(), runtime.platform().InstalledFonts(), (*n)[0], (*n)[1]);
    if (result) StoreResult(runtime, *result);
}

// Each word carries its trailing '=' as written in a command.
constexpr CommandEntry kColorCommands[] = {
    {"tablergb=", TableRgb},
    {"tablefont=", TableFont},
};

}  // namespace

void RegisterColorCommands(Dispatcher& dispatcher) {
    dispatcher.RegisterCommands(kColorCommands);
}

}  // namespace kov
