#include "TownLabels.hpp"

#include "geo/Gazetteer.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace ui::map {
namespace {

// Candidates for one view: enough that smaller towns fill the room the larger ones leave.
constexpr int candidates = 80;
constexpr double labelSize = 11;
constexpr double dotGap = 4;  // from the dot's centre to the top of its name
constexpr double spacing = 3; // kept free around every label

// Towns below this many people are left out of a view: villages only at the zoom of a town, while
// the candidates of a wide view come from cities alone, of which it has room for few.
long long minPopulation(const Viewport& view) {
    double worldsAcross = view.size().width / view.pointsPerWorld();
    double threshold = 5e6 * worldsAcross; // 5 million for the world, 100 000 for a country
    return threshold < 2'000 ? 0 : (long long)threshold;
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

bool overlap(const Rect& a, const Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

Rect grown(const Rect& r, double by) {
    return {{r.origin.x - by, r.origin.y - by}, {r.size.width + 2 * by, r.size.height + 2 * by}};
}

// The box of a name centred below the dot at `at`, reaching up over the dot.
Rect boxAt(Point at, Size text) {
    double width = std::max(text.width, 2 * townDotRadius);
    return {{at.x - width / 2, at.y - townDotRadius}, {width, dotGap + townDotRadius + text.height}};
}

struct Query {
    MapCoordinate southWest, northEast;
    long long population = 0;
    Size frame;
    bool operator==(const Query&) const = default;
};

} // namespace

Point dotOf(const TownLabel& label) {
    return {label.box.origin.x + label.box.size.width / 2, label.box.origin.y + townDotRadius};
}

const std::vector<TownLabel>& townLabels(const Viewport& view) {
    static std::optional<Query> last;
    static std::vector<TownLabel> placed;
    Query query{view.southWest(), view.northEast(), minPopulation(view), view.size()};
    if (last == query)
        return placed;
    last = query;
    placed.clear();
    geo::Gazetteer* g = gazetteer();
    if (!g)
        return placed;
    // Larger towns come first and keep their place; a smaller one goes where it touches none.
    for (const geo::Placemark& town : g->townsIn({query.southWest.latitude, query.southWest.longitude},
                                                 {query.northEast.latitude, query.northEast.longitude},
                                                 query.population, candidates, geo::deviceLocale())) {
        if (!town.name || !town.location)
            continue;
        MapCoordinate at{town.location->coordinate().latitude, town.location->coordinate().longitude};
        draw::TextBlock text(*town.name, {.size = labelSize, .weight = draw::weights::medium});
        Rect box = boxAt(view.point(at), text.size());
        bool free = std::none_of(placed.begin(), placed.end(), [&](const TownLabel& other) {
            return overlap(grown(box, spacing), other.box);
        });
        if (free)
            placed.push_back({*town.name, at, std::move(text), box});
    }
    return placed;
}

} // namespace ui::map
