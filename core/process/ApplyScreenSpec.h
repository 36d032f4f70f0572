#pragma once
// What opening a process does to the runtime-wide state, apart from building the screen.

#include <QString>
#include <functional>

#include "core/process/ScreenSpec.h"
#include "core/runtime/RuntimeState.h"

namespace kov {

// Resolves a file name as LocateFile does; the empty text when no such file exists.
using LocateFunction = std::function<QString(const QString&)>;

// Sets the path variables and [currentproc] from the process path; resolves each data control's
// data set (field 2 becomes the found path, a record whose file is not found is dropped) and makes
// the last one's the current data set; appends the "cmdspec=" and "postspec=" texts to
// CommandTable and PostTable; "delwork=" allows the work files to be deleted.
void ApplyScreenSpec(ScreenSpec& spec, RuntimeState& state, const QString& processPath,
                     const LocateFunction& locate);

}  // namespace kov
