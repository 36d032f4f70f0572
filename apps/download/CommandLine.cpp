/*
 * Splits one command-line text into a download address and an output name.
 */
#include "apps/download/CommandLine.h"

namespace kov::download {

std::optional<Request> SplitCommandLine(const QString& text) {
    const QString line = text.trimmed();
    qsizetype cut = -1;
    // A blank anywhere wins over an earlier comma: "u,f name" gives url "u,f" and file "name".
    for (const QChar separator : {QLatin1Char(' '), QLatin1Char(','), QLatin1Char(';')}) {
        cut = line.indexOf(separator);
        if (cut >= 0) break;
    }
    if (cut < 0) return std::nullopt;
    Request request{line.left(cut).trimmed(), line.mid(cut + 1).trimmed()};
    if (request.url.isEmpty() || request.file.isEmpty()) return std::nullopt;
    return request;
}

}  // namespace kov::download
