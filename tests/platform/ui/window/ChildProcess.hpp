#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// A program started by a test, with its standard output readable line by line, and stopped (and
// reaped) when the object goes.
class ChildProcess {
public:
    // Where the program's standard error goes: to the test's, or kept for `errorOutput()`.
    enum class Errors { shown, kept };

    // Starts `argv` (looked up in PATH) with `extraEnv` ("NAME=value") added to this process's
    // environment, and every signal's default action (a test runner may ignore SIGINT).
    explicit ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv = {},
                          Errors errors = Errors::shown);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The next line of standard output, or nothing when the program ends or the deadline passes.
    std::optional<std::string> readLine(std::chrono::steady_clock::time_point deadline);
    // Reads lines until one starts with `prefix`; returns it, or nothing at the deadline or the end.
    std::optional<std::string> waitForLine(const std::string& prefix, std::chrono::seconds limit);
    // Waits for the program to end by itself; its exit status, or nothing at the deadline.
    std::optional<int> wait(std::chrono::seconds limit);
    void signal(int number);
    // What the program wrote on standard error so far, when it is kept.
    std::string errorOutput() const;

private:
    pid_t pid = -1;
    int pidfd = -1; // readable once the program has ended
    int out = -1;
    int err = -1; // a memory file the program's standard error goes to
    std::string buffer;
    std::optional<int> status;
};

// Runs a program to its end; true when it exits with status 0.
bool runTool(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv = {});
// Whether `program` can be found in PATH.
bool haveProgram(const std::string& program);
