#pragma once
// The SQL runner: every statement of the suite reaches a data set through the sqlite3 shell with the
// script file, command script, output file and semaphore protocol.

#include <QString>

namespace kov {

class Runtime;

// Runs the runtime's current SQL text against dataSet. Results: the output file and its copy,
// mem0 and the record line.
void RunSql(Runtime& runtime, const QString& dataSet);
// Removes the runner's work files when the delete-work-files flag is on.
void DeleteWorkFiles(Runtime& runtime);
// Hands both to the runtime, which calls them without knowing this layer.
void InstallSqlRunner(Runtime& runtime);

}  // namespace kov
