#pragma once
// The writing half of ScreenSave, the spec line of one object (getspec=) and the listing of a
// screen's spec lines (listfrproc=).

#include <QString>
#include <QStringList>

#include "core/process/ScreenSpec.h"

namespace kov {

// The kind's key and the record's fields joined with ","; in button and combo box lines every
// "=====" becomes "=". Line breaks inside fields stay as they are.
QString ObjectSpecLine(ObjectKind kind, const SpecRecord& record);

// The whole process file: every line ends with CR LF, deleted objects are left out, "//endspec" last.
QString WriteScreenSpec(const ScreenSpec& spec);
// Writes WriteScreenSpec as UTF-8, replacing the file only once the whole text is written.
bool SaveScreenSpec(const ScreenSpec& spec, const QString& path);

// The items "listfrproc=" adds to a list box. stayOnTopDown and dateSwitch add the second
// "stayontop=" and "dateon=" lines the running screen reports.
QStringList ListScreenSpec(const ScreenSpec& spec, bool stayOnTopDown, bool dateSwitch);

}  // namespace kov
