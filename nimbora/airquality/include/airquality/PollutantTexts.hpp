#pragma once

#include "service/Models.hpp"
#include "ui/State.hpp"

#include <string>

namespace nimbora {

// A screen's eight pollutant texts, which every air-quality reply overwrites in the same order.
//
//   PollutantTexts{txt_co, txt_no, txt_no2, txt_o3, txt_so2, txt_pm25, txt_pm10, txt_nh3}.write(first);
struct PollutantTexts {
    const ui::State<std::string>& co;
    const ui::State<std::string>& no;
    const ui::State<std::string>& no2;
    const ui::State<std::string>& o3;
    const ui::State<std::string>& so2;
    const ui::State<std::string>& pm25;
    const ui::State<std::string>& pm10;
    const ui::State<std::string>& nh3;

    // The record's values as received: co, no, no2, o3, so2, pm25, pm10, nh3.
    void write(const AirQualityData& record) const;
};

} // namespace nimbora
