#pragma once

#include "ScreenTestSupport.hpp"
#include "airquality/SearchLocationView.hpp"
#include "store/SQliteLogin.hpp"
#include "ui/map/MapView.hpp"

namespace nimbora::testing {

// The air-quality screens that draw (maps included) and take their frames from the renderer.
class PlacesTest : public AirQualityTest {
protected:
    void SetUp() override {
        AirQualityTest::SetUp();
        ui::map::install();
    }

    void showRendered(ui::Node screen, ui::Size size = {393, 852}) {
        show(std::move(screen), size);
        renderer();
        host->settle();
    }
};

} // namespace nimbora::testing
