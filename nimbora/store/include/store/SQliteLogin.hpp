#pragma once

#include <string>
#include <vector>

#include "store/User.hpp"
#include "store/UserTable.hpp"

struct sqlite3;

namespace nimbora {

// The local user store: one connection to the database file in the documents directory.
// Every holder builds its own store and keeps it in a std::shared_ptr; the store cannot be copied,
// so sharing a pointer never opens a second connection. Releasing the last reference closes it.
//
//   auto loginTable = std::make_shared<SQliteLogin>();
//   std::vector<User> rows = loginTable->read();
//   if (!rows.empty()) { const User& user = rows.back(); /* the logged-in user */ }
//
// No operation reports failure to its caller: every outcome is a console line, and a store whose
// database failed to open behaves as an empty table. Not to be shared between threads.
class SQliteLogin {
public:
    // Opens the database file (creating it when missing) and creates the table if it is missing.
    SQliteLogin();
    ~SQliteLogin();
    SQliteLogin(const SQliteLogin&) = delete;
    SQliteLogin& operator=(const SQliteLogin&) = delete;

    void createTable();
    // Appends a row; older rows stay, and the new one becomes the user.
    void insert(const std::string& userid, const std::string& fullname, const std::string& phonenumber,
                const std::string& emailaddress, const std::string& dateofbirth, const std::string& gender,
                const std::string& registerdate);
    // Every row in table order; empty when nobody is logged in or the database cannot be read.
    std::vector<User> read();
    // Rewrites these five fields of every row.
    void update(const std::string& fullname, const std::string& phonenumber, const std::string& emailaddress,
                const std::string& dateofbirth, const std::string& gender);
    void deleteAll();

private:
    static sqlite3* openDatabase();

    sqlite3* db; // absent (null) when the open failed
};

} // namespace nimbora
