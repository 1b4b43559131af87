/*
 * Exercises the store against real SQLite files: creating, inserting, updating, emptying and
 * reading back. Results are checked through read() and through the console lines the operations
 * leave. The fixture supplies the directory and the console capture, so each store is built inside
 * the test body, and its constructor already prints the open and create lines. Tests interested
 * only in later lines clear the console first.
 */
#include "store/SQliteLogin.hpp"

#include <filesystem>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "StoreFixture.hpp"

namespace nimbora {
namespace {

using ::testing::ElementsAre;
using testing::RawDatabase;
using testing::StoreTest;

using Lines = std::vector<std::string>;

// Within each user all seven texts differ, so columns bound or read in the wrong order would fail
// a comparison.
const User ada{"17", "Ada Lovelace", "0712345678", "ada@example.com", "1990-12-10", "2", "2024-01-05"};
const User alan{"23", "Alan Turing", "0798765432", "alan@example.com", "1985-06-23", "1", "2024-02-11"};

// Every argument is text, so the compiler would not notice two of them swapped; the order here
// must match that of insert.
void insert(SQliteLogin& store, const User& user) {
    store.insert(user.userid, user.fullname, user.phonenumber, user.emailaddress, user.dateofbirth, user.gender,
                 user.registerdate);
}

// A store is shared through its pointer, never copied into a second connection.
static_assert(!std::is_copy_constructible_v<SQliteLogin> && !std::is_copy_assignable_v<SQliteLogin>);

TEST_F(StoreTest, FirstStartCreatesTheFileAndTheTable) {
    ASSERT_FALSE(std::filesystem::exists(databaseFile()));
    auto store = std::make_shared<SQliteLogin>();

    EXPECT_TRUE(std::filesystem::is_regular_file(databaseFile()));
    // Both lines come from the constructor, since no other operation has been called yet.
    EXPECT_EQ(console.lines(), (Lines{openedLine(), "Users table created."}));
    EXPECT_TRUE(store->read().empty());
    EXPECT_EQ(console.lines().size(), 2u) << "a successful read prints nothing";

    RawDatabase raw(databaseFile());
    // sqlite_master keeps the statement's own text, so line breaks and declared types count in
    // this comparison, not only the column names.
    EXPECT_EQ(raw.text("SELECT sql FROM sqlite_master WHERE name = 'UserTable'"),
              "CREATE TABLE UserTable(\n"
              "id INTEGER PRIMARY KEY AUTOINCREMENT,\n"
              "userid CHAR(255) NOT NULL,\n"
              "fullname CHAR(255) NOT NULL,\n"
              "phonenumber CHAR(255) NOT NULL,\n"
              "emailaddress CHAR(255) NOT NULL,\n"
              "dateofbirth CHAR(255) NOT NULL,\n"
              "gender CHAR(255) NOT NULL,\n"
              "registerdate CHAR(255) NOT NULL)");
}

TEST_F(StoreTest, EveryStoreOpensItsOwnConnectionOnTheSameFile) {
    auto first = std::make_shared<SQliteLogin>();
    insert(*first, ada);
    auto second = std::make_shared<SQliteLogin>();

    // The second store also prints the created line although the table already exists; the read
    // below shows that the earlier row survived.
    EXPECT_EQ(console.lines(), (Lines{openedLine(), "Users table created.", "Successfully inserted row.",
                                      openedLine(), "Users table created."}));
    EXPECT_THAT(second->read(), ElementsAre(ada));
}

// Counts this process's open descriptors on the database file.
int openDescriptorsOn(const std::filesystem::path& file) {
    int count = 0;
    // On Linux each entry here is a symbolic link, named after a descriptor and pointing at the
    // open file.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        // A link may be gone by the time it is read; the error_code overload then returns an empty
        // path instead of throwing. Paths are compared as text, so file must be spelled the way
        // the kernel reports it.
        if (std::filesystem::read_symlink(entry.path(), error) == file) ++count;
    }
    return count;
}

TEST_F(StoreTest, ReleasingTheLastReferenceClosesTheConnection) {
    auto store = std::make_shared<SQliteLogin>();
    std::shared_ptr<SQliteLogin> holder = store;
    ASSERT_EQ(openDescriptorsOn(databaseFile()), 1);

    store.reset();
    EXPECT_EQ(openDescriptorsOn(databaseFile()), 1) << "another holder still uses it";
    holder.reset();
    EXPECT_EQ(openDescriptorsOn(databaseFile()), 0);
}

TEST_F(StoreTest, EachLoginAppendsARowAndTheLastIsTheUser) {
    auto store = std::make_shared<SQliteLogin>();
    insert(*store, ada);
    insert(*store, alan);

    // Rows come back in insertion order, which is what makes the last element the latest login.
    EXPECT_THAT(store->read(), ElementsAre(ada, alan));
    EXPECT_THAT(console.lines(), ElementsAre(openedLine(), "Users table created.", "Successfully inserted row.",
                                             "Successfully inserted row."));
}

TEST_F(StoreTest, UpdateRewritesFiveFieldsOfEveryRow) {
    auto store = std::make_shared<SQliteLogin>();
    insert(*store, ada);
    insert(*store, alan);
    console.clear();

    store->update("Grace Hopper", "0", "grace@example.com", "1906-12-09", "2");

    // userid and registerdate are not among update's arguments, so each row keeps its own. With no
    // key to select by, both rows take the same five new values.
    const auto edited = [](const User& user) {
        return User{user.userid, "Grace Hopper", "0", "grace@example.com", "1906-12-09", "2", user.registerdate};
    };
    EXPECT_THAT(store->read(), ElementsAre(edited(ada), edited(alan)));
    // One line is printed for the statement, not one per row: two rows change here.
    EXPECT_THAT(console.lines(), ElementsAre("Successfully updated row."));
}

TEST_F(StoreTest, DeleteAllEmptiesTheTableAndSucceedsWhenAlreadyEmpty) {
    auto store = std::make_shared<SQliteLogin>();
    insert(*store, ada);
    insert(*store, alan);
    console.clear();

    store->deleteAll();
    EXPECT_TRUE(store->read().empty());
    store->deleteAll();
    EXPECT_THAT(console.lines(),
                ElementsAre("Successfully truncated Users table.", "Successfully truncated Users table."));
}

TEST_F(StoreTest, TextsAreStoredAsBound) {
    using namespace std::string_literals;
    // The s suffix keeps the NUL and the text after it in the given string; a plain literal would
    // be cut before it reached the store. SQLite does not enforce the length in CHAR(255), so 300
    // characters stay whole.
    const struct {
        const char* what;
        std::string given;
        std::string stored;
    } cases[] = {
        {"a NUL ends the text", "Ada\0Lovelace"s, "Ada"},
        {"longer than the declared 255", std::string(300, 'x'), std::string(300, 'x')},
        {"UTF-8", "Zoë Ångström 北京", "Zoë Ångström 北京"},
        {"SQL in a value stays a value", "x'); DROP TABLE UserTable; --", "x'); DROP TABLE UserTable; --"},
        {"empty", "", ""},
    };
    auto store = std::make_shared<SQliteLogin>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptying the table first makes the case's own row the only one, as the size check below
        // requires.
        store->deleteAll();
        // The same text goes into all seven columns, so one case covers every binding.
        store->insert(c.given, c.given, c.given, c.given, c.given, c.given, c.given);
        const auto rows = store->read();
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0], (User{c.stored, c.stored, c.stored, c.stored, c.stored, c.stored, c.stored}));
    }
}

} // namespace
} // namespace nimbora
