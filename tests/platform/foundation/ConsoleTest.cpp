/*
 * Checks the capture of console lines and the choice of the documents directory. A capture
 * collects what is written through foundation::console during its lifetime, and captures can nest.
 * The directory tests steer documentsDirectory() through environment variables that point below a
 * root path, which is removed before and after each test.
 */
#include "foundation/Console.hpp"
#include "foundation/DocumentsDirectory.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(ConsoleTest, CapturesWholeLinesFromManyThreads) {
    foundation::ConsoleCapture capture;
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        // t is captured by value because the loop changes it while earlier threads are running.
        writers.emplace_back([t] {
            for (int i = 0; i < 50; ++i) {
                foundation::console("writer " + std::to_string(t) + " line " + std::to_string(i));
            }
        });
    }
    // Joining comes before reading the lines; otherwise the count could fall short of 4 × 50 =
    // 200.
    for (auto& writer : writers) {
        writer.join();
    }
    const auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 200U);
    // Each writer and line number pair gives a different text, so a line recorded twice in place
    // of another would shrink the set.
    EXPECT_EQ(std::set<std::string>(lines.begin(), lines.end()).size(), 200U);
    capture.clear();
    EXPECT_TRUE(capture.lines().empty());
}

TEST(ConsoleTest, CaptureSeesOnlyLinesWrittenWhileItLives) {
    foundation::console("before");
    std::vector<std::string> inner;
    // Starts after "before" and outlives the nested capture, which does not take "during" away
    // from it.
    foundation::ConsoleCapture outer;
    {
        foundation::ConsoleCapture nested;
        foundation::console("during");
        inner = nested.lines();
    }
    foundation::console("after");
    EXPECT_EQ(inner, (std::vector<std::string>{"during"}));
    EXPECT_EQ(outer.lines(), (std::vector<std::string>{"during", "after"}));
}

class DocumentsDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep runs that happen at the same time apart.
        root = std::filesystem::temp_directory_path() /
               ("nimbora-docs-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left; a path that does not exist is no error
        // here.
        std::filesystem::remove_all(root);
    }
    void TearDown() override {
        ::unsetenv("NIMBORA_DOCUMENTS_DIR");
        std::filesystem::remove_all(root);
    }
    std::filesystem::path root;
};

TEST_F(DocumentsDirectoryTest, OverrideIsCreatedAndUsed) {
    ::setenv("NIMBORA_DOCUMENTS_DIR", (root / "docs").c_str(), 1);
    EXPECT_EQ(foundation::documentsDirectory(), root / "docs");
    EXPECT_TRUE(std::filesystem::is_directory(root / "docs"));
}

TEST_F(DocumentsDirectoryTest, FallsBackToDataHomeThenHome) {
    ::unsetenv("NIMBORA_DOCUMENTS_DIR");
    // Copied into a string, since the pointer from getenv may not survive the setenv calls below.
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    EXPECT_EQ(foundation::documentsDirectory(), root / "data" / "nimbora" / "Documents");

    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    ::setenv("HOME", (root / "home").c_str(), 1);
    // A relative XDG_DATA_HOME is passed over as if it were unset, and the path is built from
    // HOME.
    EXPECT_EQ(foundation::documentsDirectory(), root / "home" / ".local" / "share" / "nimbora" / "Documents");
    EXPECT_TRUE(std::filesystem::is_directory(root / "home" / ".local" / "share" / "nimbora" / "Documents"));

    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", savedHome.c_str(), 1);
}

} // namespace
