// Mesa's own allocations, as in the GL tests.
#include "tests/platform_gl/LeakSuppressions.cpp"
