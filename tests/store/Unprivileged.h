#pragma once
// Permission bits do not stop root, and tests often run as root. RunUnprivileged runs `body` in a
// child process that they do stop (root drops to the nobody user), so a directory made read-only
// really cannot be written. The child's exit code is body's result; -1 when it died.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

constexpr uid_t kNobody = 65534;

// With dropRoot false the child keeps its rights (for work that needs them, in a process of its own).
inline int RunInChild(const std::function<int()>& body, bool dropRoot) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        if (dropRoot && geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(99);
        _exit(body());
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline int RunUnprivileged(const std::function<int()>& body) {
    return RunInChild(body, true);
}

// Lets the unprivileged child into `dir` (a TempDir is 0700) but not write there.
inline void MakeReadOnlyForOthers(const std::string& dir) {
    chmod(dir.c_str(), 0555);
}
