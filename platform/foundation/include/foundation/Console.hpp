#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The console: one whole line on standard output per call, flushed, from any thread.
//
//   foundation::console("Successfully opened connection to database.");
namespace foundation {

void console(std::string_view line);

// Collects every console line written while it lives (lines still go to standard output).
// Tests use it to read what the app printed.
class ConsoleCapture {
public:
    ConsoleCapture();
    ~ConsoleCapture();
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    std::vector<std::string> lines() const; // thread-safe snapshot
    void clear();

private:
    struct State;
    State* state;
};

} // namespace foundation
