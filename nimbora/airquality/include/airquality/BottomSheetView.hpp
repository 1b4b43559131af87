#pragma once

#include "airquality/LocationDetails.hpp"
#include "ui/View.hpp"

#include <functional>

namespace nimbora {

// The lower part of the search screen over a dimmed map: a white card with the readings sheet of
// the place found and a "Close" button.
struct BottomSheetView {
    LocationDetails locationDetails;
    std::function<void()> onClose;

    ui::Node body() const;
    ui::Node sheetContent() const;
};

} // namespace nimbora
