// Any bytes as a tree node file loaded into the tree control: one node per node line, and the
// tree's walks (saving, expanding, sorting, removing, clearing) finish on whatever shape it made.
#include <QApplication>
#include <QByteArray>
#include <cstdint>
#include <cstdlib>

#include "core/text/TextDecoding.h"
#include "screen/tree/UcTree.h"

using namespace kov::screen;

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

// The font library keeps caches it never frees; they are not the tree's.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = kov::DecodeFileText(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    UcTree tree;
    tree.resize(200, 120);
    AddNodeText(tree, text);
    qsizetype nodeLines = 0;
    for (const QStringView line : QStringView(text).split(QLatin1Char('\n')))
        if (line.trimmed().contains(QLatin1String("node="), Qt::CaseInsensitive)) ++nodeLines;
    Require(tree.Count() == nodeLines);
    Require(tree.NodeLines().size() == nodeLines);
    tree.ExpandAll();
    Require(tree.ExposedCount() == nodeLines);
    for (int i = 0; i < tree.ExposedCount(); i += 7) tree.CaptionRect(tree.ExposedKey(i));
    tree.Sort();
    tree.CollapseAll();
    if (!tree.Root()->children.empty()) {
        const QString key = tree.Root()->children.front()->key;
        tree.Expand(key, true);
        tree.Remove(key);
    }
    tree.Clear();
    Require(tree.Count() == 0);
    return 0;
}
