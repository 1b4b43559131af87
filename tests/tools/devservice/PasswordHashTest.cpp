/*
 * Checks that password records verify only with their own password, that damaged records are
 * refused, and that the random text helpers give the requested lengths. A record is one string
 * with four parts separated by "$": scheme, iteration count, salt and hash.
 */
#include "devservice/PasswordHash.hpp"

#include <gtest/gtest.h>

namespace devservice {

TEST(PasswordHash, VerifiesOnlyTheSamePassword) {
    std::string record = hashPassword("correct horse", 1000);
    EXPECT_TRUE(verifyPassword("correct horse", record));
    EXPECT_FALSE(verifyPassword("correct horsf", record));
    EXPECT_FALSE(verifyPassword("", record));
    // Hashing the same password twice must give different records, so records can only be checked
    // with verifyPassword, not by comparing strings.
    EXPECT_NE(hashPassword("correct horse", 1000), record);
    EXPECT_TRUE(hashPassword("x").starts_with("pbkdf2-sha512$210000$"));
}

TEST(PasswordHash, MalformedRecordsNeverVerify) {
    std::string record = hashPassword("pw", 1000);
    // The scheme takes 13 characters and its "$" is at index 13. Searching from 14 finds the "$"
    // after the iteration count, and the salt is the 32 characters behind it.
    std::string salt = record.substr(record.find('$', 14) + 1, 32);
    for (const std::string& bad : {std::string(), std::string("pw"), "pbkdf2-sha512$1000$" + salt,
                                   "pbkdf2-sha512$0$" + salt + "$00", "pbkdf2-sha512$x$" + salt + "$00",
                                   std::string("pbkdf2-sha512$1000$zz$00"), "md5$1000$" + salt + "$00",
                                   record + "$extra", "pbkdf2-sha512$1000$" + salt + "$"})
        EXPECT_FALSE(verifyPassword("pw", bad)) << bad;
}

TEST(PasswordHash, RandomTextsHaveTheirLengthAndDiffer) {
    EXPECT_EQ(randomHex(16).size(), 32u);
    EXPECT_NE(randomHex(16), randomHex(16));
    std::string password = randomPassword(12);
    EXPECT_EQ(password.size(), 12u);
    // Characters that are easily confused when read, such as 0 and O, must not occur.
    EXPECT_EQ(password.find_first_of("0O1lI"), std::string::npos);
    EXPECT_NE(randomPassword(12), password);
}

} // namespace devservice
