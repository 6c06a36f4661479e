/*
 * Runs programs for tests as child processes and gathers their exit status, output and resource
 * use. runVexo picks the binary in the test's own game folder and hands it to runProgram, which
 * chains startProgram and finishProgram over a temporary output file. A test that must act on the
 * running program calls those two itself. The folder functions take the current test's name from
 * GoogleTest, so they need a running test.
 */
#include "VexoRun.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TempFolder.h"

extern char** environ;

namespace {

#if defined(__SANITIZE_ADDRESS__)
// The software GL driver's libraries. Loaded for the whole run, they are not unloaded
// before the leak check at exit, so the driver's allocations keep its name there.
std::string preloadedGlDriver() {
    std::string list;
    for (const char* library :
         {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "/usr/lib/x86_64-linux-gnu/libEGL_mesa.so.0"}) {
        // One missing library gives up the whole list, and childEnvironment then takes the slower
        // way with full allocation stacks.
        if (!std::filesystem::exists(library)) return {};
        list += (list.empty() ? "" : ":") + std::string(library);
    }
    return list;
}
#endif

// The inherited environment with the changes applied. Sanitizer builds of the binary get
// the GL driver's leaks suppressed: by the driver's name when its libraries can be kept
// loaded, else through full allocation stacks (several times slower) that reach SDL's
// frames. Full stacks on every malloc deadlock in llvmpipe's shader compiler (its JIT
// registers unwind tables while the unwinder holds its lock), so those builds draw with
// softpipe, which has no JIT.
std::vector<std::string> childEnvironment(std::map<std::string, std::string> changes) {
    std::map<std::string, std::string> vars;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        // Split at the first equals sign, so A=b=c gives the name A and the value b=c.
        const auto eq = entry.find('=');
        if (eq != std::string::npos) vars[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    vars["LSAN_OPTIONS"] =
        std::string("print_suppressions=0:suppressions=") + VEXO_SOURCE_DIR + "/tests/app/sdl-leaks.supp";
#if defined(__SANITIZE_ADDRESS__)
    vars["GALLIUM_DRIVER"] = "softpipe";
    std::string& asan = vars["ASAN_OPTIONS"];
    asan += asan.empty() ? "" : ":";
    if (const std::string driver = preloadedGlDriver(); driver.empty()) {
        asan += "fast_unwind_on_malloc=0";
    } else {
        asan += "verify_asan_link_order=0";  // the driver comes before the sanitizer's runtime
        vars["LD_PRELOAD"] = driver;
    }
#endif
    // The caller's changes come last so that they override the settings above; an empty value
    // makes the loop below drop the variable.
    for (auto& [name, value] : changes) vars[name] = value;
    std::vector<std::string> out;
    for (const auto& [name, value] : vars)
        if (!value.empty()) out.push_back(name + "=" + value);
    return out;
}

// The null-terminated array that posix_spawn takes for arguments and environment. The pointers
// lead into the strings' own buffers, so the vector must stay alive and unchanged until the spawn
// returns.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> p;
    for (auto& s : strings) p.push_back(s.data());
    p.push_back(nullptr);
    return p;
}

}  // namespace

std::filesystem::path testGameFolder() {
    namespace fs = std::filesystem;
    // Removed when the program ends (a program per test under CTest).
    struct Folders {
        std::vector<fs::path> made;
        ~Folders() {
            std::error_code ignored;
            for (const auto& folder : made) fs::remove_all(folder, ignored);
        }
    };
    static Folders folders;
    static std::map<std::string, fs::path> byTest;
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    if (auto it = byTest.find(test); it != byTest.end()) return it->second;
    const fs::path built = fs::path(VEXO_BINARY).parent_path();
    // With the binary at build/bin/vexo in process 1234, a test named Foo gets
    // build/test-games/1234-Foo. The process id keeps test programs running at once apart, and
    // hard links cannot cross file systems.
    const fs::path folder = built.parent_path() / "test-games" / (std::to_string(::getpid()) + "-" + test);
    fs::remove_all(folder);
    fs::create_directories(folder);
    // Noted before it is filled, so a folder left half made by a throwing link or copy is still
    // removed at exit.
    folders.made.push_back(folder);
    fs::create_hard_link(VEXO_BINARY, folder / fs::path(VEXO_BINARY).filename());
    for (const char* tree : {"assets", "manifest", "vx"})
        fs::copy(built / tree, folder / tree, fs::copy_options::recursive | fs::copy_options::create_hard_links);
    return byTest[test] = folder;
}

VexoRun runVexo(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
                int timeoutSeconds) {
    return runProgram((testGameFolder() / std::filesystem::path(VEXO_BINARY).filename()).string(), args, env,
                      timeoutSeconds);
}

VexoRun runProgram(const std::string& binary, const std::vector<std::string>& args,
                   const std::map<std::string, std::string>& env, int timeoutSeconds) {
    const vx::test::TempFolder folder("vexo-run");
    return finishProgram(startProgram(binary, args, folder.path() / "output.txt", env), timeoutSeconds);
}

StartedRun startProgram(const std::string& binary, const std::vector<std::string>& args,
                        const std::filesystem::path& output, const std::map<std::string, std::string>& env) {
    std::vector<std::string> argv{binary};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> envp = childEnvironment(env);
    auto argvP = pointers(argv);
    auto envP = pointers(envp);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard output must be opened before it is duplicated: standard error then shares its file
    // offset, and the two streams append to one file instead of overwriting each other.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argvP[0], &actions, nullptr, argvP.data(), envP.data());
    posix_spawn_file_actions_destroy(&actions);
    return {spawned == 0 ? pid : -1, output};
}

VexoRun finishProgram(const StartedRun& started, int timeoutSeconds) {
    VexoRun run;
    // A pid of -1 must not get further: wait4 would take any child and kill would signal every
    // process it may. Such a run keeps status -1.
    if (started.pid > 0) {
        const pid_t pid = started.pid;
        int wstatus = 0;
        pid_t done = 0;
        rusage usage{};
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
        // wait4 with WNOHANG gives 0 while the child runs and its pid once it is reaped. Without a
        // time limit the loop is skipped and the blocking wait below does the work.
        while (timeoutSeconds > 0 && (done = wait4(pid, &wstatus, WNOHANG, &usage)) == 0 &&
               std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (done != pid) {
            if (timeoutSeconds > 0 && done == 0) kill(pid, SIGKILL);  // out of time: status -1
            // A killed child is waited for too, which reaps it and fills in its usage; a signal
            // arriving here only restarts the wait.
            while (wait4(pid, &wstatus, 0, &usage) < 0 && errno == EINTR) {
            }
        }
        if (WIFEXITED(wstatus)) run.status = WEXITSTATUS(wstatus);
        if (WIFSIGNALED(wstatus)) run.signal = WTERMSIG(wstatus);
        run.peakKB = usage.ru_maxrss;
        run.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                         double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    }
    std::ostringstream text;
    text << std::ifstream(started.output).rdbuf();
    run.output = text.str();
    return run;
}

std::filesystem::path freshTestFolder(const std::string& prefix) {
    const auto dir =
        std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier process with the same id may have left; removing the folder
    // afterwards is up to the caller.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}
