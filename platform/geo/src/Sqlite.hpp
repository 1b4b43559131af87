#pragma once

#include <optional>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <string_view>

// A thin RAII layer over the SQLite C API for the gazetteer (its builder and its reader).
namespace geo::sqlite {

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Database {
public:
    // Opens `path` read-only, or creates it read-write when `create` is set. Throws Failure.
    Database(const std::string& path, bool create);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs one or more statements without parameters. Throws Failure.
    void execute(const char* sql);
    sqlite3* handle() const { return db; }

private:
    sqlite3* db = nullptr;
};

// A prepared statement, reset and rebound for every use.
class Statement {
public:
    Statement(Database& database, const char* sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Clears the previous run and its bindings.
    Statement& reset();
    Statement& bind(int index, double value);
    Statement& bind(int index, long long value);
    Statement& bind(int index, std::string_view value); // copied by SQLite
    Statement& bindNull(int index);

    // Steps once: true while a row is available, false when done. Throws Failure.
    bool step();
    // Runs a statement that returns no rows.
    void run();

    double real(int column) const;
    long long integer(int column) const;
    std::optional<std::string> text(int column) const; // absent for NULL

private:
    sqlite3* db;
    sqlite3_stmt* stmt = nullptr;
};

} // namespace geo::sqlite
