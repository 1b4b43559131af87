#pragma once

#include "ui/View.hpp"

namespace nimbora {

// The busy overlay: a dark veil over the whole screen with a white spinner.
struct LoadingView {
    ui::Node body() const;
};

// `content` with the busy overlay over it while `isLoading`.
ui::Node withLoadingOverlay(const ui::Node& content, bool isLoading);

} // namespace nimbora
