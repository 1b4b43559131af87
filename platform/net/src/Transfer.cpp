/*
 * Wraps one request in a libcurl easy handle, gathers the reply through callbacks, and turns the
 * outcome into a job that calls the handler. The constructor sets the options, after which libcurl
 * calls onHeader and onBody as bytes arrive; both also push back the idle deadline. completion()
 * moves the handler out of the object, and on success the received data too, so it can be used
 * once. The job it returns no longer needs the transfer.
 */
#include "Transfer.hpp"

#include "CurlErrors.hpp"

#include <cctype>
#include <cstdlib>

namespace net::detail {
namespace {

// Proxies named in the environment are honoured, but never for the loopback addresses.
const char* noProxyList() {
    static const std::string list = [] {
        const char* configured = std::getenv("no_proxy");
        if (!configured) configured = std::getenv("NO_PROXY");
        std::string loopback = "localhost,127.0.0.1,::1";
        return configured && *configured ? std::string(configured) + "," + loopback : loopback;
    }();
    return list.c_str();
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    // Header lines reach onHeader with their CR LF still on.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n')) {
        text.remove_suffix(1);
    }
    return text;
}

std::string schemeOf(std::string_view url) {
    std::string scheme(url.substr(0, url.find(':')));
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme;
}

// A redirect may keep or raise the scheme, never lower it: what was asked for over https must not
// go on in plain text.
const char* redirectSchemes(const URL& url) { return url.scheme() == "https" ? "https" : "http,https"; }

} // namespace

Transfer::Transfer(Request req, CompletionHandler done, const TrustStore& trust)
    : easy(libcurl().easy_init()), request(std::move(req)), handler(std::move(done)) {
    configure(trust);
}

Transfer::~Transfer() {
    // The header list is freed second because libcurl keeps a pointer to it and does not copy it.
    libcurl().easy_cleanup(easy);
    libcurl().slist_free_all(fields);
}

void Transfer::configure(const TrustStore& trust) {
    // libcurl copies string options, but it keeps the error buffer, the header list and the this
    // pointers as given, so the object must stay at one address.
    libcurl().easy_setopt(easy, CURLOPT_URL, request.url.text().c_str());
    libcurl().easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    libcurl().easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    libcurl().easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, redirectSchemes(request.url));
    libcurl().easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    libcurl().easy_setopt(easy, CURLOPT_MAXREDIRS, 16L);
    libcurl().easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    libcurl().easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maximumBodySize));
    // Keeps libcurl from using signals for its time-outs, which does not work in a program with
    // several threads.
    libcurl().easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    libcurl().easy_setopt(easy, CURLOPT_NOPROXY, noProxyList());
    libcurl().easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    libcurl().easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    libcurl().easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    libcurl().easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
    libcurl().easy_setopt(easy, CURLOPT_WRITEDATA, this);
    libcurl().easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
    libcurl().easy_setopt(easy, CURLOPT_HEADERDATA, this);
    libcurl().easy_setopt(easy, CURLOPT_PRIVATE, this);
    if (!trust.caFile.empty()) libcurl().easy_setopt(easy, CURLOPT_CAINFO, trust.caFile.c_str());
    if (!trust.caPath.empty()) libcurl().easy_setopt(easy, CURLOPT_CAPATH, trust.caPath.c_str());
    if (!trust.bundle.empty()) {
        // The blob struct is local, and the copy flag gives libcurl its own bytes, so neither has
        // to outlive this call.
        curl_blob blob{const_cast<char*>(trust.bundle.data()), trust.bundle.size(), CURL_BLOB_COPY};
        libcurl().easy_setopt(easy, CURLOPT_CAINFO_BLOB, &blob);
    }
    if (!trust.problem.empty() && request.url.scheme() == "https") {
        unstartable.emplace(ErrorCode::secureConnectionFailed, request.url.text(), trust.problem);
    }
    for (const auto& [name, value] : request.headerFields()) {
        fields = libcurl().slist_append(fields, (name + ": " + value).c_str());
    }
    if (fields) libcurl().easy_setopt(easy, CURLOPT_HTTPHEADER, fields);
}

Clock::time_point Transfer::idleDeadline() const {
    // Counts from the last data received, or from construction before any, so a slow but steady
    // download does not time out. With a 60 s limit and data arriving at 50 s, the deadline moves
    // to 110 s.
    return lastActivity + std::chrono::duration_cast<Clock::duration>(request.timeout);
}

std::size_t Transfer::onBody(char* bytes, std::size_t size, std::size_t count, void* self) {
    auto& transfer = *static_cast<Transfer*>(self);
    std::size_t length = size * count;
    transfer.lastActivity = Clock::now();
    // Content-Length is checked up front; this catches bodies of unannounced length.
    if (transfer.body.size() + length > maximumBodySize) {
        // Returning less than length makes libcurl abort with a write error, which errorCodeFor()
        // would map to unknown; the flag lets failure() report the size instead.
        transfer.bodyTooLarge = true;
        return 0;
    }
    transfer.body.insert(transfer.body.end(), bytes, bytes + length);
    return length;
}

std::size_t Transfer::onHeader(char* bytes, std::size_t size, std::size_t count, void* self) {
    auto& transfer = *static_cast<Transfer*>(self);
    std::size_t length = size * count;
    transfer.lastActivity = Clock::now();
    std::string_view line(bytes, length);
    // Each response of a redirect chain starts with its status line; keep only the last one's fields.
    if (line.starts_with("HTTP/")) {
        transfer.receivedFields.clear();
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
        // Splits at the first colon, so a value such as "host:8080" keeps its own. The blank line
        // that ends the headers has no colon and is skipped.
        transfer.receivedFields.emplace_back(std::string(trimmed(line.substr(0, colon))),
                                             std::string(trimmed(line.substr(colon + 1))));
    }
    return length;
}

std::string Transfer::currentURL() const {
    char* effective = nullptr;
    libcurl().easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &effective);
    return effective ? effective : request.url.text();
}

std::pair<ErrorCode, std::string> Transfer::failure(CURLcode result) const {
    // The error buffer holds the more specific text, but libcurl may leave it empty.
    std::string said = errorText[0] ? errorText : libcurl().easy_strerror(result);
    if (bodyTooLarge) return {ErrorCode::dataLengthExceedsMaximum, said};
    // libcurl says "unsupported protocol" both for a reply that is not HTTP and for a redirect it
    // refused to follow; the URL the transfer stopped at, the refused one, tells them apart.
    if (result == CURLE_UNSUPPORTED_PROTOCOL) {
        std::string reached = schemeOf(currentURL());
        if (reached == "http" && request.url.scheme() == "https") {
            return {ErrorCode::secureConnectionRequired, "refused a redirect from https to plain http"};
        }
        // A redirect to "ftp" ends here. When an http request stops at an http URL, neither test
        // matches and errorCodeFor() answers badServerResponse.
        if (reached != "http" && reached != "https") return {ErrorCode::unsupportedURL, said};
    }
    return {errorCodeFor(result), said};
}

std::function<void()> Transfer::completion(CURLcode result) {
    if (result != CURLE_OK) {
        auto [code, detail] = failure(result);
        return completion(code, std::move(detail));
    }
    long status = 0;
    libcurl().easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    // Everything is taken now, while the easy handle exists: the session destroys the transfer
    // before the job runs.
    Response response{.statusCode = static_cast<int>(status), .headerFields = std::move(receivedFields),
                      .url = currentURL()};
    return [done = std::move(handler), data = std::move(body), response = std::move(response)]() mutable {
        done(std::move(data), std::move(response), std::nullopt);
    };
}

std::function<void()> Transfer::completion(ErrorCode code, std::string detail) {
    return [done = std::move(handler), error = Error(code, currentURL(), std::move(detail))]() mutable {
        done(std::nullopt, std::nullopt, std::move(error));
    };
}

} // namespace net::detail
