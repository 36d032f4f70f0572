#pragma once
// Stored and scripted command lists: the command and post tables (cmdspec=, postspec=, cmd=), lists
// from arguments, files and text boxes (xrun=, filerun=, textrun=, xbat=), and the waits (timeout=,
// pause=).

#include <QString>

namespace kov {

class Dispatcher;
class Runtime;

// cmd=argument: a stored spec entry to the object creator, entry n, or the entries whose label the
// command text holds.
void RunCommandTable(Runtime& runtime, const QString& commandText, const QString& argument);

// Lines an xbat= file may run at most.
constexpr int kBatchLineLimit = 1000;

void RegisterTableCommands(Dispatcher& dispatcher);

}  // namespace kov
