#pragma once

#include <string>
#include <vector>

// The fixed choices that screens copy into their picker options when they are built.
namespace nimbora {

// "Male", "Female", "Others".
const std::vector<std::string>& genderOptions();
// The subscription packages: "People with breathing problems", "Fitness enthusiasts", "General public".
const std::vector<std::string>& categoryOptions();

} // namespace nimbora
