/*
 * Keeps each list in a function-local static, built on the first call and then shared by
 * reference, so its order is the same for every caller.
 */
#include "service/Options.hpp"

namespace nimbora {

const std::vector<std::string>& genderOptions() {
    static const std::vector<std::string> options{"Male", "Female", "Others"};
    return options;
}

const std::vector<std::string>& categoryOptions() {
    static const std::vector<std::string> options{"People with breathing problems", "Fitness enthusiasts",
                                                  "General public"};
    return options;
}

} // namespace nimbora
