/*
 * Wraps one SQLite connection and turns its error codes into exceptions. The constructor makes
 * sure the file exists with owner-only access before SQLite opens it, then sets up the connection.
 * execute and query both go through prepare, which compiles the SQL and binds the values as text,
 * and they hold the statement in a Statement so that it is finalized even when a step throws. Rows
 * come back as copied strings.
 */
#include "devservice/Database.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace devservice {

namespace {

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

Database::Row readRow(sqlite3_stmt* statement) {
    Database::Row row;
    int columns = sqlite3_column_count(statement);
    row.reserve(static_cast<size_t>(columns));
    for (int i = 0; i < columns; ++i) {
        // The text is fetched before its byte count, because the fetch may convert the value and
        // change its size. NULL becomes an empty string.
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
        row.emplace_back(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(statement, i)));
    }
    return row;
}

// The file holds password hashes and medical details, so a new one is for its owner alone, whatever
// the umask. SQLite gives the journal files the database file's mode.
void createOwnerOnly(const std::string& path) {
    // O_EXCL makes this call create the file or fail, so a file that already exists keeps its mode
    // and contents.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno == EEXIST)
            return;
        throw std::runtime_error("cannot create " + path + ": " + std::strerror(errno));
    }
    // The umask can take bits away from the mode given to open, so the exact mode is set again
    // here.
    int changed = ::fchmod(fd, 0600);
    // Saved at once, since close may overwrite errno.
    int error = errno;
    ::close(fd);
    if (changed != 0)
        throw std::runtime_error("cannot restrict " + path + ": " + std::strerror(error));
}

} // namespace

Database::Database(const std::string& path) {
    createOwnerOnly(path);
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails. The message is copied out first,
        // because closing the handle frees it.
        std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + path + ": " + message);
    }
    // Waits up to 5000 milliseconds for another connection's lock before a call fails as busy.
    sqlite3_busy_timeout(db, 5000);
    // SQLite keeps the foreign key setting per connection, so it must be set at each opening.
    executeScript("PRAGMA foreign_keys = ON; PRAGMA journal_mode = WAL;");
}

Database::~Database() { sqlite3_close(db); }

void Database::executeScript(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("SQLite: " + message);
    }
}

// The caller owns the returned statement and must finalize it.
sqlite3_stmt* Database::prepare(std::string_view sql, const Values& values) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK)
        fail("prepare");
    // SQLite numbers parameters from 1. SQLITE_TRANSIENT makes it copy each value, so the views
    // need not outlive this call.
    int index = 1;
    for (std::string_view value : values) {
        if (sqlite3_bind_text(statement, index++, value.data(), static_cast<int>(value.size()),
                              SQLITE_TRANSIENT) != SQLITE_OK) {
            sqlite3_finalize(statement);
            fail("bind");
        }
    }
    return statement;
}

int Database::execute(std::string_view sql, const Values& values) {
    Statement statement(prepare(sql, values));
    int rc;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        fail("step");
    // The count belongs to the last INSERT, UPDATE or DELETE on the connection, so it means
    // nothing after other kinds of statement.
    return sqlite3_changes(db);
}

std::vector<Database::Row> Database::query(std::string_view sql, const Values& values) {
    Statement statement(prepare(sql, values));
    std::vector<Row> rows;
    int rc;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW)
        rows.push_back(readRow(statement.get()));
    if (rc != SQLITE_DONE)
        fail("step");
    return rows;
}

std::optional<Database::Row> Database::queryOne(std::string_view sql,
                                                const Values& values) {
    // Reads all matching rows and keeps the first, so the SQL should narrow or order them itself.
    auto rows = query(sql, values);
    if (rows.empty())
        return std::nullopt;
    return std::move(rows.front());
}

// The id belongs to the connection, so read it before another insert can replace it.
std::int64_t Database::lastInsertId() const { return sqlite3_last_insert_rowid(db); }

void Database::fail(std::string_view what) const {
    throw std::runtime_error("SQLite " + std::string(what) + ": " + sqlite3_errmsg(db));
}

} // namespace devservice
