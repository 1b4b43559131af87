#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace devservice {

// One SQLite connection. Every statement is prepared and takes its values as bound parameters.
//
//   Database db("/tmp/service.sqlite");
//   db.execute("INSERT INTO feedback(userid, feedback) VALUES(?, ?)", {id, text});
class Database {
public:
    using Row = std::vector<std::string>;
    using Values = std::vector<std::string_view>;

    // Opens the file, or creates it for its owner alone (mode 0600); throws std::runtime_error when that fails.
    explicit Database(const std::string& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs statements without parameters, such as the schema.
    void executeScript(const std::string& sql);
    // Runs one statement; returns the number of rows it changed.
    int execute(std::string_view sql, const Values& values);
    // Runs one query; every column is read as text (NULL as "").
    std::vector<Row> query(std::string_view sql, const Values& values);
    std::optional<Row> queryOne(std::string_view sql, const Values& values);
    std::int64_t lastInsertId() const;

private:
    sqlite3_stmt* prepare(std::string_view sql, const Values& values);
    [[noreturn]] void fail(std::string_view what) const;

    sqlite3* db = nullptr;
};

} // namespace devservice
