/*
 * Runs zenity as a child process and reads the chosen path from its standard output through a
 * pipe. The read goes on until the child closes its end, and only then is the exit code collected
 * to tell a choice from a cancel.
 */
#include "sourceQRV/editor/NativeSaveDialog.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

extern char** environ;

namespace game {

NativeSaveAnswer askNativeSavePath(const std::filesystem::path& suggested) {
    NativeSaveAnswer answer;
    int out[2];
    if (pipe(out) != 0) return answer;
    // argv points into this string, so it has to stay alive and unchanged until the spawn call
    // returns.
    std::string filename = "--filename=" + suggested.string();
    std::vector<char*> argv = {const_cast<char*>("zenity"), const_cast<char*>("--file-selection"),
                               const_cast<char*>("--save"), const_cast<char*>("--confirm-overwrite"),
                               filename.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, "zenity", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end has to go, or the read loop would never see the end of
    // the output.
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return answer;
    }
    std::string text;
    char buffer[512];
    for (;;) {
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n > 0) text.append(buffer, static_cast<std::size_t>(n));
        else if (n == 0 || errno != EINTR) break;
    }
    close(out[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // Exit 127: the program was not found after all.
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (code == 127) return answer;
    // Any other exit counts as an answer, so a non-zero code or a death by signal reads as a
    // cancel.
    answer.ran = true;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (code == 0 && !text.empty()) answer.file = std::filesystem::path(text);
    return answer;
}

}  // namespace game
