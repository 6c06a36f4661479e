#pragma once

struct lua_State;

namespace game {

// Guards the library functions whose work inside one C call depends on their arguments, so
// that the work is bounded before it starts or timed while it runs:
// - table.insert and table.remove refuse positions outside 1..#t+1 ("position out of bounds");
// - string.rep and table.concat refuse results larger than the memory the script has left;
// - table.sort without an order function compares through one that enforces the budget;
// - print writes one script log line (ScriptLog, not shown on the notice) of at most about
//   1 KB: each value's text is read only up to what the line keeps.
// Call before guardLibraries.
void boundLibraryWork(lua_State* L);

}  // namespace game
