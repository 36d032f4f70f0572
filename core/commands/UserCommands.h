#pragma once
// The user variables [user], [userpw] and [password], and the password box's passclr=.

namespace kov {

class Dispatcher;

void RegisterUserCommands(Dispatcher& dispatcher);

}  // namespace kov
