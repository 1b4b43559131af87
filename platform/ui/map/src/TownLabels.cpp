#include "TownLabels.hpp"

#include "geo/Gazetteer.hpp"

#include <memory>
#include <optional>

namespace ui::map {
namespace {

constexpr int maxLabels = 12;

// Smaller places only once the map shows a small part of the world, so that a wide view needs
// few rows of the index.
long long minPopulation(const Viewport& view) {
    double worldsAcross = view.size().width / view.pointsPerWorld();
    if (worldsAcross > 0.1)
        return 1'000'000;
    if (worldsAcross > 0.01)
        return 100'000;
    if (worldsAcross > 0.001)
        return 10'000;
    return 0;
}

geo::Gazetteer* gazetteer() {
    static std::unique_ptr<geo::Gazetteer> opened;
    static bool tried = false;
    if (!tried) {
        tried = true;
        try {
            opened = std::make_unique<geo::Gazetteer>();
        } catch (const geo::GazetteerUnavailable&) {
            // The map is still useful without names.
        }
    }
    return opened.get();
}

struct Query {
    MapCoordinate southWest, northEast;
    long long population = 0;
    bool operator==(const Query&) const = default;
};

} // namespace

std::vector<TownLabel> townLabels(const Viewport& view) {
    static std::optional<Query> last;
    static std::vector<TownLabel> found;
    Query query{view.southWest(), view.northEast(), minPopulation(view)};
    if (last == query)
        return found;
    found.clear();
    if (geo::Gazetteer* g = gazetteer()) {
        for (const geo::Placemark& town : g->townsIn({query.southWest.latitude, query.southWest.longitude},
                                                     {query.northEast.latitude, query.northEast.longitude},
                                                     query.population, maxLabels, geo::deviceLocale())) {
            if (town.name && town.location)
                found.push_back(
                    {*town.name,
                     {town.location->coordinate().latitude, town.location->coordinate().longitude}});
        }
    }
    last = query;
    return found;
}

} // namespace ui::map
