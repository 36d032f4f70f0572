#pragma once
// Web objects: what lies outside their kind module.

#include <QString>

namespace kov::screen {

// The folder the web module is loaded from; the running program's folder unless set before the first
// web object is made.
void SetWebModuleFolder(const QString& folder);
// The web object last selected (websel=, a release on its panel); 0 before any.
int SelectedWebObject();
// The text of the address box where Enter was last pressed or the mouse last released.
QString LastTypedAddress();

}  // namespace kov::screen
