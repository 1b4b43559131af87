/*
 * Uploads one set of readings, positions and user id as the query of a GET request. The values are
 * escaped into an address, which is checked, printed and handed to fetchRecords; that function
 * decodes the reply and runs the completion.
 */
#include "airquality/MapSheetView.hpp"
#include "airquality/ReadingsRequest.hpp"
#include "foundation/Console.hpp"
#include "net/URL.hpp"
#include "service/Endpoints.hpp"
#include "service/RequestForm.hpp"

namespace nimbora {

// The values are used only while the address is built, so the caller need not keep them until the
// reply. Each key is paired with its field by hand: a new field in LogValues is sent only once it
// is also listed here.
void MapSheetView::sendLocationLog(const LogValues& v,
                                   std::function<void(std::vector<AlertModel>)> completion) {
    // The values come from the service's replies; escaping them keeps a stray "&" or "#" from
    // adding keys to the log or cutting it short (plain numbers and words are unchanged).
    std::string address = requestURLText(locationLogsURL(),
                                         {
                                             {"txt_aqi", v.txt_aqi},     {"txt_co", v.txt_co},
                                             {"txt_no", v.txt_no},       {"txt_no2", v.txt_no2},
                                             {"txt_o3", v.txt_o3},       {"txt_so2", v.txt_so2},
                                             {"txt_pm25", v.txt_pm25},   {"txt_pm10", v.txt_pm10},
                                             {"txt_nh3", v.txt_nh3},     {"roundedCelsius", v.roundedCelsius},
                                             {"txt_humid", v.txt_humid}, {"txt_wind", v.txt_wind},
                                             {"txt_uv", v.txt_uv},       {"txt_pollen", v.txt_pollen},
                                             {"txt_lat", v.txt_lat},     {"txt_log", v.txt_log},
                                             {"searchlat", v.searchlat}, {"searchlog", v.searchlog},
                                             {"user_id", v.user_id},
                                         });
    // An address that does not parse ends the call here, with nothing printed and `completion` not
    // run.
    if (!net::URL::parse(address)) {
        return;
    }
    foundation::console("URL PRINT LOGS  " + address);
    fetchRecords<AlertModel>(address, std::move(completion));
}

} // namespace nimbora
