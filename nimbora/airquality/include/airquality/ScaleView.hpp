#pragma once

#include "store/SQliteLogin.hpp"
#include "ui/View.hpp"

#include <memory>

namespace nimbora {

// The reference table of the six air-quality index bands: colour bar, name, index range and
// health advisory. Everything on it is constant; the store it is built with shows nothing.
struct ScaleView {
    std::shared_ptr<SQliteLogin> loginProfileTable;

    ui::Node body() const;
};

} // namespace nimbora
