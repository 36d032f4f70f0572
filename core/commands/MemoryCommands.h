#pragma once
// Memories and computing: mem0=, mem0in=, recdat=, hashkey=, mem0out=, mvarout=, mvarin=,
// textin=, labelin=, textout=, replacecr= (MemoryCommands.cpp); compute=, date+=, string=,
// replace=, serialno= (ComputeCommands.cpp); create=, insert=, xinsert= (RowCopyCommands.cpp).

#include <QDate>
#include <QString>
#include <optional>

namespace kov {

class Dispatcher;
class Runtime;

// The family's three tables, one per file.
void RegisterMemoryCommands(Dispatcher& dispatcher);
void RegisterComputeCommands(Dispatcher& dispatcher);
void RegisterRowCopyCommands(Dispatcher& dispatcher);

// The dates date+= takes as its base (lower-cased): "yyyy-mm-dd", "yyyy/mm/dd", "mm/dd/yyyy",
// "dd.mm.yyyy" and "mmmm d, yyyy"; nullopt for anything else.
std::optional<QDate> ReadDate(const QString& text);

// The INSERT statements insert= makes from a table's CREATE statement and the rows of a query
// (comma-separated lines); each statement followed by lineBreak.
QString InsertStatements(const QString& createStatement, const QString& rows, const QString& lineBreak);

}  // namespace kov
