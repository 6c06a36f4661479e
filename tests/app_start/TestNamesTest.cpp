#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

// The names CTest gives the suite's tests, one per line, as `ctest -N` lists them.
std::string listedTests() {
    std::string text;
    const std::unique_ptr<FILE, int (*)(FILE*)> pipe(
        ::popen("cd '" VEXO_BUILD_DIR "' && '" VEXO_CTEST "' -N 2>&1", "r"), ::pclose);
    if (!pipe) return text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) text.append(buffer, n);
    return text;
}

// A parameterised case is named by its generator or its index, never by its printed value: a
// struct prints as its raw bytes, padding and pointers included, so the name changed between runs.
TEST(TestNames, NoCaseIsNamedByItsPrintedParameter) {
    const std::string list = listedTests();
    ASSERT_NE(list.find("Total Tests:"), std::string::npos) << list;
    std::size_t start = 0;
    for (std::size_t end; (end = list.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = list.substr(start, end - start);
        if (line.find("Test #") == std::string::npos) continue;
        EXPECT_EQ(line.find("GetParam()"), std::string::npos) << line;
        EXPECT_EQ(line.find("-byte object"), std::string::npos) << line;
    }
}

}  // namespace
