#pragma once
// The query commands: execqry=, query2=, exqry=, textqry=, delwork= and the routing of a query
// text box's result to a combo box, grid, text box or data control.

#include <QString>

namespace kov {

class Dispatcher;
class Runtime;

void RegisterQueryCommands(Dispatcher& dispatcher);

// Runs the text of the current query text box and routes the output to target ("comb2", "grid1",
// "text3", "data1").
void ShowQueryResult(Runtime& runtime, const QString& target);

}  // namespace kov
