/*
 * Wraps a SQLite connection and its prepared statements in objects that release them, and turns
 * failures to open, prepare, execute or step into a thrown Failure. A statement's cycle is reset,
 * bind, step, then read columns while step() returns true. Return codes of the bind calls are not
 * looked at.
 */
#include "Sqlite.hpp"

namespace geo::sqlite {
namespace {
[[noreturn]] void fail(sqlite3* db, const std::string& what) {
    throw Failure(what + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}
} // namespace

Database::Database(const std::string& path, bool create) {
    const int flags = create ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
    // NOMUTEX leaves out SQLite's per-connection locking, so two threads must not use one
    // connection, or its statements, at once.
    if (sqlite3_open_v2(path.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        const std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        // A failed open usually still yields a handle. It is closed here because the destructor
        // does not run when a constructor throws, and after the message is copied, which belongs
        // to the handle.
        sqlite3_close(db);
        db = nullptr;
        throw Failure("cannot open " + path + ": " + message);
    }
}

Database::~Database() {
    // SQLite refuses to close a connection that has unfinalized statements, so every Statement
    // must be destroyed before its Database.
    sqlite3_close(db);
}

void Database::execute(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message ? message : "unknown error";
        sqlite3_free(message);
        throw Failure(std::string("cannot run ") + sql + ": " + text);
    }
}

Statement::Statement(Database& database, const char* sql) : db(database.handle()) {
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
        fail(db, std::string("cannot prepare ") + sql);
}

Statement::~Statement() {
    sqlite3_finalize(stmt);
}

Statement& Statement::reset() {
    sqlite3_reset(stmt);
    // sqlite3_reset keeps the bindings; without this, a parameter left unbound would repeat the
    // previous row's value instead of being NULL.
    sqlite3_clear_bindings(stmt);
    return *this;
}

Statement& Statement::bind(int index, double value) {
    sqlite3_bind_double(stmt, index, value);
    return *this;
}

Statement& Statement::bind(int index, long long value) {
    sqlite3_bind_int64(stmt, index, value);
    return *this;
}

Statement& Statement::bind(int index, std::string_view value) {
    sqlite3_bind_text(stmt, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    return *this;
}

Statement& Statement::bindNull(int index) {
    sqlite3_bind_null(stmt, index);
    return *this;
}

bool Statement::step() {
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    fail(db, "cannot step statement");
}

void Statement::run() {
    while (step()) {
    }
}

double Statement::real(int column) const {
    return sqlite3_column_double(stmt, column);
}

long long Statement::integer(int column) const {
    return sqlite3_column_int64(stmt, column);
}

std::optional<std::string> Statement::text(int column) const {
    const auto* value = sqlite3_column_text(stmt, column);
    if (!value)
        return std::nullopt;
    return std::string(reinterpret_cast<const char*>(value), sqlite3_column_bytes(stmt, column));
}

} // namespace geo::sqlite
