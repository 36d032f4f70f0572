#pragma once
// The record-set master's start settings: the background picture and the label colour.

#include <QString>
#include <QStringList>
#include <optional>

namespace kov::schema {

// The command line cut at every ",", ";" and "/".
QStringList SplitCommandLine(const QString& commandLine);

// The background picture and label colour from the command line and "kovinit.txt" in folder.
struct StartSettings {
    QString picture;                    // a path, or empty
    std::optional<qint32> labelColour;  // 0x00BBGGRR
};
StartSettings ReadStartSettings(const QString& folder, const QString& commandLine);

}  // namespace kov::schema
