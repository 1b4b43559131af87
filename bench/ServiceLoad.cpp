// Load on a running development service: N clients, each one thread on one reused HTTPS connection,
// send GET requests back to back for a fixed time.
//
//   service_load --port 8443 --ca devcert/ca.pem [--clients 32] [--seconds 10]
//                [--path "/nimbora/v1/airquality.php?lat=51.5&lon=-0.12"]
//
// Prints requests per second, the latency percentiles over every request, the replies other than 200
// and the connections opened (one per client when the service keeps them open).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <curl/curl.h>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    int port = 0;
    std::string ca;
    int clients = 32;
    double seconds = 10;
    std::string path = "/nimbora/v1/airquality.php?lat=51.5&lon=-0.12";
};

// Reads the arguments as pairs of name and value; a repeated name keeps its last value. Bad input
// leaves by exception, including those std::stoi and std::stod throw for text that is not a
// number, and main() turns them all into exit code 2.
Options parse(int argc, char** argv) {
    Options options;
    // Stops when no full pair is left, so a last name without a value is not looked at here but
    // caught by the parity test below.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string name = argv[i], value = argv[i + 1];
        if (name == "--port")
            options.port = std::stoi(value);
        else if (name == "--ca")
            options.ca = value;
        else if (name == "--clients")
            options.clients = std::stoi(value);
        else if (name == "--seconds")
            options.seconds = std::stod(value);
        else if (name == "--path")
            options.path = value;
        else
            throw std::invalid_argument("unknown argument " + name);
    }
    // argc counts the program's name, so full pairs make it odd: --port 8443 --ca ca.pem gives 5,
    // and dropping the file name gives 4. Port and CA file have defaults that fail this test,
    // which makes them mandatory.
    if (argc % 2 == 0 || options.port <= 0 || options.ca.empty() || options.clients <= 0 || options.seconds <= 0)
        throw std::invalid_argument("usage: service_load --port PORT --ca FILE [--clients N] [--seconds S] [--path P]");
    return options;
}

// The counts of one client. Each thread fills its own and main() adds them up after the joins, so
// no lock is needed.
struct Tally {
    std::vector<double> milliseconds; // one per completed request
    long failed = 0;                  // transfers that did not complete
    long notOk = 0;                   // replies other than 200
    // Taken from completed requests only; a connection opened by a failed transfer is not in it.
    long connections = 0;
};

// libcurl takes any count other than the bytes it handed over as a write error, so the full size
// is returned although nothing is kept. With no callback set it would write the replies to
// standard output.
std::size_t discard(char*, std::size_t size, std::size_t count, void*) { return size * count; }

// One client: its own handle, so its connection is reused from one request to the next.
Tally runClient(const Options& options, Clock::time_point deadline, const std::atomic<bool>& go) {
    Tally tally;
    CURL* curl = curl_easy_init();
    std::string url = "https://127.0.0.1:" + std::to_string(options.port) + options.path;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_CAINFO, options.ca.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discard);
    // Keeps libcurl from using signals for its timeouts, which does not work with many threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // A stalled request ends as failed after 30 seconds, which also bounds how far a client can
    // run past the deadline.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
    // Holds the clients back until main() sets the flag, so that they start together.
    while (!go.load())
        std::this_thread::yield();
    // Tested between requests only: one begun just before the deadline is finished and counted.
    while (Clock::now() < deadline) {
        auto start = Clock::now();
        CURLcode result = curl_easy_perform(curl);
        auto end = Clock::now();
        if (result != CURLE_OK) {
            ++tally.failed;
            continue;
        }
        // Replies other than 200 are timed too, since their transfer did complete.
        tally.milliseconds.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        long status = 0, opened = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        // Gives the connections opened for this one transfer: 0 when it went over the one already
        // open.
        curl_easy_getinfo(curl, CURLINFO_NUM_CONNECTS, &opened);
        tally.notOk += status != 200;
        tally.connections += opened;
    }
    curl_easy_cleanup(curl);
    return tally;
}

// Needs an ascending list and a share from 0 to 1. The share is scaled to the last index and
// rounded: for 10 values, 0.90 gives 0.9 x 9 + 0.5 = 8.6, so index 8. A share of 1 gives 9.5, so
// index 9, still in range.
double percentile(const std::vector<double>& sorted, double share) {
    // Without this, size() - 1 would wrap around to a huge number.
    if (sorted.empty())
        return 0;
    auto rank = static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[rank];
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    try {
        options = parse(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "service_load: %s\n", error.what());
        return 2;
    }
    // Called while there is one thread; left out, the first curl_easy_init() would do it from
    // within the clients.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    // Has its full size before the threads start, because each holds a reference to its element
    // and growth would move them.
    std::vector<Tally> tallies(static_cast<std::size_t>(options.clients));
    std::vector<std::thread> threads;
    std::atomic<bool> go = false;
    auto length = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options.seconds));
    auto start = Clock::now() + std::chrono::milliseconds(100); // every thread is up before the clock runs
    for (auto& tally : tallies)
        threads.emplace_back([&, deadline = start + length] { tally = runClient(options, deadline, go); });
    std::this_thread::sleep_until(start);
    go = true;
    for (auto& thread : threads)
        thread.join();
    // Taken after the joins, so it includes the time of requests that ran past the deadline, which
    // are counted as well.
    double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    curl_global_cleanup();

    Tally all;
    for (const auto& tally : tallies) {
        all.milliseconds.insert(all.milliseconds.end(), tally.milliseconds.begin(), tally.milliseconds.end());
        all.failed += tally.failed;
        all.notOk += tally.notOk;
        all.connections += tally.connections;
    }
    // percentile() and the maximum taken from back() both rely on this order.
    std::sort(all.milliseconds.begin(), all.milliseconds.end());
    std::printf("clients %d, %.1f s, %zu requests: %.0f requests/s\n", options.clients, elapsed,
                all.milliseconds.size(), static_cast<double>(all.milliseconds.size()) / elapsed);
    std::printf("latency ms: p50 %.2f, p90 %.2f, p99 %.2f, max %.2f\n", percentile(all.milliseconds, 0.50),
                percentile(all.milliseconds, 0.90), percentile(all.milliseconds, 0.99),
                all.milliseconds.empty() ? 0.0 : all.milliseconds.back());
    std::printf("not 200: %ld, failed: %ld, connections opened: %ld\n", all.notOk, all.failed, all.connections);
    // Exit code 1 means that a request failed or was not answered with 200; 2 is kept for bad
    // arguments.
    return all.failed == 0 && all.notOk == 0 ? 0 : 1;
}
