#pragma once
// GCC 12 at -O3 inlines std::string's assign and insert(0, ...) (behind `s = "x"` and
// `"x" + temporary`) and then reports a -Wrestrict overlap of billions of bytes that
// cannot happen (GCC bugs 105329 and 105651, mended in GCC 13). The statement that meets
// it is wrapped in this macro, which silences that warning for that statement only.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#define VEXO_GCC12_RESTRICT_FALSE_ALARM(...)                                              \
    _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wrestrict\"") __VA_ARGS__ \
        _Pragma("GCC diagnostic pop")
#else
#define VEXO_GCC12_RESTRICT_FALSE_ALARM(...) __VA_ARGS__
#endif
