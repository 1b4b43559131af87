/*
 * Draws a spinner on a 70% black veil and lays it over other content on demand.
 */
#include "common/LoadingView.hpp"

namespace nimbora {

ui::Node LoadingView::body() const {
    return ui::ZStack({
        ui::Rectangle().fill(ui::Color::black().opacity(0.7)).ignoresSafeArea(),
        ui::ProgressView()
            .progressViewStyle(ui::ProgressStyle::circular)
            .tint(ui::Color::white())
            .scaleEffect(1.5),
    });
}

// The content itself is kept in both cases; the flag only decides whether the overlay is added.
ui::Node withLoadingOverlay(const ui::Node& content, bool isLoading) {
    return content.overlay(ui::when(isLoading, ui::view<LoadingView>()));
}

} // namespace nimbora
