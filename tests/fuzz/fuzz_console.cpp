// Debugger console commands, parsed and run by a fresh interpreter against the console tests'
// probe (fields, a child and a method). Parse and evaluation errors are the documented
// outcome; anything else escapes and is a finding.
#include <cstdint>
#include <memory>
#include <stdexcept>

#include "engine/debug/console/ConsoleUtil.h"
#include "tests/engine_debug/ConsoleProbe.h"
#include "tests/fuzz/FuzzSupport.h"

using platform::Dynamic;
using vx::debug::ConsoleUtil;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietTraces();
    consoleTest::registerProbe();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    ConsoleUtil::init();
    auto probe = std::make_shared<consoleTest::Probe>();
    probe->child = std::make_shared<consoleTest::Probe>();
    ConsoleUtil::registerObject("probe", Dynamic(probe));
    ConsoleUtil::registerObject("list", Dynamic::array());
    ConsoleUtil::registerFunction("twice", [](const platform::DynArray& a) {
        return Dynamic(a.empty() ? 0 : a[0].asInt() * 2);
    });
    try {
        Dynamic result = ConsoleUtil::runCommand(fuzz::text(data, size));
        (void)ConsoleUtil::getFields(result);
        ConsoleUtil::log(result);
    } catch (const std::runtime_error&) {
        // ConsoleParseError, InterpError, or "Mod by 0 Error.".
    }
    (void)ConsoleUtil::interp->getGlobals();
    ConsoleUtil::reset();
    return 0;
}
