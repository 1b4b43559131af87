/*
 * Keeps accounts, password resets, medical details, subscriptions, notifications, feedback and
 * location logs in one SQLite database. The methods share a single connection, so each does its
 * database work inside locked, which holds the mutex until the result is ready. Changes that need
 * several statements, or a check before a write, also run in a Transaction, so they happen whole
 * or not at all. Request values reach SQL as bound parameters, and only fixed field names are
 * joined into the statements.
 */
#include "devservice/Store.hpp"

#include "devservice/PasswordHash.hpp"

#include <string_view>

namespace devservice {

namespace {

// Runs at each start. IF NOT EXISTS leaves existing tables as they are, so a column added here
// does not appear in an older database. NOCASE on emailaddress applies to the UNIQUE rule and to
// comparisons in queries, for ASCII letters. The UNIQUE userid in medical is what the ON CONFLICT
// clause of saveMedicalDetails relies on.
constexpr const char* schema = R"sql(
CREATE TABLE IF NOT EXISTS accounts (
    userid TEXT PRIMARY KEY,
    fullname TEXT NOT NULL,
    emailaddress TEXT NOT NULL UNIQUE COLLATE NOCASE,
    phonenumber TEXT NOT NULL,
    dateofbirth TEXT NOT NULL,
    gender TEXT NOT NULL,
    referralcode TEXT NOT NULL,
    registerdate TEXT NOT NULL,
    passwordhash TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS password_resets (
    userid TEXT PRIMARY KEY REFERENCES accounts(userid),
    passwordhash TEXT NOT NULL,
    expires INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS medical (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    userid TEXT NOT NULL UNIQUE REFERENCES accounts(userid),
    conditionstatus TEXT NOT NULL, conditionname TEXT NOT NULL, emergencycontact TEXT NOT NULL,
    phonenumber TEXT NOT NULL, relationship TEXT NOT NULL, weight TEXT NOT NULL, height TEXT NOT NULL,
    smokerstatus TEXT NOT NULL, smoker TEXT NOT NULL, moredetails TEXT NOT NULL,
    updated TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS subscriptions (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    userid TEXT NOT NULL REFERENCES accounts(userid),
    type TEXT NOT NULL, package TEXT NOT NULL, status TEXT NOT NULL, started TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS notifications (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    userid TEXT NOT NULL REFERENCES accounts(userid),
    topic TEXT NOT NULL, message TEXT NOT NULL, readmessage TEXT NOT NULL, posteddate TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS feedback (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    userid TEXT NOT NULL REFERENCES accounts(userid),
    deviceos TEXT NOT NULL, feedback TEXT NOT NULL, posted TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS locationlogs (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    txt_aqi TEXT, txt_co TEXT, txt_no TEXT, txt_no2 TEXT, txt_o3 TEXT, txt_so2 TEXT, txt_pm25 TEXT,
    txt_pm10 TEXT, txt_nh3 TEXT, roundedCelsius TEXT, txt_humid TEXT, txt_wind TEXT, txt_uv TEXT,
    txt_pollen TEXT, txt_lat TEXT, txt_log TEXT, searchlat TEXT, searchlog TEXT, user_id TEXT,
    logged TEXT NOT NULL
);
)sql";

// toAccount reads these columns by position, and credentialsFor expects the password hash right
// after them at index 7. A change in number or order must be made in those places too.
constexpr const char* accountColumns = "userid, fullname, phonenumber, emailaddress, dateofbirth, gender, registerdate";

Account toAccount(const Database::Row& row) { return {row[0], row[1], row[2], row[3], row[4], row[5], row[6]}; }

// Column lists and placeholders built from the fixed field tables (never from input).
template <std::size_t N> std::string joined(const std::array<const char*, N>& names) {
    std::string text;
    for (const char* name : names)
        text += std::string(text.empty() ? "" : ", ") + name;
    return text;
}

// placeholders(3) gives "?, ?, ?". The count must match the number of values bound to the
// statement.
std::string placeholders(std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += i ? ", ?" : "?";
    return text;
}

// Begins on construction and rolls back on destruction unless commit succeeded, so an early return
// or an exception undoes the work. SQLite does not nest BEGIN, so create it only inside locked and
// one at a time. IMMEDIATE takes the write lock at the start, so no other connection can write
// between a check and the change that depends on it.
class Transaction {
public:
    explicit Transaction(Database& database) : db(database) { db.executeScript("BEGIN IMMEDIATE"); }
    ~Transaction() {
        if (committed)
            return;
        try {
            db.executeScript("ROLLBACK");
        } catch (...) {
            // The connection is already unusable; the error that brought us here is the one to report.
        }
    }
    void commit() {
        // The flag is set after COMMIT has succeeded; if COMMIT throws, the destructor still rolls
        // back.
        db.executeScript("COMMIT");
        committed = true;
    }

private:
    Database& db;
    bool committed = false;
};

} // namespace

Store::Store(const std::string& path) : db(path) { db.executeScript(schema); }

// The result is returned by value, so nothing handed out refers to data behind the lock. The
// bodies passed in use db directly and call no other public method, so a thread does not take the
// mutex twice. The deduced return type requires this definition to stand before its uses.
template <class Fn> auto Store::locked(Fn&& fn) {
    std::lock_guard lock(mutex);
    return fn();
}

// Returns nullopt when the address is taken. The account, its welcome notification and its first
// subscription are written together, so no account exists without the other two.
std::optional<Account> Store::createAccount(const NewAccount& a, const std::string& today) {
    return locked([&]() -> std::optional<Account> {
        Transaction transaction(db);
        // The column's collation makes this match addresses that differ only in ASCII case.
        // Testing first turns a duplicate into a plain result instead of an exception from the
        // UNIQUE rule.
        if (db.queryOne("SELECT 1 FROM accounts WHERE emailaddress = ?", {a.emailaddress}))
            return std::nullopt;
        // Other requests identify the user by this id alone, so it must not be guessable.
        Account account{randomHex(16), a.fullname, a.phonenumber, a.emailaddress, a.dateofbirth, a.gender, today};
        // The account goes in first because the two rows below refer to its userid.
        db.execute("INSERT INTO accounts(userid, fullname, emailaddress, phonenumber, dateofbirth, gender, "
                   "referralcode, registerdate, passwordhash) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {account.userid, a.fullname, a.emailaddress, a.phonenumber, a.dateofbirth, a.gender,
                    a.referralCode, today, a.passwordRecord});
        db.execute("INSERT INTO notifications(userid, topic, message, readmessage, posteddate) "
                   "VALUES(?, ?, ?, '0', ?)",
                   {account.userid, "Welcome to Nimbora",
                    "Hello " + a.fullname +
                        ", thank you for registering. Check the air around you every day and stay healthy.",
                    today});
        db.execute("INSERT INTO subscriptions(userid, type, package, status, started) "
                   "VALUES(?, 'Freemium', 'General public', 'Active', ?)",
                   {account.userid, today});
        transaction.commit();
        return account;
    });
}

// Collects what a login needs: the account, its password record and the record of a reset that has
// not expired. Both queries run under one lock, so they see the same state.
std::optional<Credentials> Store::credentialsFor(const std::string& emailaddress, std::int64_t now) {
    return locked([&]() -> std::optional<Credentials> {
        auto row = db.queryOne(std::string("SELECT ") + accountColumns +
                                   ", passwordhash FROM accounts WHERE emailaddress = ?",
                               {emailaddress});
        if (!row)
            return std::nullopt;
        // The reset record stays "" when there is no valid reset.
        Credentials credentials{toAccount(*row), (*row)[7], ""};
        // A reset with expires 1000 counts at 999 but no longer at 1000. The time is bound as
        // text, yet SQLite compares it as a number because the column is INTEGER.
        auto reset = db.queryOne("SELECT passwordhash FROM password_resets WHERE userid = ? AND expires > ?",
                                 {credentials.account.userid, std::to_string(now)});
        if (reset)
            credentials.resetRecord = (*reset)[0];
        return credentials;
    });
}

std::optional<Account> Store::account(const std::string& userid) {
    return locked([&]() -> std::optional<Account> {
        auto row = db.queryOne(std::string("SELECT ") + accountColumns + " FROM accounts WHERE userid = ?", {userid});
        if (!row)
            return std::nullopt;
        return toAccount(*row);
    });
}

// Both checks and the update share one transaction. An unknown user is reported before a taken
// address, and either result leaves the row unchanged.
EditResult Store::updateAccount(const AccountEdit& e) {
    return locked([&] {
        Transaction transaction(db);
        if (!db.queryOne("SELECT 1 FROM accounts WHERE userid = ?", {e.userid}))
            return EditResult::unknownUser;
        // The user's own row is left out, so keeping the address or changing only its case is
        // allowed.
        if (db.queryOne("SELECT 1 FROM accounts WHERE emailaddress = ? AND userid <> ?", {e.emailaddress, e.userid}))
            return EditResult::emailTaken;
        db.execute("UPDATE accounts SET fullname = ?, emailaddress = ?, phonenumber = ?, dateofbirth = ?, gender = ? "
                   "WHERE userid = ?",
                   {e.fullname, e.emailaddress, e.phonenumber, e.dateofbirth, e.gender, e.userid});
        transaction.commit();
        return EditResult::updated;
    });
}

void Store::setPendingReset(const std::string& userid, const std::string& passwordRecord, std::int64_t expires) {
    locked([&] {
        // userid is the primary key, so a new reset replaces the earlier one. The password in
        // accounts stays valid until acceptPendingReset runs.
        db.execute("INSERT OR REPLACE INTO password_resets(userid, passwordhash, expires) VALUES(?, ?, ?)",
                   {userid, passwordRecord, std::to_string(expires)});
    });
}

// Makes the pending password the account's password and removes the reset, in one transaction. The
// expiry is tested in credentialsFor, not here. Without a pending reset nothing changes.
void Store::acceptPendingReset(const std::string& userid) {
    locked([&] {
        Transaction transaction(db);
        // Without the EXISTS test, a missing reset would make the subquery NULL, which the NOT
        // NULL rule on passwordhash refuses.
        db.execute("UPDATE accounts SET passwordhash = (SELECT passwordhash FROM password_resets WHERE userid = ?) "
                   "WHERE userid = ? AND EXISTS (SELECT 1 FROM password_resets WHERE userid = ?)",
                   {userid, userid, userid});
        db.execute("DELETE FROM password_resets WHERE userid = ?", {userid});
        transaction.commit();
    });
}

std::vector<Notification> Store::notifications(const std::string& userid) {
    return locked([&] {
        std::vector<Notification> list;
        // Newest first. The ids grow with each insert and so also order messages posted on the
        // same day, which posteddate cannot do.
        for (auto& r : db.query("SELECT id, userid, topic, message, readmessage, posteddate FROM notifications "
                                "WHERE userid = ? ORDER BY id DESC",
                                {userid}))
            list.push_back({r[0], r[1], r[2], r[3], r[4], r[5]});
        return list;
    });
}

std::vector<Subscription> Store::subscriptions(const std::string& userid) {
    return locked([&] {
        std::vector<Subscription> list;
        for (auto& r : db.query("SELECT id, type, package, status FROM subscriptions WHERE userid = ? ORDER BY id",
                                {userid}))
            list.push_back({r[0], r[1], r[2], r[3]});
        return list;
    });
}

std::vector<MedicalDetails> Store::medicalDetails(const std::string& userid) {
    return locked([&] {
        std::vector<MedicalDetails> list;
        // userid is unique in this table, so the list holds one entry at most and is empty before
        // the first save.
        for (auto& r : db.query("SELECT id, userid, " + joined(medicalFields) + " FROM medical WHERE userid = ?",
                                {userid})) {
            MedicalDetails details{r[0], r[1], {}};
            // The id and userid come first in the row, so values[0] is r[2].
            for (std::size_t i = 0; i < medicalFields.size(); ++i)
                details.values[i] = r[i + 2];
            list.push_back(details);
        }
        return list;
    });
}

// The first save inserts a row and later ones overwrite it in place, so its id stays the same. In
// the update part, "excluded" is SQLite's name for the row that could not be inserted.
void Store::saveMedicalDetails(const MedicalDetails& details, const std::string& today) {
    std::string updates;
    // Each piece ends in a comma because the assignment of updated follows the last one.
    for (const char* name : medicalFields)
        updates += std::string(name) + " = excluded." + name + ", ";
    std::string sql = "INSERT INTO medical(userid, " + joined(medicalFields) + ", updated) VALUES(" +
                      placeholders(medicalFields.size() + 2) + ") ON CONFLICT(userid) DO UPDATE SET " + updates +
                      "updated = excluded.updated";
    // The values follow the column list: userid, the fields, then the date. Those two extra values
    // are the + 2 in the placeholder count, so ten fields would need twelve.
    Database::Values values{details.userid};
    values.insert(values.end(), details.values.begin(), details.values.end());
    values.push_back(today);
    locked([&] { db.execute(sql, values); });
}

void Store::addFeedback(const std::string& userid, const std::string& deviceos, const std::string& feedback,
                        const std::string& today) {
    locked([&] {
        db.execute("INSERT INTO feedback(userid, deviceos, feedback, posted) VALUES(?, ?, ?, ?)",
                   {userid, deviceos, feedback, today});
    });
}

// The table's user_id has no reference to accounts, so a log is saved whether or not that user
// exists. The array's size is tied to locationLogFields, and the date takes the one extra
// placeholder.
void Store::addLocationLog(const std::array<std::string, locationLogFields.size()>& values, const std::string& today) {
    std::string sql = "INSERT INTO locationlogs(" + joined(locationLogFields) + ", logged) VALUES(" +
                      placeholders(locationLogFields.size() + 1) + ")";
    Database::Values bound(values.begin(), values.end());
    bound.push_back(today);
    locked([&] { db.execute(sql, bound); });
}

} // namespace devservice
