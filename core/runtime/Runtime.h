#pragma once
// One runtime: its state, its platform, its dispatcher and the screen it runs on.

#include <QString>

#include "core/platform/Platform.h"
#include "core/runtime/Dispatcher.h"
#include "core/runtime/RuntimeState.h"
#include "core/runtime/ScreenAccess.h"

namespace kov {

class Runtime {
public:
    explicit Runtime(Platform& platform);
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Platform& platform() const { return platform_; }
    RuntimeState& state() { return state_; }
    const RuntimeState& state() const { return state_; }
    Dispatcher& dispatcher() { return dispatcher_; }
    ScreenAccess& screen() const { return *screen_; }
    void SetScreen(ScreenAccess* screen);

    // The program folder: KOV_HOME when set, else the running executable's folder.
    const QString& ProgramFolder() const { return state_.programFolder; }
    void SetProgramFolder(const QString& folder);
    // The folder of the suite's own programs (always beside the running executable).
    const QString& ExecutableFolder() const { return executableFolder_; }
    void SetExecutableFolder(const QString& folder) { executableFolder_ = folder; }

    // Replaces bracketed variables and memory names.
    QString Substitute(const QString& text) const;
    // Cuts a command list at "|" and runs every non-empty item. More than 99 items: nothing runs.
    void RunCommandList(const QString& list);
    // Starts one item: command, command-interpreter line, program, process file or document.
    void RunItem(const QString& item);
    // Recognises one command and runs its handler.
    void RunCommand(const QString& command);
    // The SQL runner of core/data, installed by the program (InstallSqlRunner): the runtime needs it
    // only for process bodies kept in a data set and for the work files left at the end, and so
    // includes no data/ header.
    struct SqlRunner {
        void (*run)(Runtime& runtime, const QString& dataSet) = nullptr;
        void (*deleteWorkFiles)(Runtime& runtime) = nullptr;
    };
    void SetSqlRunner(const SqlRunner& runner) { sqlRunner_ = runner; }
    // Runs state().sqlText against dataSet; without a runner nothing runs.
    void RunSql(const QString& dataSet);
    // Removes the runner's work files when the delete-work-files flag is on.
    void DeleteWorkFiles();
    // [currobj], [currindex] and the object-information caption.
    void SetCurrentObject(const QString& kind, int index);

    // Nesting of command lists inside command lists (cmd=, foreach=, ifmemx=...). A list that runs
    // itself without end stops here instead of overflowing the stack.
    static constexpr int kMaxNesting = 200;

private:
    Platform& platform_;
    RuntimeState state_;
    Dispatcher dispatcher_;
    ScreenAccess defaultScreen_;
    ScreenAccess* screen_;
    QString executableFolder_;
    SqlRunner sqlRunner_;
    int nesting_ = 0;
    bool unwinding_ = false;  // the nesting limit was hit: every open list stops
    friend class NestingGuard;
};

}  // namespace kov
