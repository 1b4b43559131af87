#pragma once

#include "service/Models.hpp"
#include "ui/State.hpp"

#include <string>
#include <vector>

namespace nimbora {

// A screen's five weather texts, which the first record of every weather reply overwrites.
//
//   WeatherTexts{txt_temp, txt_humid, txt_wind, txt_uv, txt_pollen}.write(list);
struct WeatherTexts {
    const ui::State<std::string>& temp;
    const ui::State<std::string>& humid;
    const ui::State<std::string>& wind;
    const ui::State<std::string>& uv;
    const ui::State<std::string>& pollen;

    // The first record's values as received; an empty reply changes nothing.
    void write(const std::vector<WeatherData>& list) const;
};

} // namespace nimbora
