/*
 * Runs programs for tests on Linux, either to completion or as an object that reads their output
 * with time limits. Both ways start through spawn; the object then polls a pipe for output lines
 * and a pidfd for the program's end. Once wait has reaped the program, its status is stored, and
 * later waits, signals and the destructor rely on that instead of the pid.
 */
#include "ChildProcess.hpp"

#include <cerrno>
#include <fcntl.h>
#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// The pointers refer into the strings, which must outlive them unchanged; exec needs the closing
// null.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> p;
    for (auto& s : strings) p.push_back(s.data());
    p.push_back(nullptr);
    return p;
}

std::vector<std::string> environment(const std::vector<std::string>& extra) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

// A negative descriptor leaves that stream shared with the test. The duplicated descriptors lose
// close-on-exec, so the child keeps them while the originals vanish.
pid_t spawn(std::vector<std::string> argv, const std::vector<std::string>& extraEnv, int outFd, int errFd = -1) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (outFd >= 0) posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
    if (errFd >= 0) posix_spawn_file_actions_adddup2(&actions, errFd, STDERR_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t all;
    sigfillset(&all);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    auto env = environment(extraEnv);
    auto args = pointers(argv);
    auto envp = pointers(env);
    pid_t pid = -1;
    int rc = posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) throw std::runtime_error("cannot start " + argv[0]);
    return pid;
}

} // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv,
                           Errors errors) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    // A memory file takes output without anyone reading it, so the program cannot stall as it
    // would on a full pipe.
    if (errors == Errors::kept) err = memfd_create("stderr", MFD_CLOEXEC);
    try {
        pid = spawn(argv, extraEnv, fds[1], err);
    } catch (...) {
        // The destructor does not run when a constructor throws.
        close(fds[0]);
        close(fds[1]);
        if (err >= 0) close(err);
        throw;
    }
    // While this write end stayed open, the reader would never see the end of the output.
    close(fds[1]);
    out = fds[0];
    pidfd = int(syscall(SYS_pidfd_open, pid, 0));
}

ChildProcess::~ChildProcess() {
    if (!status && pid > 0) {
        kill(pid, SIGTERM);
        if (!wait(std::chrono::seconds(5))) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    if (out >= 0) close(out);
    if (err >= 0) close(err);
    if (pidfd >= 0) close(pidfd);
}

void ChildProcess::signal(int number) {
    // After reaping, the pid may belong to another process, so a stored status blocks the signal.
    if (!status && pid > 0) kill(pid, number);
}

std::string ChildProcess::errorOutput() const {
    std::string text;
    char chunk[4096];
    ssize_t n;
    // The child writes through the same file offset, so pread with its own position avoids moving
    // it.
    for (off_t at = 0; err >= 0 && (n = pread(err, chunk, sizeof chunk, at)) > 0; at += n) text.append(chunk, std::size_t(n));
    return text;
}

std::optional<std::string> ChildProcess::readLine(Clock::time_point deadline) {
    for (;;) {
        if (auto end = buffer.find('\n'); end != std::string::npos) {
            std::string line = buffer.substr(0, end);
            buffer.erase(0, end + 1);
            return line;
        }
        // Recomputed every round, so interruptions and partial lines cannot stretch the deadline.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return std::nullopt;
        pollfd p{out, POLLIN, 0};
        int ready = poll(&p, 1, int(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return std::nullopt;
        char chunk[4096];
        ssize_t n = read(out, chunk, sizeof chunk);
        if (n <= 0) return std::nullopt;
        buffer.append(chunk, std::size_t(n));
    }
}

std::optional<std::string> ChildProcess::waitForLine(const std::string& prefix, std::chrono::seconds limit) {
    // One deadline covers all lines read; those that do not match are dropped.
    auto deadline = Clock::now() + limit;
    while (auto line = readLine(deadline))
        if (line->rfind(prefix, 0) == 0) return line;
    return std::nullopt;
}

std::optional<int> ChildProcess::wait(std::chrono::seconds limit) {
    if (status) return status;
    pollfd p{pidfd, POLLIN, 0};
    int ready;
    while ((ready = poll(&p, 1, int(std::chrono::milliseconds(limit).count()))) < 0 && errno == EINTR) {
    }
    if (ready <= 0) return std::nullopt;
    int raw = 0;
    if (waitpid(pid, &raw, 0) != pid) return std::nullopt;
    // Death by signal follows the shell's convention: SIGTERM, 15, gives 143.
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    return status;
}

bool runTool(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv) {
    pid_t pid = spawn(argv, extraEnv, -1);
    int raw = 0;
    while (waitpid(pid, &raw, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(raw) && WEXITSTATUS(raw) == 0;
}

bool haveProgram(const std::string& program) {
    // The lookup command is built into the shell, hence sh; its exit status gives the answer.
    return runTool({"sh", "-c", "command -v " + program + " >/dev/null"});
}
