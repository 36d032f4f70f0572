#pragma once
// The command line of download: an address and an output name in one text.

#include <QString>
#include <optional>

namespace kov::download {

struct Request {
    QString url;
    QString file;
};

// The trimmed text cut at its first blank, else its first comma, else its first semicolon; both
// sides trimmed. nullopt when there is no separator or a side is empty (the window opens instead).
std::optional<Request> SplitCommandLine(const QString& text);

}  // namespace kov::download
