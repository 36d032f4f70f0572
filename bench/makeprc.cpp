// makeprc: makeprc= on a table of 40 columns (column names read through the shell, both files
// written) and the generated screen opened and shown as the started kov shows it, against opening
// the finished file directly. The two 200 ms pauses are skipped and nothing is started; both sides
// open the screen in a fresh runtime of this process, where its start-up menu is closed unchosen and
// its help box as soon as it shows. Runs alternate.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <vector>

#include "bench/BenchTools.h"
#include "core/commands/CoreCommands.h"
#include "core/runtime/ProgramSetup.h"
#include "core/runtime/Runtime.h"
#include "screen/PopupMenus.h"
#include "screen/ScreenCommands.h"
#include "screen/ScreenGen.h"
#include "ui/QtPlatform.h"

namespace {

constexpr int kColumns = 40;
constexpr int kRounds = 9;

// The real platform without the pauses, the questions (answered No) and the starter.
class QuietPlatform : public kov::QtPlatform {
public:
    kov::MessageAnswer MessageBox(const QString&, const QString&, kov::MessageButtons,
                                  kov::MessageIcon) override {
        return kov::MessageAnswer::No;
    }
    void Sleep(int) override {}
    bool StartProgram(const QString&, const QStringList&, kov::WindowMode, const QString&) override {
        return true;
    }
};

// A fresh runtime and screen, as a started kov has them.
struct Kov {
    explicit Kov(kov::Platform& platform, const QString& folder) : runtime(platform), screen(runtime) {
        runtime.SetProgramFolder(folder);
        runtime.SetScreen(&screen);
        kov::RegisterCoreCommands(runtime.dispatcher());
        kov::RegisterScreenCommands(runtime.dispatcher(), screen);
    }
    ~Kov() { runtime.SetScreen(nullptr); }
    void Show(const QString& file) {
        screen.ScreenFileOpen(file);
        QCoreApplication::processEvents();
    }
    kov::Runtime runtime;
    kov::ScreenGen screen;
};

double Ours(QuietPlatform& platform, const QString& folder) {
    QElapsedTimer timer;
    timer.start();
    {
        Kov generating(platform, folder);
        generating.runtime.state().currentDataSet = QStringLiteral("data.db3");
        generating.runtime.state().Var(kov::Variable::Table) = QStringLiteral("wide");
        generating.runtime.RunCommand(QStringLiteral("makeprc="));
        Kov started(platform, folder);
        started.Show(QDir(folder).filePath(QStringLiteral("wideMK.prc")));
    }
    return timer.nsecsElapsed() / 1e6;
}

double Reference(QuietPlatform& platform, const QString& folder) {
    QElapsedTimer timer;
    timer.start();
    {
        Kov started(platform, folder);
        started.Show(QDir(folder).filePath(QStringLiteral("wideMK.prc")));
    }
    return timer.nsecsElapsed() / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    kov::setup::KeepLargeBuffers();  // as kov does
    QTemporaryDir folder;
    if (!folder.isValid()) return 1;
    QDir::setCurrent(folder.path());
    QStringList columns{QStringLiteral("rsid integer primary key")};
    for (int i = 2; i <= kColumns; ++i) columns << QStringLiteral("field_%1 text").arg(i);
    const QByteArray sql = "sqlite3 data.db3 'create table wide(" +
                           columns.join(QStringLiteral(", ")).toUtf8() +
                           "); with recursive n(i) as (select 1 union all select i + 1 from n where i < 500) "
                           "insert into wide(rsid, field_2, field_3) select i, printf(\"name %d\", i), "
                           "printf(\"city %d\", i % 97) from n;'";
    if (bench::RunShell(sql) != 0) return 1;

    kov::screen::SetMenuChoice([](QMenu&, QPoint) { return 0; });
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QDialog*>(window); box && box->isVisible()) box->close();
    });
    closer.start(1);

    QuietPlatform platform;
    // One round of each first, so that neither side pays for the first font and style loading.
    Ours(platform, folder.path());
    Reference(platform, folder.path());
    std::vector<double> ours, reference;
    for (int round = 0; round < kRounds; ++round) {
        ours.push_back(Ours(platform, folder.path()));
        reference.push_back(Reference(platform, folder.path()));
    }
    const double a = bench::Median(ours), b = bench::Median(reference);
    std::printf("makeprc %.2f %.2f %.2f\n", a, b, a / b);
    return 0;
}
