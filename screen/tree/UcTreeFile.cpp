// Node files: the lines of a text that hold "node=" become nodes of a tree.
#include <QHash>

#include "screen/tree/UcTree.h"

namespace kov::screen {

namespace {

// The text after the first "=" of a node line, cut at commas; fields past the end are empty.
void AddNodeLine(UcTree& tree, QStringView line, QHash<QStringView, QString>& images) {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    QStringView fields[5];
    qsizetype from = eq + 1;
    for (int i = 0; i < 5 && from <= line.size(); ++i) {
        qsizetype comma = line.indexOf(QLatin1Char(','), from);
        if (comma < 0) comma = line.size();
        fields[i] = line.sliced(from, comma - from);
        from = comma + 1;
    }
    // Image keys repeat on every line: one shared text each.
    const auto image = [&images](QStringView key) -> QString {
        if (key.isEmpty()) return {};
        auto it = images.constFind(key);
        if (it == images.constEnd()) {
            const QString text = key.toString();
            it = images.insert(QStringView(text), text);
        }
        return *it;
    };
    if (fields[0].isEmpty()) {
        tree.Add(QString(), fields[1].toString(), fields[2].toString(), image(fields[3]), image(fields[4]));
    } else {
        tree.Add(fields[0].toString(), fields[1].toString(), fields[2].toString(), image(fields[3]),
                 QString());
    }
}

bool IsNodeLine(QStringView line) {
    return line.trimmed().contains(QLatin1String("node="), Qt::CaseInsensitive);
}

}  // namespace

void AddNodeText(UcTree& tree, QStringView text) {
    QHash<QStringView, QString> images;
    for (qsizetype start = 0; start < text.size();) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0) end = text.size();
        const QStringView line = text.sliced(start, end - start);
        if (IsNodeLine(line)) AddNodeLine(tree, line.trimmed(), images);
        start = end + 1;
    }
}

}  // namespace kov::screen
