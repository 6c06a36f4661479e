#pragma once

// What a run of the game binary on a player's files may take: no menu, list or song passes
// 640 MB of resident memory whatever the files hold. Under the sanitizers their own memory
// hides the game's, and every run takes many times its processor time.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitizedRun = true;
inline constexpr long kPlayerFilesPeakKB = 0;
#else
inline constexpr bool kSanitizedRun = false;
inline constexpr long kPlayerFilesPeakKB = 640 * 1024;
#endif
