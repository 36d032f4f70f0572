#pragma once
// The list-level commands that work on whole command strings: the condition ifmemx=, the loop
// foreach=, the item picker getlist= and the text replacement replacestr=. Each takes the whole
// command text.

#include <QString>

namespace kov {

class Dispatcher;
class Runtime;

// ifmemx=op;value;then;else — compares mem0 (trimmed, lower case) with value and runs a branch.
void CompareMemory(Runtime& runtime, const QString& command);
// foreach=list;commands or foreach=n;commands — runs the commands once per item with mem22 = item.
void ForEachItem(Runtime& runtime, const QString& command);
// getlist=n;list or getlist=n;textk — item n of the list into mem0 and mem22.
void GetListItem(Runtime& runtime, const QString& command);
// replacestr=n;find;replace (text box n) or replacestr=target;find;replace (a memory or the list box).
void ReplaceString(Runtime& runtime, const QString& command);

void RegisterListCommands(Dispatcher& dispatcher);

}  // namespace kov
