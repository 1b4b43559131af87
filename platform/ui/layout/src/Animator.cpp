/*
 * Turns changes of modifier values between layout passes into values that move with a clock. Each
 * update() walks the trees, records the targets it finds and starts a segment where a change came
 * with an animation; drawing then asks value() and insertion() for what to show at the current
 * clock. The pass number ties the tables together: whatever a walk did not stamp with it has left
 * the tree and is dropped.
 */
#include "Animator.hpp"

#include "Prefetch.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

namespace ui::layout {
namespace {

// Modifier components are 0 and 1, so -1 keeps this key apart from those of the element's modifier
// 0.
constexpr int insertionIndex = -1; // the key component of an insertion transition

// A cubic Bézier timing curve through (0,0), (x1,y1), (x2,y2), (1,1), solved for x.
double bezier(double x1, double y1, double x2, double y2, double x) {
    // One coordinate of the curve at parameter t, with the end points fixed at 0 and 1 and control
    // values a and b.
    auto at = [](double a, double b, double t) { return 3 * a * t * (1 - t) * (1 - t) + 3 * b * t * t * (1 - t) + t * t * t; };
    // Bisection works because x grows with t when both control x values lie in 0..1; 40 halvings
    // narrow t to about 1e-12.
    double lo = 0, hi = 1, t = x;
    for (int i = 0; i < 40; ++i) {
        t = (lo + hi) / 2;
        if (at(x1, x2, t) < x)
            lo = t;
        else
            hi = t;
    }
    return at(y1, y2, t);
}

// An underdamped spring that settles within the animation's duration.
double spring(double fraction) {
    constexpr double damping = 0.825;
    constexpr double settle = 6.0; // decay constants over the whole duration
    // Makes damping * omega equal 6, so the envelope ends at e^-6, about 0.0025. The value peaks
    // about 1 percent above 1 at roughly 0.76 of the duration; curveProgress() answers exactly 1
    // at the end, which removes the remainder.
    double omega = settle / damping;
    double t = fraction;
    double wd = omega * std::sqrt(1 - damping * damping);
    double envelope = std::exp(-damping * omega * t);
    return 1 - envelope * (std::cos(wd * t) + damping * omega / wd * std::sin(wd * t));
}

} // namespace

double curveProgress(AnimationCurve curve, double fraction) {
    if (fraction <= 0)
        return 0;
    if (fraction >= 1)
        return 1;
    switch (curve) {
    case AnimationCurve::linear: return fraction;
    case AnimationCurve::easeIn: return bezier(0.42, 0, 1, 1, fraction);
    case AnimationCurve::easeOut: return bezier(0, 0, 0.58, 1, fraction);
    case AnimationCurve::easeInOut: return bezier(0.42, 0, 0.58, 1, fraction);
    case AnimationCurve::spring: return spring(fraction);
    }
    return fraction;
}

bool Animator::running(const Segment& s) const { return clock < s.start + s.animation.duration; }

double Animator::presented(const Track& t) const {
    // A segment that has run out may stay in its track; from then on the target is shown.
    if (!t.segment || !running(*t.segment))
        return t.target;
    const Segment& s = *t.segment;
    double fraction = s.animation.duration > 0 ? (clock - s.start) / s.animation.duration : 1;
    // From 0 to 100, linear over 2 seconds: half a second in, the fraction is 0.25 and the value
    // 25.
    return s.from + (s.to - s.from) * curveProgress(s.animation.curve, fraction);
}

// Every value jumps to its target, insertions to 1, and the clock stays where it is.
void Animator::finish() {
    for (auto& [key, t] : tracks)
        t.segment.reset();
}

bool Animator::isAnimating() const {
    for (const auto& [key, t] : tracks)
        if (t.segment && running(*t.segment))
            return true;
    return false;
}

void Animator::track(const Key& key, double target, const std::optional<Animation>& animation) {
    auto [it, inserted] = tracks.try_emplace(key);
    Track& t = it->second;
    // Stamped before the early returns, or update() would erase a track whose target did not
    // change.
    t.seen = pass;
    // A first value has nothing to move from, so it is shown at once.
    if (inserted) {
        t.target = target;
        return;
    }
    // An unchanged target leaves a running segment alone, and a non-finite one is ignored in
    // favour of the last target.
    if (t.target == target || !std::isfinite(target))
        return;
    // Values move continuously from what is shown now, so a rotation from 0 to 4500 degrees
    // turns twelve and a half times rather than taking the short way.
    double from = presented(t);
    // Must follow the reading of `from`: without a running segment presented() answers the target,
    // and the movement would start at its end.
    t.target = target;
    // A change without animation also drops a running segment, so the value jumps.
    if (animation && animation->duration > 0 && std::isfinite(from))
        t.segment = Segment{from, target, clock, *animation};
    else
        t.segment.reset();
}

std::size_t Animator::KeyHash::operator()(const Key& k) const {
    auto [uid, modifier, component] = k;
    std::size_t h = std::hash<std::uint64_t>{}(uid);
    h ^= std::hash<std::size_t>{}(modifier) + 0x9e3779b97f4a7c15 + (h << 6) + (h >> 2);
    h ^= std::hash<int>{}(component) + 0x9e3779b97f4a7c15 + (h << 6) + (h >> 2);
    return h;
}

// `animation` is a copy: a modifier that replaces it affects this element and what is below it,
// not its siblings. `parentKnown` tells whether the parent was there before this pass.
void Animator::visit(Element& e, std::optional<Animation> animation, bool parentKnown) {
    auto [seen, isNew] = known.try_emplace(e.uid, pass);
    seen->second = pass;
    // Runs ahead of the tracking loop, so the animation chosen here also covers modifiers listed
    // before the one that sets it.
    for (std::size_t i = 0; i < e.modifiers.size(); ++i) {
        const auto& value = e.modifiers[i]->value;
        if (const auto* a = std::get_if<mod::AnimationValue>(&value)) {
            auto previous = watches.find(e.uid);
            // The first sight of a watched value is not a change, since there is nothing to
            // compare it with.
            bool changed = previous != watches.end() && previous->second.changedTo(a->watch);
            watches.insert_or_assign(e.uid, a->watch);
            if (changed)
                animation = a->animation;
        }
    }
    // Only the topmost new element gets a transition; its descendants have a new parent and come
    // in with it.
    if (isNew && parentKnown && animation) {
        // A node inserted by an animated change comes in through its transition.
        tracks[{e.uid, 0, insertionIndex}] = Track{1, Segment{0, 1, clock, *animation}, pass};
    } else if (auto it = tracks.find({e.uid, 0, insertionIndex}); it != tracks.end()) {
        it->second.seen = pass;
    }
    // Tracks are keyed by the modifier's position, so a modifier that moves to an unused index
    // starts there without animation.
    for (std::size_t i = 0; i < e.modifiers.size(); ++i) {
        const auto& value = e.modifiers[i]->value;
        if (const auto* offset = std::get_if<mod::Offset>(&value)) {
            track({e.uid, i, 0}, offset->x, animation);
            track({e.uid, i, 1}, offset->y, animation);
        } else if (const auto* rotation = std::get_if<mod::Rotation>(&value)) {
            // Tracked in degrees, so value() answers a rotation in degrees too.
            track({e.uid, i, 0}, rotation->angle.inDegrees(), animation);
        } else if (const auto* scale = std::get_if<mod::Scale>(&value)) {
            track({e.uid, i, 0}, scale->x, animation);
            track({e.uid, i, 1}, scale->y, animation);
        } else if (const auto* opacity = std::get_if<mod::Opacity>(&value)) {
            track({e.uid, i, 0}, opacity->value, animation);
        }
    }
    prefetchChildren(e.children);
    for (auto& child : e.children)
        visit(*child, animation, !isNew);
    for (auto& attachment : e.attachments)
        if (attachment.element)
            visit(*attachment.element, animation, !isNew);
    for (auto& screen : e.pushed)
        visit(*screen, animation, !isNew);
}

std::vector<std::uint64_t> Animator::update(const std::vector<Element*>& roots,
                                           const std::optional<Animation>& animation) {
    // Raised before the walk, so that an older stamp afterwards means not visited.
    ++pass;
    for (Element* root : roots)
        visit(*root, animation, known.contains(root->uid));
    std::erase_if(tracks, [&](const auto& entry) { return entry.second.seen != pass; });
    std::vector<std::uint64_t> gone;
    // Descendants of a removed element are listed as well, each by its own uid.
    std::erase_if(known, [&](const auto& entry) {
        if (entry.second == pass)
            return false;
        gone.push_back(entry.first);
        return true;
    });
    // By uid: pictures that leave together are drawn in an order that hashing does not change.
    std::sort(gone.begin(), gone.end());
    // Needs `known` already pruned, as it keeps the watches of the elements left there.
    std::erase_if(watches, [&](const auto& entry) { return !known.contains(entry.first); });
    return gone;
}

// Without a track the caller's own target comes back, as for an element that update() has not
// visited yet.
double Animator::value(const Element& e, std::size_t modifierIndex, int component, double target) const {
    auto it = tracks.find({e.uid, modifierIndex, component});
    return it == tracks.end() ? target : presented(it->second);
}

// An element that appeared without animation has no such track and counts as fully in.
double Animator::insertion(const Element& e) const {
    auto it = tracks.find({e.uid, 0, insertionIndex});
    return it == tracks.end() ? 1 : presented(it->second);
}

} // namespace ui::layout
