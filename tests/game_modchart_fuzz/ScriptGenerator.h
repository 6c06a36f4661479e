#pragma once
#include <cstdint>
#include <string>

namespace game::test {

// A random song script for `seed` (the same script for the same seed): every hook the song
// screen calls, with statements drawn from what a script can reach. The host's callbacks
// and globals, and the standard library, are found by the script itself in `_G` (sorted by
// name), so each new callback or library function is reached without a list to keep.
// What the statements do: calls with extreme numbers, huge or odd texts, tables that hold
// themselves or many values, and too many arguments; writes of the host's globals;
// metatables on globals, strings and arguments; coroutines in coroutines; recursion through
// every C entry (pattern callbacks, sort comparators, load readers, protected calls,
// metamethods, coroutines); errors of any value; tween callbacks into the script; texts
// of up to tens of MB as names, paths of many parts, errors and prints, with line breaks and
// terminal escapes in them; chunks compiled at run time (long, or one long expression); and sources
// padded to near the 4 MiB a script file may hold.
std::string generateScript(std::uint64_t seed);

}  // namespace game::test
