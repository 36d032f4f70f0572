// Any bytes as a file given to "kov --check", read both as a screen and as menu blocks: findings on
// lines of the file, each one line when formatted.
#include <QByteArray>
#include <cstdint>
#include <cstdlib>

#include "core/runtime/Lint.h"

using namespace kov;

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    LintOptions options;
    // Pictures are looked for where none are.
    options.programFolder = QStringLiteral("/nonexistent/kov-fuzz");
    options.isIconName = [](const QString& name) { return name.compare(QLatin1String("ok"), Qt::CaseInsensitive) == 0; };
    const qsizetype lines = bytes.count('\n') + bytes.count('\r') + 1;
    for (const LintFileKind kind : {LintFileKind::Screen, LintFileKind::MenuBlocks}) {
        const QList<LintFinding> findings = LintProcessText(bytes, kind, options, QStringLiteral("/nonexistent/kov-fuzz"));
        for (const LintFinding& finding : findings) {
            Require(finding.line >= 1 && finding.line <= lines);
            Require(!FormatFinding(QStringLiteral("x.prc"), finding).contains(QLatin1Char('\n')));
        }
    }
    return 0;
}
