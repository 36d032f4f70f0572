#pragma once
// makeprc=: the browse/edit process for [table] (core/data/BrowseProcess), written into the program
// folder and started through its starter script.

namespace kov {

class Dispatcher;

// The pause before writing and again before starting, in milliseconds (Platform::Sleep).
constexpr int kGeneratorPauseMs = 200;

void RegisterGeneratorCommands(Dispatcher& dispatcher);

}  // namespace kov
