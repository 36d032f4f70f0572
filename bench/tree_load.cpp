// tree_load: treein= of a 100,000-node file in ten levels until the tree is shown offscreen, then
// treexall= and End, against a plain Qt program filling a QStandardItemModel and a QTreeView from the
// same file and expanding all. Each side runs in a process of its own (this program started again
// with "ours" or "reference"), so that peak memory (tree_memory, in kilobytes) compares too.
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QKeyEvent>
#include <QProcess>
#include <QStandardItemModel>
#include <QTreeView>
#include <cstdio>
#include <vector>

#include "bench/BenchScreen.h"
#include "screen/tree/UcTree.h"

namespace {

// With ten levels, the 100,000 nodes form 10,000 chains of ten. Each side runs five times, in
// processes of their own.
constexpr int kNodes = 100000;
constexpr int kLevels = 10;
constexpr int kRuns = 5;

// Chains of ten levels: node i hangs under the last node made one level up.
QByteArray NodeFile() {
    QByteArray text;
    // last[d] holds the key of the most recent node at depth d. Index 0 is never used, because
    // depth runs from 1 to kLevels.
    QByteArray last[kLevels + 1];
    for (int i = 0; i < kNodes; ++i) {
        // Depth cycles 1..10: i=0 gives 1, i=9 gives 10, i=10 gives 1 again. For i=12 the depth is
        // 3 and the parent is last[2]="k11", giving "node=k11,k12,Node number 12,FOLDER,OPEN,". A
        // depth-1 node gets an empty parent field and sits at the root.
        const int depth = i % kLevels + 1;
        const QByteArray key = "k" + QByteArray::number(i);
        text += "node=" + (depth == 1 ? QByteArray() : last[depth - 1]) + "," + key + ",Node number " +
                QByteArray::number(i) + ",FOLDER,OPEN,\r\n";
        last[depth] = key;
    }
    return text;
}

// getrusage reports the peak resident size of this whole process, which is why each side runs
// alone in a child. The printed line takes ru_maxrss as kilobytes.
long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

double Ours(const QString& file) {
    bench::BenchScreen bench;
    if (!bench.Open("winspec=,white,black,arial,9,0,6000,0,0,6000,\r\n"
                    "lblspec=,Tree,trans,arial,9,0,black,0,0,270,100,100,2000,,,\r\n"
                    "treespec=t,white,black,5000,100,400,5000,,,,,,,,,,,,,\r\n"))
        return -1;
    auto* tree = static_cast<kov::screen::UcTree*>(bench.screen.Object(kov::ObjectKind::Tree, 1));
    QElapsedTimer timer;
    // The timer starts only after the screen is open, so the time covers reading the file,
    // building and painting the tree, expanding it and painting again.
    timer.start();
    bench.runtime.RunCommand(QStringLiteral("treein=1;") + file);
    // grab() renders the widget into a pixmap, which forces a real paint offscreen, so the time
    // includes showing the tree and not only building it.
    tree->grab();
    bench.runtime.RunCommand(QStringLiteral("treexall="));
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
    // The End key moves to the last node, which scrolls the view to the bottom just as
    // scrollToBottom does on the reference side.
    QApplication::sendEvent(tree, &end);
    tree->grab();
    const double ms = timer.nsecsElapsed() / 1e6;
    // A load that kept or exposed fewer than all 100,000 nodes gives -1, so a short tree is never
    // timed as a fast one.
    if (tree->Count() != kNodes || tree->ExposedCount() != kNodes) {
        std::fprintf(stderr, "unexpected tree: %d nodes, %d exposed\n", tree->Count(), tree->ExposedCount());
        return -1;
    }
    return ms;
}

double Reference(const QString& file) {
    QTreeView view;
    view.resize(400, 400);
    QElapsedTimer timer;
    // The file read is timed here too, because treein= on our side reads the file inside its timed
    // span.
    timer.start();
    QStandardItemModel model;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) return -1;
    const QString text = QString::fromUtf8(in.readAll());
    QHash<QString, QStandardItem*> items;
    items.reserve(kNodes);
    // Splitting on '\n' leaves the '\r' at the end of each line. It falls into a trailing field
    // that is never read. The empty text after the last line has no '=' and is skipped.
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0) continue;
        const auto fields = line.sliced(eq + 1).split(QLatin1Char(','));
        if (fields.size() < 3) continue;
        auto* item = new QStandardItem(fields[2].toString());
        items.insert(fields[1].toString(), item);
        // A parent is always written before its children, so the hash already holds it. An empty
        // first field puts the item at the root.
        QStandardItem* parent = fields[0].isEmpty() ? nullptr : items.value(fields[0].toString());
        (parent ? parent : model.invisibleRootItem())->appendRow(item);
    }
    view.setModel(&model);
    view.grab();
    view.expandAll();
    view.scrollToBottom();
    view.grab();
    return timer.nsecsElapsed() / 1e6;
}

// One side in a process of its own: "time kilobytes" on standard output.
bool RunSide(const QString& side, const QString& file, double* ms, double* kb) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {side, file});
    // A child gets up to ten minutes. A timeout or a non-zero exit counts as a failed side.
    if (!child.waitForFinished(600000) || child.exitCode() != 0) return false;
    // The child prints "ms kb", for example "812.40 95332", which gives ms 812.40 and kb 95332.
    // Any other shape of output fails.
    const QList<QByteArray> parts = child.readAllStandardOutput().trimmed().split(' ');
    if (parts.size() != 2) return false;
    *ms = parts[0].toDouble();
    *kb = parts[1].toDouble();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Three arguments mean this process was started by RunSide as one side: argv[1] names the side
    // and argv[2] the node file.
    if (argc == 3) {
        // One side: the application made as kov makes it.
        kov::setup::KeepLargeBuffers();
        QApplication app(argc, argv);
        const QString side = QString::fromLocal8Bit(argv[1]);
        const double ms = side == QLatin1String("ours") ? Ours(QString::fromLocal8Bit(argv[2]))
                                                        : Reference(QString::fromLocal8Bit(argv[2]));
        // A failed side exits with 1, which RunSide sees as a failure.
        if (ms < 0) return 1;
        std::printf("%.2f %ld\n", ms, PeakKilobytes());
        return 0;
    }
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("nodes.tre"));
    if (!folder.isValid() || !bench::WriteFile(file, NodeFile())) return 1;
    std::vector<double> ours, reference, oursKb, referenceKb;
    // Our side and the reference alternate within each round, and both read the same file.
    for (int i = 0; i < kRuns; ++i) {
        double ms = 0, kb = 0;
        if (!RunSide(QStringLiteral("ours"), file, &ms, &kb)) {
            std::fprintf(stderr, "tree_load: our side failed\n");
            return 1;
        }
        ours.push_back(ms);
        oursKb.push_back(kb);
        if (!RunSide(QStringLiteral("reference"), file, &ms, &kb)) {
            std::fprintf(stderr, "tree_load: the reference failed\n");
            return 1;
        }
        reference.push_back(ms);
        referenceKb.push_back(kb);
    }
    const double our = bench::Median(ours), ref = bench::Median(reference);
    std::printf("tree_load %.2f %.2f %.2f\n", our, ref, our / ref);
    const double ourKb = bench::Median(oursKb), refKb = bench::Median(referenceKb);
    // The peak-memory medians and our share of the reference: 120000 against 80000 prints 1.50.
    std::printf("tree_memory %.0f %.0f %.2f\n", ourKb, refKb, ourKb / refKb);
    return 0;
}
