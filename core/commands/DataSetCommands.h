#pragma once
// The data-set and table commands: db3file=, db3make=, seltable=, tablekey=, tablelist=, db2comb=,
// getsetlist=, dbload=, regrecspec=, droptable=, addfield=, renametable=, csvimport=, csvexport=,
// savecorr=.

namespace kov {

class Dispatcher;

void RegisterDataSetCommands(Dispatcher& dispatcher);

}  // namespace kov
