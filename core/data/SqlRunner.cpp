#include "core/data/SqlRunner.h"

#include "core/runtime/Runtime.h"

namespace kov {

void RunSql(Runtime& runtime, const QString& dataSet) {}

void DeleteWorkFiles(Runtime& runtime) {}

}  // namespace kov
