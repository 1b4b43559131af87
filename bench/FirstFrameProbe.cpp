// First frame and peak memory of programs that open one window, seen from outside the process.
//   first_frame_probe [--rounds N] [--strip ROWS] NAME=COMMAND NAME=COMMAND ...
// Every round starts each program once, the order rotating by one program a round so that none is
// always first after the others. A run's time is from just before fork to the first damage report
// after which the top ROWS rows of one of the program's windows hold anything but the black of an
// undrawn window (start the server with -br); its peak memory is VmHWM read at that moment. The
// program is then killed; the CPU time its main thread had run by then is reported beside. The first
// program is the reference that the others are compared with.
// Run it under `Xvfb -noreset -br` with DISPLAY set; window-startup.sh does that.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto runTimeout = std::chrono::seconds(20);

struct Program {
    std::string name;
    std::vector<std::string> argv;
    std::vector<double> milliseconds;
    std::vector<long> peakKiB;
    std::vector<double> cpuMilliseconds;
};

struct Run {
    double milliseconds;
    long peakKiB;
    double cpuMilliseconds;
};

struct Tracked {
    Damage damage = 0;
    int width = 0;
    int height = 0;
    bool mapped = false;
};

// Windows vanish under our feet when a program is killed or closes one of its own.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

long peakResidentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// Time the program's main thread has run on a CPU: less at the mercy of other load than the wall
// clock, though it misses what the X server does for the program.
double mainThreadCpuMilliseconds(pid_t pid) {
    std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
    double ns = -1;
    schedstat >> ns;
    return ns / 1e6;
}

class Probe {
public:
    Probe(Display* d, int rows) : display(d), stripRows(rows), root(DefaultRootWindow(d)) {
        int error = 0;
        if (!XDamageQueryExtension(display, &damageEvent, &error)) {
            std::fprintf(stderr, "first_frame_probe: the X server has no DAMAGE extension\n");
            std::exit(2);
        }
        XSelectInput(display, root, SubstructureNotifyMask);
        XSync(display, False);
    }

    std::optional<Run> measure(const Program& program) {
        drain();
        auto start = Clock::now();
        pid_t pid = fork();
        if (pid < 0) return std::nullopt;
        if (pid == 0) exec(program);
        std::optional<Run> run;
        while (!run) {
            auto left = runTimeout - (Clock::now() - start);
            if (left <= Clock::duration::zero() || !waitForEvents(left) || exited(pid)) break;
            run = handlePending(start, pid);
        }
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        forgetWindows();
        return run;
    }

private:
    Display* display;
    int stripRows;
    Window root;
    int damageEvent = 0;
    std::map<Window, Tracked> windows;

    [[noreturn]] static void exec(const Program& program) {
        int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        std::vector<char*> argv;
        for (const auto& a : program.argv) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }

    static bool exited(pid_t pid) { return waitpid(pid, nullptr, WNOHANG) == pid; }

    bool waitForEvents(Clock::duration left) {
        if (XPending(display)) return true;
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        int ms = int(std::chrono::duration_cast<std::chrono::milliseconds>(left).count()) + 1;
        int ready = poll(&fd, 1, std::min(ms, 100)); // wakes now and then to notice a child that died
        return ready >= 0 || errno == EINTR;
    }

    std::optional<Run> handlePending(Clock::time_point start, pid_t pid) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            auto seen = Clock::now();
            std::optional<Window> changed = apply(event);
            if (changed && stripHasContent(*changed)) {
                double ms = std::chrono::duration<double, std::milli>(seen - start).count();
                return Run{ms, peakResidentKiB(pid), mainThreadCpuMilliseconds(pid)};
            }
        }
        return std::nullopt;
    }

    // Keeps the table of top-level windows; returns a window whose pixels may have changed.
    std::optional<Window> apply(const XEvent& event) {
        switch (event.type) {
        case CreateNotify: {
            const auto& e = event.xcreatewindow;
            if (e.parent != root) return std::nullopt;
            Tracked& t = windows[e.window];
            t.width = e.width;
            t.height = e.height;
            t.damage = XDamageCreate(display, e.window, XDamageReportNonEmpty);
            return std::nullopt;
        }
        case ConfigureNotify: {
            auto found = windows.find(event.xconfigure.window);
            if (found == windows.end()) return std::nullopt;
            found->second.width = event.xconfigure.width;
            found->second.height = event.xconfigure.height;
            return std::nullopt;
        }
        case MapNotify: {
            auto found = windows.find(event.xmap.window);
            if (found == windows.end()) return std::nullopt;
            found->second.mapped = true;
            return found->first; // it may have drawn before its damage was watched
        }
        case UnmapNotify: {
            auto found = windows.find(event.xunmap.window);
            if (found != windows.end()) found->second.mapped = false;
            return std::nullopt;
        }
        case DestroyNotify: windows.erase(event.xdestroywindow.window); return std::nullopt;
        default: break;
        }
        if (event.type == damageEvent + XDamageNotify) {
            const auto& e = reinterpret_cast<const XDamageNotifyEvent&>(event);
            XDamageSubtract(display, e.damage, None, None);
            return e.drawable;
        }
        return std::nullopt;
    }

    bool stripHasContent(Window window) {
        auto found = windows.find(window);
        if (found == windows.end() || !found->second.mapped) return false;
        const Tracked& t = found->second;
        int rows = std::min(stripRows, t.height);
        if (t.width <= 0 || rows <= 0) return false;
        XImage* image = XGetImage(display, window, 0, 0, unsigned(t.width), unsigned(rows), AllPlanes, ZPixmap);
        if (!image) return false;
        bool content = false;
        for (int y = 0; y < rows && !content; ++y)
            for (int x = 0; x < t.width && !content; ++x) content = (XGetPixel(image, x, y) & 0xffffff) != 0;
        XDestroyImage(image);
        return content;
    }

    void forgetWindows() {
        for (auto& [window, t] : windows)
            if (t.damage) XDamageDestroy(display, t.damage);
        windows.clear();
        XSync(display, False);
        drain();
    }

    void drain() {
        XSync(display, False);
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
        }
    }
};

template <typename T> T median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    std::size_t n = values.size();
    return n % 2 ? values[n / 2] : T((values[n / 2 - 1] + values[n / 2]) / 2);
}

Program parseProgram(const std::string& spec) {
    auto equals = spec.find('=');
    if (equals == std::string::npos || equals == 0) {
        std::fprintf(stderr, "first_frame_probe: expected NAME=COMMAND, got '%s'\n", spec.c_str());
        std::exit(2);
    }
    Program program{spec.substr(0, equals), {}, {}, {}, {}};
    std::istringstream words(spec.substr(equals + 1));
    for (std::string word; words >> word;) program.argv.push_back(word);
    if (program.argv.empty()) {
        std::fprintf(stderr, "first_frame_probe: no command for '%s'\n", program.name.c_str());
        std::exit(2);
    }
    return program;
}

} // namespace

int main(int argc, char** argv) {
    int rounds = 15, stripRows = 40;
    std::vector<Program> programs;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--rounds" && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--strip" && i + 1 < argc)
            stripRows = std::max(1, std::atoi(argv[++i]));
        else
            programs.push_back(parseProgram(arg));
    }
    if (programs.empty()) {
        std::fprintf(stderr, "usage: first_frame_probe [--rounds N] [--strip ROWS] NAME=COMMAND ...\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "first_frame_probe: cannot open the display\n");
        return 2;
    }
    XSetErrorHandler(ignoreErrors);
    Probe probe(display, stripRows);

    for (auto& program : programs) probe.measure(program); // warms the file and font caches
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t k = 0; k < programs.size(); ++k) {
            Program& program = programs[(std::size_t(round) + k) % programs.size()];
            auto run = probe.measure(program);
            if (!run) {
                std::fprintf(stderr, "first_frame_probe: %s showed no frame in round %d\n", program.name.c_str(), round);
                return 1;
            }
            program.milliseconds.push_back(run->milliseconds);
            program.peakKiB.push_back(run->peakKiB);
            program.cpuMilliseconds.push_back(run->cpuMilliseconds);
            std::printf("round %d %s %.2f ms %ld KiB cpu %.2f ms\n", round, program.name.c_str(), run->milliseconds,
                        run->peakKiB, run->cpuMilliseconds);
        }
    }

    const Program& reference = programs.front();
    double referenceMs = median(reference.milliseconds);
    double referenceMiB = double(median(reference.peakKiB)) / 1024;
    double referenceCpu = median(reference.cpuMilliseconds);
    std::printf("\nmedians of %d rounds\n%-10s %12s %7s %14s %7s %13s %7s\n", rounds, "program", "first frame", "ratio",
                "peak (VmHWM)", "ratio", "main thread", "ratio");
    for (const auto& program : programs) {
        double ms = median(program.milliseconds);
        double mib = double(median(program.peakKiB)) / 1024;
        double cpu = median(program.cpuMilliseconds);
        std::printf("%-10s %9.2f ms %6.2fx %10.1f MiB %6.2fx %10.2f ms %6.2fx\n", program.name.c_str(), ms,
                    ms / referenceMs, mib, mib / referenceMiB, cpu, cpu / referenceCpu);
    }
    XCloseDisplay(display);
    return 0;
}
