// datctrl=1;next through the runner on a table of a million rows against the bare shell running the
// same statement, started the same way ("/bin/sh -c 'sqlite3 data.db3 <script >out'"), waited for.
// Runs alternate so that noise of the shared machine falls on both alike.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <vector>

#include "bench/BenchTools.h"
#include "core/commands/DataControlCommands.h"
#include "core/data/DataControlSql.h"
#include "core/platform/SystemPlatform.h"
#include "core/runtime/Runtime.h"

namespace {

// Each run steps the data control one record forward, so 200 runs move it from record 1 to record
// 201 of a million rows and never reach the end of the table.
constexpr int kRuns = 200;

// Text boxes 1 to 3 and one data control over them.
class StepScreen : public kov::ScreenAccess {
public:
    // The control's record as a comma-split list, read and rewritten by the step through
    // DataControlRecord; field 9 starts at "1" and main expects it to rise by one each run.
    QStringList record =
        QStringLiteral("dc,data.db3,journal,rsid,name,1,1,1000000,3,1,2,select * from journal")
            .split(QLatin1Char(','));
    QStringList columns{QStringLiteral("rsid"), QStringLiteral("name"), QStringLiteral("city")};
    // Three empty boxes that SetTextBoxText fills; main checks box 2, which must end up holding
    // the name column of the new record.
    std::map<int, QString> boxes{{1, {}}, {2, {}}, {3, {}}};

    bool HasTextBox(int n) const override { return boxes.count(n) > 0; }
    // at() is needed in this const method; an unknown box number gives an empty string instead of
    // inserting an entry.
    QString TextBoxText(int n) const override { return boxes.count(n) ? boxes.at(n) : QString(); }
    void SetTextBoxText(int n, const QString& text) override { boxes[n] = text; }
    int DataControlCount() const override { return 1; }
    // Only control 1 exists, matching DataControlCount; any other number gets null.
    QStringList* DataControlRecord(int n) override { return n == 1 ? &record : nullptr; }
    QStringList* DataControlColumns(int n) override { return n == 1 ? &columns : nullptr; }
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    if (!folder.isValid()) return 1;
    QDir::setCurrent(folder.path());
    // A million rows with rsid i, name "name i" and city i % 977; the shell's status is not
    // checked, so a missing sqlite3 shows up later as an unexpected record.
    bench::RunShell(
        "sqlite3 data.db3 'create table journal(rsid integer primary key, name text, city text); "
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < 1000000) "
        "insert into journal select i, printf(\"name %d\", i), printf(\"city %d\", i % 977) from n;'");

    kov::SystemPlatform platform;
    kov::Runtime runtime(platform);
    runtime.SetProgramFolder(folder.path());
    kov::RegisterDataControlCommands(runtime.dispatcher());
    StepScreen screen;
    // The screen must be set before the first RunCommand, since the step finds its text boxes and
    // record through it.
    runtime.SetScreen(&screen);

    std::vector<double> ours, reference;
    QElapsedTimer timer;
    for (int i = 0; i < kRuns; ++i) {
        // The reference runs the very statement this step sends.
        QFile script(QStringLiteral("ref.sql"));
        if (!script.open(QIODevice::WriteOnly)) return 1;
        // StepSql is built from the record before the step moves it, so the reference runs exactly
        // the statement the coming step sends.
        script.write((QStringLiteral(".separator , \r\n") +
                      kov::datacontrol::StepSql(screen.record, true, false) + QStringLiteral("\r\n.quit\r\n"))
                         .toUtf8());
        script.close();

        timer.start();
        runtime.RunCommand(QStringLiteral("datctrl=1;next"));
        ours.push_back(timer.nsecsElapsed() / 1e6);
        // After run 0 the record must be 2 and box 2 "name 2"; after run 199, 201 and "name 201".
        const QString expected = QString::number(i + 2);
        if (screen.record[9] != expected || screen.boxes[2] != QStringLiteral("name ") + expected) {
            std::fprintf(stderr, "unexpected record: %s %s\n", qPrintable(screen.record[9]),
                         qPrintable(screen.boxes[2]));
            return 1;
        }
        timer.start();
        bench::RunShell("sqlite3 data.db3 <ref.sql >ref.out");
        reference.push_back(timer.nsecsElapsed() / 1e6);
    }
    const double our = bench::Median(ours), ref = bench::Median(reference);
    std::printf("datctrl_step %.2f ms %.2f ms %.2f\n", our, ref, our / ref);
    return 0;
}
