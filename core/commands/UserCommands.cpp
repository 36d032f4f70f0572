/*
 * Registers four commands that change the login variables. user= and userpw= store their argument
 * lowered and trimmed, password= stores it trimmed with its case kept, and passclr= empties both
 * the password box and [password]. Each change ends by handing both password variables to the
 * trace as its secrets.
 */
#include "core/commands/UserCommands.h"

#include "core/commands/CommandArguments.h"
#include "core/runtime/Dispatcher.h"
#include "core/runtime/Runtime.h"
#include "core/runtime/Trace.h"

namespace kov {

namespace {

using namespace commands;

// The password variables never reach the trace.
void KeepSecretsOutOfTrace(const RuntimeState& state) {
    // Runs after every change, so the trace hides the current values of both variables, not
    // earlier ones.
    Trace::SetSecrets({state.Var(Variable::Password), state.Var(Variable::UserPw)});
}

void SetVariable(Runtime& runtime, Variable variable, const QString& value) {
    // An argument that is blank after trimming leaves the variable unchanged; only passclr= can
    // empty [password].
    if (value.isEmpty()) return;
    runtime.state().Var(variable) = value;
    KeepSecretsOutOfTrace(runtime.state());
}

void ClearPassword(Runtime& runtime, const Command&) {
    runtime.screen().SetPasswordBoxText(QString());
    runtime.state().Var(Variable::Password).clear();
    KeepSecretsOutOfTrace(runtime.state());
}

void SetUser(Runtime& runtime, const Command& command) {
    // Lowered before trimming, so "user= Ann " stores "ann".
    SetVariable(runtime, Variable::User, TrimBlanks(command.argument.toLower()));
}

void SetUserPassword(Runtime& runtime, const Command& command) {
    SetVariable(runtime, Variable::UserPw, TrimBlanks(command.argument.toLower()));
}

void SetPassword(Runtime& runtime, const Command& command) {
    SetVariable(runtime, Variable::Password, TrimBlanks(command.argument));
}

constexpr CommandEntry kUserCommands[] = {
    {"user=", SetUser},
    {"userpw=", SetUserPassword},
    {"password=", SetPassword},
    {"passclr=", ClearPassword},
};

}  // namespace

void RegisterUserCommands(Dispatcher& dispatcher) {
    dispatcher.RegisterCommands(kUserCommands);
}

}  // namespace kov
