/*
 * Writes console lines to standard output and copies each into every live capture. One mutex
 * guards the output, the list of captures and their collected lines, so a capture sees lines in
 * the order they were printed. A capture registers a pointer to its own lines when built and
 * withdraws it when destroyed.
 */
#include "foundation/Console.hpp"

#include <cstdio>
#include <mutex>

namespace foundation {

struct ConsoleCapture::State {
    std::vector<std::string> lines;
};

namespace {

struct ConsoleState {
    std::mutex mutex;
    std::vector<std::vector<std::string>*> captures; // each live capture's lines
};

// Never destroyed: other threads may still print while statics are torn down at exit.
ConsoleState& consoleState() {
    static ConsoleState* const instance = new ConsoleState;
    return *instance;
}

} // namespace

void console(std::string_view line) {
    ConsoleState& s = consoleState();
    std::lock_guard lock(s.mutex);
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    for (std::vector<std::string>* captured : s.captures) {
        captured->emplace_back(line);
    }
}

ConsoleCapture::ConsoleCapture() : state(new State) {
    ConsoleState& s = consoleState();
    std::lock_guard lock(s.mutex);
    s.captures.push_back(&state->lines);
}

ConsoleCapture::~ConsoleCapture() {
    {
        ConsoleState& s = consoleState();
        std::lock_guard lock(s.mutex);
        // Must come before the delete and under the lock; otherwise a concurrent console call
        // could append to freed lines.
        std::erase(s.captures, &state->lines);
    }
    delete state;
}

std::vector<std::string> ConsoleCapture::lines() const {
    std::lock_guard lock(consoleState().mutex);
    return state->lines;
}

void ConsoleCapture::clear() {
    std::lock_guard lock(consoleState().mutex);
    state->lines.clear();
}

} // namespace foundation
