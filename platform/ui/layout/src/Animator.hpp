#pragma once

#include "ui/Element.hpp"

#include <cstdint>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace ui::layout {

// Progress 0..1 of an animation curve at a fraction 0..1 of its duration (springs may overshoot).
double curveProgress(AnimationCurve curve, double fraction);

// Interpolates the animatable modifiers (offset, rotation, scale, opacity) and the transitions of
// inserted nodes on a clock the host advances. After each layout pass, `update` compares every
// target with the one recorded before and starts an animation when the change was animated.
class Animator {
public:
    double now() const { return clock; }
    void advance(double seconds) { clock += seconds; }
    void finish();
    bool isAnimating() const;

    // After a layout pass of the window's tree and its presented sheets; answers the elements
    // that were there at the last pass and are gone now.
    std::vector<std::uint64_t> update(const std::vector<Element*>& roots, const std::optional<Animation>& animation);

    // The value shown now for a component of an element's modifier.
    double value(const Element& e, std::size_t modifierIndex, int component, double target) const;
    // How far an inserted element has come in (1: fully in).
    double insertion(const Element& e) const;

private:
    struct Segment {
        double from = 0;
        double to = 0;
        double start = 0;
        Animation animation;
    };
    struct Track {
        double target = 0;
        std::optional<Segment> segment;
        unsigned seen = 0;
    };
    using Key = std::tuple<std::uint64_t, std::size_t, int>;
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };

    void visit(Element& e, std::optional<Animation> animation, bool parentKnown);
    void track(const Key& key, double target, const std::optional<Animation>& animation);
    double presented(const Track& t) const;
    bool running(const Segment& s) const;

    double clock = 0;
    unsigned pass = 0;
    // Every element is looked up in these on every pass: hashed, so that a look-up in a large
    // tree costs no walk down a tree of its own.
    std::unordered_map<Key, Track, KeyHash> tracks;
    std::unordered_map<std::uint64_t, ChangeWatch> watches; // last value of each `animation` modifier
    std::unordered_map<std::uint64_t, unsigned> known;      // elements seen, by uid, with the pass last seen
};

} // namespace ui::layout
