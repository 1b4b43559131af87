/*
 * Brings up the development service, an X display and the app in that order, then sends input
 * through xdotool and follows the app by the reports on its output. Each stage leaves what the
 * next one needs: `ca`, then `port`, then the display's environment, then `window`. The first
 * failure is written to `failure` and ends the start, so later parts may be null, and input and
 * waiting need an empty problem(). `last` carries the newest report from one wait to the next.
 */
#include "E2eSession.hpp"

#include <cstdlib>
#include <curl/curl.h>
#include <iostream>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

std::filesystem::path makeTemporaryDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "nimbora-e2e-XXXXXX").string();
    // mkdtemp writes the unique name over the X's in place, so it needs a writable buffer, and
    // `pattern` is the finished path afterwards.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary directory");
    return pattern;
}

// The value after `prefix` in `line`, or empty.
std::string after(const std::optional<std::string>& line, const std::string& prefix) {
    // rfind from position 0 can match only at the start. No line, another prefix and nothing after
    // the prefix all give an empty string, which callers treat as missing.
    if (!line || line->rfind(prefix, 0) != 0)
        return {};
    return line->substr(prefix.size());
}

std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* body) {
    // curl may deliver a reply in several pieces, so each is appended; returning another count
    // than the one received would make curl abort the transfer.
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

} // namespace

std::string E2eSession::unavailable() {
    for (const char* tool : {"Xvfb", "xdotool", "import", "openssl"})
        if (!haveProgram(tool))
            return std::string(tool) + " is not installed";
    return {};
}

E2eSession::E2eSession(Options options) : dir(makeTemporaryDirectory()) {
    startService();
    if (!failure.empty())
        return;
    display = VirtualDisplay::start();
    if (!display) {
        failure = "no X server could be started";
        return;
    }
    startApp(options);
}

E2eSession::~E2eSession() {
    // The app goes first because it uses the display and the service. All three go before
    // remove_all, as the directory holds the service's database and the app's data; the members'
    // own destruction would come only after it.
    app.reset();
    display.reset();
    service.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

void E2eSession::startService() {
    ChildProcess certificate({MAKE_DEV_CERT, (dir / "devcert").string()});
    std::string cert, key;
    while (auto line = certificate.readLine(Clock::now() + 60s)) {
        if (auto v = after(line, "ca "); !v.empty())
            ca = v;
        if (auto v = after(line, "cert "); !v.empty())
            cert = v;
        if (auto v = after(line, "key "); !v.empty())
            key = v;
    }
    if (certificate.wait(60s) != 0 || ca.empty() || cert.empty() || key.empty()) {
        failure = "make-dev-cert failed";
        return;
    }
    service = std::make_unique<ChildProcess>(std::vector<std::string>{
        DEVSERVICE, "--port", "0", "--db", (dir / "service.sqlite").string(), "--cert", cert, "--key", key});
    // An address line ending in :43817 gives port 43817. A missing line gives an empty string,
    // which atoi turns into 0 and the check below into a failure.
    std::string address = after(service->waitForLine("nimbora_devservice listening on ", 60s),
                                "nimbora_devservice listening on https://127.0.0.1:");
    port = std::atoi(address.c_str());
    outboxDir =
        after(service->waitForLine("password reset mails go to ", 10s), "password reset mails go to ");
    if (port <= 0)
        failure = "the development service did not start";
}

void E2eSession::startApp(const Options& options) {
    std::string host = "127.0.0.1:" + std::to_string(port);
    std::filesystem::create_directories(dir / "documents");
    app = std::make_unique<ChildProcess>(
        std::vector<std::string>{E2E_APP},
        std::vector<std::string>{
            display->env(), "SDL_VIDEODRIVER=x11", "TZ=UTC", "XDG_DATA_HOME=" + (dir / "data").string(),
            "NIMBORA_DOCUMENTS_DIR=" + (dir / "documents").string(),
            "NIMBORA_DEVICE_LOCATION=" + options.position, "NIMBORA_DEVICE_LOCATION_AUTH=allow",
            "NIMBORA_E2E_SERVICE_HOST=" + host, "NIMBORA_E2E_HISTORY_BASE=https://" + host,
            "NIMBORA_E2E_HISTORY_APPID=0123456789abcdef0123456789abcdef", "NIMBORA_E2E_CA_FILE=" + ca});
    if (!waitFor([](const Report&) { return true; })) {
        failure = "the app's window did not draw";
        return;
    }
    ChildProcess search({"xdotool", "search", "--sync", "--onlyvisible", "--name", "^Nimbora$"},
                        {display->env()});
    window = search.readLine(Clock::now() + 30s).value_or("");
    search.wait(30s);
    // type() and key() name no window, so xdotool sends their keys to the one with focus.
    if (window.empty() || !xdotool({"windowfocus", "--sync", window}))
        failure = "the app's window cannot be found";
}

std::optional<Report> E2eSession::waitFor(const std::function<bool(const Report&)>& ready,
                                          std::chrono::seconds limit) {
    // The app sends no report when nothing changed, so the wanted state may already be in `last`.
    // After input, `ready` should therefore ask for something the earlier report did not show, or
    // the old one is returned at once.
    if (last.number > 0 && ready(last))
        return last;
    // One deadline covers all lines, so a steady flow of reports cannot stretch the wait.
    auto deadline = Clock::now() + limit;
    while (auto line = app->readLine(deadline)) {
        if (line->rfind("e2e: ", 0) != 0)
            std::cerr << "app: " << *line << "\n"; // the app's console, for failures
        if (auto report = reader.take(*line)) {
            last = std::move(*report);
            if (ready(last))
                return last;
        }
    }
    return std::nullopt;
}

bool E2eSession::xdotool(std::vector<std::string> args) {
    args.insert(args.begin(), "xdotool");
    return runTool(args, {display->env()});
}

bool E2eSession::click(double x, double y) {
    // --window makes the point relative to the window, as report frames are; fractions are cut
    // off, so 120.7 becomes 120.
    return xdotool(
        {"mousemove", "--window", window, std::to_string(int(x)), std::to_string(int(y)), "click", "1"});
}

bool E2eSession::type(const std::string& text) {
    return xdotool({"type", "--delay", "30", text});
}

bool E2eSession::key(const std::string& name, int times) {
    return xdotool({"key", "--delay", "30", "--repeat", std::to_string(times), name});
}

std::unique_ptr<E2eSession::Screenshot> E2eSession::screenshot(const std::string& name) {
    std::string path = (dir / (name + ".png")).string();
    if (!runTool({"import", "-window", window, "png:" + path}, {display->env()}))
        return nullptr;
    if (const char* keep = std::getenv("NIMBORA_E2E_SHOTS"); keep && *keep) {
        std::error_code ignored;
        std::filesystem::create_directories(keep, ignored);
        std::filesystem::copy_file(path, std::filesystem::path(keep) / (name + ".png"),
                                   std::filesystem::copy_options::overwrite_existing, ignored);
    }
    return std::make_unique<Screenshot>(path);
}

std::optional<std::string> E2eSession::serviceGet(const std::string& pathAndQuery) const {
    CURL* curl = curl_easy_init();
    if (!curl)
        return std::nullopt;
    std::string url = "https://127.0.0.1:" + std::to_string(port) + pathAndQuery;
    std::string body;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_CAINFO, ca.c_str());
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    CURLcode result = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    // An HTTP error status still gives CURLE_OK, as CURLOPT_FAILONERROR is not set, so its body is
    // returned like that of other replies.
    if (result != CURLE_OK)
        return std::nullopt;
    return body;
}
