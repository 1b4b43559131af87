/*
 * Pins the wording and the order of both option lists, so an entry renamed, moved, added or
 * dropped fails here.
 */
#include "service/Options.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace nimbora {
namespace {

using ::testing::ElementsAre;

TEST(OptionsTest, ListsHoldTheirEntriesInOrder) {
    EXPECT_THAT(genderOptions(), ElementsAre("Male", "Female", "Others"));
    EXPECT_THAT(categoryOptions(),
                ElementsAre("People with breathing problems", "Fitness enthusiasts", "General public"));
}

} // namespace
} // namespace nimbora
