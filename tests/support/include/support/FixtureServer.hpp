#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A scripted HTTP(S) server on 127.0.0.1 with an ephemeral port, running on threads of its own.
//
//   support::FixtureServer server;                        // HTTPS, certificate signed by testCaFile()
//   server.script("/nimbora/v1/login.php", {.body = R"([{"scode":"1"}])"});
//   ... the code under test requests server.url("/nimbora/v1/login.php?username=a") ...
//   ASSERT_TRUE(server.waitForRequests(1));
//   EXPECT_EQ(server.requests()[0].query, "username=a");
//
// Unscripted paths answer 404. Every request is recorded in arrival order.
namespace support {

// The build's test certificates (PEM files in the build tree).
const std::string& testCaFile();          // the CA that signs the fixture's server certificate
const std::string& serverCertificateFile(); // for 127.0.0.1 and localhost, signed by the test CA
const std::string& serverKeyFile();
const std::string& untrustedCertificateFile(); // self-signed for the same names; nothing trusts it
const std::string& untrustedKeyFile();

using HeaderFields = std::vector<std::pair<std::string, std::string>>;

// What the server answers on one path.
struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    HeaderFields headers;                 // extra response header fields, e.g. {"Location", url}
    std::chrono::milliseconds delay{0};   // wait this long before answering
    bool dropConnection = false;          // close the connection without sending anything
    std::size_t generatedBodySize = 0;    // when not 0: a body of this many bytes, streamed, in place of `body`
    bool chunked = false;                 // send the generated body chunked, without a Content-Length
};

// One request as it arrived.
struct RecordedRequest {
    std::string method;
    std::string path;   // decoded path, without the query
    std::string target; // request target exactly as sent, e.g. "/a%20b?x=%2F"
    std::string query;  // the raw text after the first '?' of the target (not decoded); empty when none
    HeaderFields headers; // header fields as sent, sorted by name

    // The value of a header field (names compare case-insensitively); empty when absent.
    std::string header(std::string_view name) const;
    bool hasHeader(std::string_view name) const;
};

enum class Scheme {
    http,
    https,          // certificate signed by testCaFile()
    httpsUntrusted, // the self-signed untrustedCertificateFile()
};

struct FixtureOptions {
    Scheme scheme = Scheme::https;
    // Off by default: every reply closes its connection, so stopping never waits for idle clients.
    // When on, a connection serves any number of requests, and stopping waits up to a second for
    // clients still holding one open.
    bool keepAlive = false;
};

class FixtureServer {
public:
    explicit FixtureServer(Scheme scheme = Scheme::https);
    explicit FixtureServer(FixtureOptions options);
    // Stops the server; replies still waiting out a delay drop their connection.
    ~FixtureServer();
    FixtureServer(const FixtureServer&) = delete;
    FixtureServer& operator=(const FixtureServer&) = delete;

    int port() const;
    std::string hostAndPort() const; // "127.0.0.1:<port>"
    std::string origin() const;      // "https://127.0.0.1:<port>" (or http://)
    std::string url(std::string_view target) const; // origin() + target, target starting with '/'

    // Scripts the reply for a path (the decoded path, query ignored). Thread-safe; replaces an
    // earlier script of the same path.
    void script(std::string path, Reply reply);

    std::vector<RecordedRequest> requests() const; // snapshot, in arrival order
    // Waits until at least `count` requests have arrived; false when the timeout passed first.
    bool waitForRequests(std::size_t count,
                         std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

private:
    struct State;
    std::unique_ptr<State> state;
};

// Points the app's settings at the server: the service host, the history base and the test CA.
// Call before the first use of any setting or of the URL session (settings read once are kept).
void useFixtureForService(const FixtureServer& server);

} // namespace support
