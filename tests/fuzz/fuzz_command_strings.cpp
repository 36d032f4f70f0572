// Fuzz target: any text as a command string. Lines before the last one fill mem0, mem1, ...; the last
// line goes through substitution, both list splitters and the dispatcher's recognition, and then runs
// as a command list.
//
// Nothing reaches the system: only the list-level commands (ifmemx=, foreach=, getlist=,
// replacestr=) are registered, so every other command word is a placeholder that does nothing; the
// scripted platform records programs, documents and dialogs instead of starting or showing them;
// a command-interpreter line writes its one-line file into the private temporary folder, and since
// the scripted start fails the file is removed again at once. The program folder is that temporary
// folder too, so relative names read nothing else.
#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

#include "core/commands/ListCommands.h"
#include "core/runtime/Dispatcher.h"
#include "core/runtime/Runtime.h"
#include "core/text/CommandText.h"
#include "tests/support/ScriptedPlatform.h"

using namespace kov;

namespace {

constexpr qsizetype kLargestText = qsizetype(1) << 16;

void Require(bool condition) {
    if (!condition) std::abort();
}

// Names with a NUL reach the file functions, which warn on every one of them.
void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

const QString& Folder() {
    static QTemporaryDir* folder = new QTemporaryDir;  // lives as long as the fuzzer
    static const QString path = folder->path();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QtMessageHandler previous = qInstallMessageHandler(Quiet);
    (void)previous;
    // Running items makes the program folder current; libFuzzer's relative paths must keep working.
    const QString current = QDir::currentPath();
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    QStringList lines = input.split(QLatin1Char('\n'));
    const QString text = lines.takeLast();

    test::ScriptedPlatform platform;
    platform.startSucceeds = false;
    Runtime runtime(platform);
    runtime.SetProgramFolder(Folder());
    runtime.state().Var(Variable::Temp) = Folder();
    for (qsizetype i = 0; i < lines.size() && i < kMemoryCount; ++i) runtime.state().Mem(int(i)) = lines[i];
    RegisterListCommands(runtime.dispatcher());
    runtime.dispatcher().SetObjectCreator([](Runtime&, const Command&) {});

    const QString substituted = runtime.Substitute(text);
    // A memory holding its own name grows the text up to substitution's cap (16M characters); the
    // splitters then make millions of items, hundreds of MB under the sanitizers. Known and bounded;
    // the runs spend their time on texts of a size that commands really have.
    if (substituted.size() > kLargestText) return 0;

    QStringList list;
    const int pieces = SplitList(substituted, list, QStringLiteral(";|,"));
    Require(pieces >= 0 && list.size() <= kListCapacity + 1);
    QStringList quoted;
    (void)SplitQuoted(substituted, QLatin1Char(';'), quoted);
    Require(quoted.size() >= kListCapacity + 1);

    const Recognition recognition = Dispatcher::Recognise(substituted);
    if (recognition.rule == Rule::Family) Require(recognition.family != Family::Count_);
    if (recognition.rule == Rule::Exact || recognition.rule == Rule::ObjectCreation)
        Require(recognition.command.word.endsWith(QLatin1Char('=')));

    runtime.RunCommandList(text);
    // Shell lines leave no file behind.
    Require(QDir(Folder()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    QDir::setCurrent(current);
    return 0;
}
