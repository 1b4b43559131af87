/*
 * Checks that equality and std::hash of User agree on copies and react to a change in each single
 * field.
 */
#include "store/User.hpp"

#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace nimbora {
namespace {

TEST(UserTest, EqualityAndHashCoverEveryFieldInOrder) {
    const User user{"17", "Ada Lovelace", "0712345678", "ada@example.com", "1990-12-10", "2", "2024-01-05"};
    const std::hash<User> hash;
    EXPECT_EQ(user, User(user));
    EXPECT_EQ(hash(user), hash(User(user)));

    // Pointers to members let one loop reach each field; a field added to User must be added here
    // too, or it goes untested.
    std::string User::*const fields[] = {&User::userid,      &User::fullname, &User::phonenumber,
                                         &User::emailaddress, &User::dateofbirth, &User::gender,
                                         &User::registerdate};
    for (auto field : fields) {
        User changed = user;
        changed.*field += "!";
        EXPECT_NE(changed, user);
        EXPECT_NE(hash(changed), hash(user));
    }
    // Order matters: the same texts in swapped fields are another user.
    User swapped = user;
    // Swapping "17" and "2" keeps the same set of texts, so a hash that combined fields regardless
    // of position would fail.
    std::swap(swapped.userid, swapped.gender);
    EXPECT_NE(hash(swapped), hash(user));
}

} // namespace
} // namespace nimbora
