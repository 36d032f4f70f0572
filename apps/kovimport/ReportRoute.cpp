#include "apps/kovimport/ReportRoute.h"

#include <cstdio>

namespace kov::kovimport {

int RunReportFile(const QString&, const QString&, Platform&, bool) {
    std::fputs("kovimport: reports are not built yet\n", stderr);
    return 1;
}

}  // namespace kov::kovimport
