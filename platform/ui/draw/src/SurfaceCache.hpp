#pragma once

#include <cairo.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace ui::draw {

// The last few images made for keys of one kind (drawing is main-thread only); the cache owns
// them. Key needs ==.
template <class Key>
class SurfaceCache {
public:
    explicit SurfaceCache(std::size_t capacity) : kept(capacity) {}
    ~SurfaceCache() {
        for (auto& entry : entries)
            cairo_surface_destroy(entry.second);
    }
    SurfaceCache(const SurfaceCache&) = delete;
    SurfaceCache& operator=(const SurfaceCache&) = delete;

    // The image for `key`, made by `make()` when there is none yet.
    template <class Make>
    cairo_surface_t* get(const Key& key, Make make) {
        auto found = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.first == key; });
        if (found != entries.end())
            return found->second;
        if (entries.size() == kept) {
            cairo_surface_destroy(entries.front().second);
            entries.erase(entries.begin());
        }
        entries.emplace_back(key, make());
        return entries.back().second;
    }

private:
    std::size_t kept;
    std::vector<std::pair<Key, cairo_surface_t*>> entries;
};

} // namespace ui::draw
