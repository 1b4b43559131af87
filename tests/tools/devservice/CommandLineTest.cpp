/*
 * Tests option parsing on its own, then runs the built executable as a separate process. The
 * parser returns an optional result and explains a refusal through its error argument. The process
 * tests follow the program from start to exit: the port is read from its first output line, a
 * client talks to that port, and the exit status and log are examined after it ends. A last run
 * checks that a failed start leaves no database behind.
 */
#include "ServiceFixture.hpp"
#include "devservice/CommandLine.hpp"

#include <csignal>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace devservice::test {

TEST(CommandLine, TakesTheFourOptionsInAnyOrder) {
    std::string error;
    auto options = parseCommandLine({"--key", "k.pem", "--port", "8443", "--db", "s.sqlite", "--cert", "c.pem"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->port, 8443);
    EXPECT_EQ(options->database, "s.sqlite");
    EXPECT_EQ(options->certificate, "c.pem");
    EXPECT_EQ(options->privateKey, "k.pem");
}

TEST(CommandLine, RefusesIncompleteOrWrongArguments) {
    struct Case {
        std::vector<std::string> arguments;
        const char* error;
    };
    // The cases cover an absent option, an option at the end without its value, a port one above
    // the 16-bit limit, digits followed by a letter, and an unknown name. The exact message is
    // compared, so rewording one in the parser means changing it here.
    for (const auto& [arguments, expected] : {
             Case{{"--port", "1", "--db", "d", "--cert", "c"}, "missing --key"},
             Case{{"--port", "1", "--db", "d", "--cert", "c", "--key"}, "--key needs a value"},
             Case{{"--port", "65536", "--db", "d", "--cert", "c", "--key", "k"}, "--port takes a number from 0 to 65535"},
             Case{{"--port", "12x", "--db", "d", "--cert", "c", "--key", "k"}, "--port takes a number from 0 to 65535"},
             Case{{"--verbose", "1"}, "unknown argument --verbose"},
         }) {
        std::string error;
        EXPECT_FALSE(parseCommandLine(arguments, error));
        EXPECT_EQ(error, expected);
    }
}

// The real executable: announces its port once it listens, serves HTTPS, stops cleanly on SIGTERM.
TEST(ServiceProgram, ListensServesAndStopsOnTerminate) {
    TempDir dir;
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    std::string errPath = (dir.path() / "stderr.txt").string();
    std::string db = (dir.path() / "service.sqlite").string();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        freopen(errPath.c_str(), "w", stderr);
        close(out[0]);
        // Port 0 lets the system pick a free port, which the test then learns from the announced
        // line.
        execl(DEVSERVICE_BINARY, DEVSERVICE_BINARY, "--port", "0", "--db", db.c_str(), "--cert",
              DEVCERT_DIR "/server.pem", "--key", DEVCERT_DIR "/server-key.pem", static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit ends the forked copy without running the test
        // process's exit handlers or flushing its inherited buffers.
        _exit(127);
    }
    // The parent must drop its write end, or fgets would wait forever for a line if the child died
    // silently; with it closed, the pipe reports end of file.
    close(out[1]);
    FILE* stream = fdopen(out[0], "r");
    char line[256] = {};
    ASSERT_TRUE(fgets(line, sizeof line, stream)) << "no listening line";
    std::string announced = line;
    EXPECT_TRUE(announced.starts_with("nimbora_devservice listening on https://127.0.0.1:")) << announced;
    // The port follows the last colon, since "https:" contains one too; stoi stops at the line's
    // end.
    int port = std::stoi(announced.substr(announced.rfind(':') + 1));

    auto client = trustingClient(port);
    auto reply = client->Get("/nimbora/v1/login.php?username=a%40example.com&passcode=topsecret");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(nlohmann::json::parse(reply->body)[0]["scode"], "0");

    kill(child, SIGTERM);
    int status = 0;
    // Waiting first ensures the child has finished writing its log before the file is read, and
    // leaves no zombie process.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    fclose(stream);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    std::ifstream err(errPath);
    std::stringstream log;
    log << err.rdbuf();
    // The log names the query's keys in sorted order, though the request sent username first, and
    // must not contain the passcode's value.
    EXPECT_NE(log.str().find("GET /nimbora/v1/login.php 200 keys=passcode,username"), std::string::npos) << log.str();
    EXPECT_EQ(log.str().find("topsecret"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(db));
}

TEST(ServiceProgram, ReportsAMissingCertificate) {
    TempDir dir;
    std::string command = std::string(DEVSERVICE_BINARY) + " --port 0 --db " + (dir.path() / "s.sqlite").string() +
                          " --cert " + (dir.path() / "none.pem").string() + " --key " +
                          (dir.path() / "none.key").string() + " >/dev/null 2>&1";
    // std::system returns a wait status, not the plain exit code, so it needs the same macros as
    // waitpid.
    int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "s.sqlite")) << "nothing is created before the certificate is usable";
}

} // namespace devservice::test
