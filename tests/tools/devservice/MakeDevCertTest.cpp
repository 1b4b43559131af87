/*
 * Runs the certificate script through the shell and judges its work with the openssl program. The
 * script is run three times on one directory: it must first create a chain, then keep it
 * unchanged, then replace it once the key is spoiled. The order matters, because each run starts
 * from the files the previous one left.
 */
#include "ServiceFixture.hpp"

#include <array>
#include <cstdio>
#include <fstream>
#include <sys/wait.h>

namespace devservice::test {

namespace {

// The status is the exit code, or -1 if the command could not be started or did not exit normally.
struct Run {
    int status;
    std::string output;
};

// Error output is merged into the captured text, so a failed assertion can show what the command
// complained about.
Run run(const std::string& command) {
    Run result{-1, ""};
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return result;
    std::array<char, 512> buffer;
    // A line longer than 511 characters arrives in several pieces, which appending joins again.
    while (fgets(buffer.data(), buffer.size(), pipe))
        result.output += buffer.data();
    int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string makeDevCert(const std::filesystem::path& dir) {
    // The assignment before the command puts OPENSSL into the environment of that one script run
    // only.
    return std::string("OPENSSL=") + OPENSSL_PROGRAM + " " + MAKE_DEV_CERT + " " + dir.string();
}

std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace

TEST(MakeDevCert, MakesAChainForLoopbackAndReusesIt) {
    TempDir dir;
    auto certs = dir.path() / "devcert";
    auto first = run(makeDevCert(certs));
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_NE(first.output.find("ca " + (certs / "ca.pem").string()), std::string::npos) << first.output;
    EXPECT_NE(first.output.find("cert " + (certs / "server.pem").string()), std::string::npos);
    EXPECT_NE(first.output.find("key " + (certs / "server-key.pem").string()), std::string::npos);
    // The server certificate must be valid for both ways of addressing loopback, by IP address and
    // by name, and openssl checks each with its own option.
    for (const char* name : {"-verify_ip 127.0.0.1", "-verify_hostname localhost"}) {
        auto check = run(std::string(OPENSSL_PROGRAM) + " verify -CAfile " + (certs / "ca.pem").string() + " " + name +
                         " " + (certs / "server.pem").string());
        EXPECT_EQ(check.status, 0) << check.output;
    }
    auto keyMode = std::filesystem::status(certs / "server-key.pem").permissions();
    // Any permission bit for group or others on the private key fails the test.
    EXPECT_EQ(keyMode & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);

    std::string certificate = contents(certs / "server.pem");
    ASSERT_EQ(run(makeDevCert(certs)).status, 0);
    EXPECT_EQ(contents(certs / "server.pem"), certificate) << "a valid set must be reused";

    // A key that does not belong to the certificate makes the script start again.
    std::filesystem::remove(certs / "server-key.pem");
    std::ofstream(certs / "server-key.pem") << "not a key\n";
    ASSERT_EQ(run(makeDevCert(certs)).status, 0);
    EXPECT_NE(contents(certs / "server.pem"), certificate);
    EXPECT_EQ(run(std::string(OPENSSL_PROGRAM) + " pkey -noout -in " + (certs / "server-key.pem").string()).status, 0);
}

} // namespace devservice::test
