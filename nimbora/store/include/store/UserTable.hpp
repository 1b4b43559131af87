#pragma once

#include <string_view>

namespace nimbora {

// The one table of the local database: a row means that its user is logged in, and the last row
// (in ascending id) is the user. The declared lengths are not enforced by the engine.
struct UserTable {
    static constexpr std::string_view fileName = "nimbora_db.sqlite";

    static constexpr std::string_view createStatement = "CREATE TABLE IF NOT EXISTS UserTable(\n"
                                                        "id INTEGER PRIMARY KEY AUTOINCREMENT,\n"
                                                        "userid CHAR(255) NOT NULL,\n"
                                                        "fullname CHAR(255) NOT NULL,\n"
                                                        "phonenumber CHAR(255) NOT NULL,\n"
                                                        "emailaddress CHAR(255) NOT NULL,\n"
                                                        "dateofbirth CHAR(255) NOT NULL,\n"
                                                        "gender CHAR(255) NOT NULL,\n"
                                                        "registerdate CHAR(255) NOT NULL);";

    static constexpr std::string_view insertStatement =
        "INSERT INTO UserTable (userid,fullname,phonenumber,emailaddress,dateofbirth,gender,registerdate) "
        "VALUES (?,?,?,?,?,?,?);";

    static constexpr std::string_view selectStatement =
        "SELECT userid, fullname, phonenumber, emailaddress, dateofbirth, gender, registerdate FROM UserTable;";

    // No row filter: every row carries the edited fields.
    static constexpr std::string_view updateStatement =
        "UPDATE UserTable SET fullname = ?, phonenumber = ?, emailaddress = ?, dateofbirth = ?, gender = ?;";

    static constexpr std::string_view deleteStatement = "DELETE FROM UserTable;";
};

} // namespace nimbora
