#include "store/SQliteLogin.hpp"

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string_view>

#include <sqlite3.h>

#include "foundation/Console.hpp"
#include "foundation/DocumentsDirectory.hpp"

namespace nimbora {
namespace {

// Other connections of the app hold the file for short writes and reads (the loaders read off the
// main thread while a screen writes); without a wait, a login's insert or a logout's delete that
// meets such a lock would be lost.
constexpr int busyTimeoutMilliseconds = 5000;

// One statement operation: its text and its console lines. A line that carries the error gets the
// connection's current error message appended after " Error: ".
struct Statement {
    std::string_view text;
    std::string_view succeeded;
    std::string_view prepareFailed;
    std::string_view stepFailed;
    bool withError;
};

constexpr Statement createStatement{UserTable::createStatement, "Users table created.",
                                    "CREATE TABLE statement could not be prepared.",
                                    "Could not create Users table.", true};
constexpr Statement insertStatement{UserTable::insertStatement, "Successfully inserted row.",
                                    "INSERT statement could not be prepared.", "Could not insert row.", true};
constexpr Statement updateStatement{UserTable::updateStatement, "Successfully updated row.",
                                    "UPDATE statement could not be prepared.", "Could not update row.", false};
constexpr Statement deleteStatement{UserTable::deleteStatement, "Successfully truncated Users table.",
                                    "DELETE statement could not be prepared.", "Could not truncate Users table.",
                                    true};
constexpr std::string_view selectPrepareFailed = "SELECT statement could not be prepared.";

struct Finalize {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Prepared = std::unique_ptr<sqlite3_stmt, Finalize>;

// Empty when there is no connection or the text does not prepare. The library is never handed an
// absent connection: it does not guard against one.
Prepared prepare(sqlite3* db, std::string_view text) {
    sqlite3_stmt* statement = nullptr;
    if (db != nullptr) {
        sqlite3_prepare_v2(db, text.data(), -1, &statement, nullptr);
    }
    return Prepared(statement);
}

// The library's message for an absent connection is its out-of-memory text.
void report(std::string_view line, bool withError, sqlite3* db) {
    std::string text(line);
    if (withError) {
        text += " Error: ";
        text += sqlite3_errmsg(db);
    }
    foundation::console(text);
}

using Texts = std::initializer_list<std::reference_wrapper<const std::string>>;

void execute(sqlite3* db, const Statement& statement, Texts texts) {
    const Prepared prepared = prepare(db, statement.text);
    if (!prepared) {
        report(statement.prepareFailed, statement.withError, db);
        return;
    }
    // Bound up to the first NUL; the caller's texts outlive the statement.
    int position = 1;
    for (const std::string& text : texts) {
        sqlite3_bind_text(prepared.get(), position++, text.c_str(), -1, SQLITE_STATIC);
    }
    if (sqlite3_step(prepared.get()) == SQLITE_DONE) {
        foundation::console(statement.succeeded);
    } else {
        report(statement.stepFailed, statement.withError, db);
    }
}

std::string columnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    return text != nullptr ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

std::filesystem::path databasePath() {
    try {
        return foundation::documentsDirectory() / UserTable::fileName;
    } catch (const std::exception&) {
        return {}; // no documents directory: the store behaves as one whose open failed
    }
}

} // namespace

SQliteLogin::SQliteLogin() : db(openDatabase()) { createTable(); }

SQliteLogin::~SQliteLogin() { sqlite3_close(db); }

sqlite3* SQliteLogin::openDatabase() {
    const std::filesystem::path path = databasePath();
    sqlite3* handle = nullptr;
    if (path.empty() || sqlite3_open(path.c_str(), &handle) != SQLITE_OK) {
        sqlite3_close(handle); // a failed open may still hand back a handle
        foundation::console("Unable to open database.");
        return nullptr;
    }
    foundation::console("Successfully opened connection to database at " + path.string());
    sqlite3_busy_timeout(handle, busyTimeoutMilliseconds);
    return handle;
}

void SQliteLogin::createTable() { execute(db, createStatement, {}); }

void SQliteLogin::insert(const std::string& userid, const std::string& fullname, const std::string& phonenumber,
                         const std::string& emailaddress, const std::string& dateofbirth, const std::string& gender,
                         const std::string& registerdate) {
    execute(db, insertStatement, {userid, fullname, phonenumber, emailaddress, dateofbirth, gender, registerdate});
}

std::vector<User> SQliteLogin::read() {
    std::vector<User> users;
    const Prepared prepared = prepare(db, UserTable::selectStatement);
    if (!prepared) {
        foundation::console(selectPrepareFailed);
        return users;
    }
    // Stops at the first result that is not a row (done or an error), keeping the rows read so far.
    sqlite3_stmt* statement = prepared.get();
    while (sqlite3_step(statement) == SQLITE_ROW) {
        users.push_back(User{columnText(statement, 0), columnText(statement, 1), columnText(statement, 2),
                             columnText(statement, 3), columnText(statement, 4), columnText(statement, 5),
                             columnText(statement, 6)});
    }
    return users;
}

void SQliteLogin::update(const std::string& fullname, const std::string& phonenumber,
                         const std::string& emailaddress, const std::string& dateofbirth,
                         const std::string& gender) {
    execute(db, updateStatement, {fullname, phonenumber, emailaddress, dateofbirth, gender});
}

void SQliteLogin::deleteAll() { execute(db, deleteStatement, {}); }

} // namespace nimbora
