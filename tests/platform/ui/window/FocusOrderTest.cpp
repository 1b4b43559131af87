/*
 * Checks the choice of the next focused field from a list of identifiers, the current one and a
 * direction. A single table holds the cases, and a failure names the starting field and the
 * direction.
 */
#include "ui/FocusOrder.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Case {
    std::vector<std::string> order;
    std::optional<std::string> current;
    bool backwards;
    std::optional<std::string> expected;
};

TEST(FocusOrder, TabAndShiftTabCycleThroughTheFields) {
    const std::vector<std::string> fields{"email", "password", "code"};
    // A current field that is not in the list counts as none: forwards gives the first field,
    // backwards the last. An empty list gives no field.
    const Case cases[] = {
        {fields, std::nullopt, false, "email"}, {fields, std::nullopt, true, "code"},
        {fields, "email", false, "password"},   {fields, "code", false, "email"},
        {fields, "email", true, "code"},        {fields, "password", true, "email"},
        {fields, "gone", false, "email"},       {fields, "gone", true, "code"},
        {{"only"}, "only", false, "only"},      {{}, std::nullopt, false, std::nullopt},
    };
    for (auto& c : cases)
        EXPECT_EQ(ui::nextFocus<std::string>(c.order, c.current, c.backwards), c.expected)
            << "from " << c.current.value_or("(none)") << (c.backwards ? " backwards" : "");
}

} // namespace
