// The GL driver's allocations kept to process exit are suppressed as in the platform GL tests.
#include "tests/platform_gl/LeakSuppressions.cpp"
