/*
 * Drives the store into failures at three stages: opening the file, preparing a statement and
 * stepping it. In each case the store object is still built and can still be called; trouble shows
 * as console lines and, where SELECT cannot be prepared, as an empty read. The tests spoil the
 * path, the file or the schema through the file system or a raw connection, then compare the
 * printed lines.
 */
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "StoreFixture.hpp"
#include "store/SQliteLogin.hpp"

namespace nimbora {
namespace {

using ::testing::ElementsAre;
using testing::RawDatabase;
using testing::StoreTest;

// Returns what the final read found.
std::vector<User> runEveryOperation(SQliteLogin& store) {
    // The order matters: the insert gives update and deleteAll a row to work on, and reading last
    // shows whether the delete took effect.
    store.insert("17", "Ada", "0", "ada@example.com", "1990-12-10", "2", "2024-01-05");
    store.update("Ada", "0", "ada@example.com", "1990-12-10", "2");
    store.deleteAll();
    return store.read();
}

// ASSERT_NE needs a function returning void, and on failure it leaves only this helper; the
// calling test goes on.
void writeFile(const std::filesystem::path& path, const char* text) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs(text, file);
    std::fclose(file);
}

// The file cannot be created: its name is taken by a directory (root ignores permission bits, so a
// read-only documents directory would not stop this process).
TEST_F(StoreTest, OpenFailureMakesEveryOperationFailAtPrepare) {
    std::filesystem::create_directory(databaseFile());
    // The constructor accounts for the first two of the six lines below; the four operations add
    // one each, in call order.
    auto store = std::make_shared<SQliteLogin>();
    EXPECT_TRUE(runEveryOperation(*store).empty());

    // With no connection the library's error message is its out-of-memory text.
    EXPECT_THAT(console.lines(), ElementsAre("Unable to open database.",
                                             "CREATE TABLE statement could not be prepared. Error: out of memory",
                                             "INSERT statement could not be prepared. Error: out of memory",
                                             "UPDATE statement could not be prepared.",
                                             "DELETE statement could not be prepared. Error: out of memory",
                                             "SELECT statement could not be prepared."));
}

TEST_F(StoreTest, MissingDocumentsDirectoryCountsAsAnOpenFailure) {
    // A documents path below a regular file can never be created.
    const auto blocker = documents.path() / "file";
    writeFile(blocker, "");
    // Must be set before the store is built, because the constructor opens the file.
    setenv("NIMBORA_DOCUMENTS_DIR", (blocker / "Documents").c_str(), 1);

    auto store = std::make_shared<SQliteLogin>();
    EXPECT_TRUE(store->read().empty());
    ASSERT_FALSE(console.lines().empty());
    EXPECT_EQ(console.lines().front(), "Unable to open database.");
}

TEST_F(StoreTest, PrepareFailuresCarryTheConnectionsMessage) {
    {
        // The inner scope closes this connection before the store opens the file.
        RawDatabase raw(databaseFile());
        // The name is already taken, so the store works with this table although it lacks fullname
        // and the columns after it. Statements that name a missing column fail at prepare, while
        // the delete still succeeds.
        raw.exec("CREATE TABLE UserTable(id INTEGER PRIMARY KEY, userid CHAR(255) NOT NULL)");
    }
    auto store = std::make_shared<SQliteLogin>();
    console.clear();
    EXPECT_TRUE(runEveryOperation(*store).empty());

    EXPECT_THAT(console.lines(),
                ElementsAre("INSERT statement could not be prepared. Error: table UserTable has no column named "
                            "fullname",
                            "UPDATE statement could not be prepared.", "Successfully truncated Users table.",
                            "SELECT statement could not be prepared."));
}

TEST_F(StoreTest, StepFailuresAreReportedAndTheStoreCarriesOn) {
    auto store = std::make_shared<SQliteLogin>();
    // This row has to go in before the triggers exist. It is also needed by them: SQLite triggers
    // fire per affected row, so on an empty table UPDATE and DELETE would succeed.
    store->insert("17", "Ada", "0", "ada@example.com", "1990-12-10", "2", "2024-01-05");
    {
        RawDatabase raw(databaseFile());
        for (const char* event : {"INSERT", "UPDATE", "DELETE"}) {
            // RAISE(ABORT) acts while a statement is stepped, so preparing still works and only
            // the step fails. Its text, 'refused', becomes the connection's error message.
            raw.exec(std::string("CREATE TRIGGER refuse_") + event + " BEFORE " + event +
                     " ON UserTable BEGIN SELECT RAISE(ABORT, 'refused'); END");
        }
    }
    console.clear();
    // The earlier row is the one left: the insert added none and the delete removed none. The
    // successful read prints nothing, hence three lines below.
    EXPECT_EQ(runEveryOperation(*store).size(), 1u);
    EXPECT_THAT(console.lines(),
                ElementsAre("Could not insert row. Error: refused", "Could not update row.",
                            "Could not truncate Users table. Error: refused"));
}

TEST_F(StoreTest, AFileThatIsNoDatabaseFailsEveryStatement) {
    writeFile(databaseFile(), "this is not an SQLite database, only some text long enough to fill its header");
    // SQLite does not read the file's content when opening it, so the open line is printed and the
    // error first appears when CREATE TABLE is prepared.
    auto store = std::make_shared<SQliteLogin>();
    EXPECT_TRUE(store->read().empty());
    EXPECT_THAT(console.lines(),
                ElementsAre(openedLine(), "CREATE TABLE statement could not be prepared. Error: file is not a database",
                            "SELECT statement could not be prepared."));
}

} // namespace
} // namespace nimbora
