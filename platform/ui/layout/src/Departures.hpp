#pragma once

#include "ui/Element.hpp"
#include "ui/draw/Canvas.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace ui::layout {

// Nodes that leave through a transition are gone from the tree when the animation starts, so
// the picture of each node with a transition of its own is kept as it was last drawn, and a
// removed node's picture is drawn leaving (sliding out, moving to its edge, fading) afterwards.
class Departures {
public:
    Departures() = default;
    ~Departures();
    Departures(const Departures&) = delete;
    Departures& operator=(const Departures&) = delete;

    // Replaces the element's picture: `picture` covers `bounds` (window coordinates) at `scale`.
    void keep(const Element& e, cairo_surface_t* picture, Rect bounds, double scale);
    // After a layout pass: the pictures of `gone` elements leave with `animation` from `now`
    // (without one they are dropped at once).
    void depart(const std::vector<std::uint64_t>& gone, const std::optional<Animation>& animation, double now);
    void draw(draw::Canvas& canvas, Rect window, double now);
    bool running(double now) const;
    void finish();

private:
    struct Picture {
        cairo_surface_t* surface = nullptr;
        Rect bounds;
        Rect frame;
        double scale = 1;
        Transition transition;
    };
    struct Leaving {
        Picture picture;
        double start;
        Animation animation;
    };
    static void release(Picture& p);

    std::map<std::uint64_t, Picture> kept;
    std::vector<Leaving> leaving;
};

} // namespace ui::layout
