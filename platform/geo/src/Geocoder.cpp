/*
 * Answers geocoding requests off the caller's thread. Each public call packs its arguments into a
 * look-up, which a background job runs on a Gazetteer borrowed from a shared pool; the outcome is
 * then posted to the main queue, where the completion gets either placemarks or an error. The
 * pool's mutex guards only the idle list, not the look-ups, so requests can run side by side.
 */
#include "geo/Geocoder.hpp"

#include "geo/Gazetteer.hpp"
#include "runloop/Queues.hpp"

#include <iostream>
#include <memory>
#include <mutex>

namespace geo {
namespace {

// Open gazetteers, one per request in flight at most: a connection serves one thread at a time.
class GazetteerPool {
public:
    static GazetteerPool& shared() {
        // Never destroyed: pool threads may finish requests while statics are torn down.
        static GazetteerPool* const pool = new GazetteerPool;
        return *pool;
    }

    template <typename Lookup> GeocodeResult use(Lookup lookup) {
        std::unique_ptr<Gazetteer> gazetteer = take();
        if (!gazetteer)
            return {{}, Error(ErrorCode::network)};
        try {
            GeocodeResult result = lookup(*gazetteer);
            // Handed back only after the look-up succeeds; when it throws, the unique_ptr closes
            // the connection on the way out and a later request opens another.
            give(std::move(gazetteer));
            return result;
        } catch (const std::exception& e) { // a damaged file: this connection is dropped
            std::cerr << "geo: gazetteer look-up failed: " << e.what() << std::endl;
            return {{}, Error(ErrorCode::network)};
        }
    }

private:
    std::unique_ptr<Gazetteer> take() {
        {
            std::lock_guard lock(mutex);
            if (!idle.empty()) {
                auto gazetteer = std::move(idle.back());
                idle.pop_back();
                return gazetteer;
            }
        }
        // The lock is already released here, so opening a database does not hold up threads that
        // take or return a connection. A failed open is not remembered: the next request that
        // finds nothing idle tries again.
        try {
            return std::make_unique<Gazetteer>();
        } catch (const GazetteerUnavailable& e) {
            std::cerr << "geo: geocoding is unavailable: " << e.what() << std::endl;
            return nullptr;
        }
    }

    void give(std::unique_ptr<Gazetteer> gazetteer) {
        std::lock_guard lock(mutex);
        idle.push_back(std::move(gazetteer));
    }

    std::mutex mutex;
    std::vector<std::unique_ptr<Gazetteer>> idle;
};

template <typename Lookup> void lookUp(Lookup lookup, GeocodeCompletion completion) {
    // `mutable` lets the job move the completion on to the main queue; captures of a const lambda
    // would be copied instead.
    runloop::background().post([lookup = std::move(lookup), completion = std::move(completion)]() mutable {
        GeocodeResult result = GazetteerPool::shared().use(lookup);
        runloop::main().post([result = std::move(result), completion = std::move(completion)] {
            if (result.error)
                completion(std::nullopt, result.error);
            else
                completion(result.placemarks, std::nullopt);
        });
    });
}

} // namespace

void Geocoder::reverseGeocodeLocation(const Location& location, GeocodeCompletion completion) {
    reverseGeocodeLocation(location, deviceLocale(), std::move(completion));
}

void Geocoder::reverseGeocodeLocation(const Location& location, const std::string& locale,
                                      GeocodeCompletion completion) {
    // The coordinate and locale are captured by value because the look-up can outlive the caller's
    // arguments.
    lookUp([at = location.coordinate(), locale](Gazetteer& g) { return g.reverse(at, locale); },
           std::move(completion));
}

void Geocoder::geocodeAddressString(const std::string& text, GeocodeCompletion completion) {
    lookUp([text, locale = deviceLocale()](Gazetteer& g) { return g.forward(text, locale); },
           std::move(completion));
}

} // namespace geo
