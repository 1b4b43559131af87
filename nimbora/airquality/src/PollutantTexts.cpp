/*
 * Copies the eight pollutant values of one record to the targets a view has bound here.
 */
#include "airquality/PollutantTexts.hpp"

namespace nimbora {

void PollutantTexts::write(const AirQualityData& record) const {
    co = record.co;
    no = record.no;
    no2 = record.no2;
    o3 = record.o3;
    so2 = record.so2;
    pm25 = record.pm25;
    pm10 = record.pm10;
    nh3 = record.nh3;
}

} // namespace nimbora
