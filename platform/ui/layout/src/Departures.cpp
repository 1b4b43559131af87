/*
 * Holds a picture of each element that may leave and plays its departure once the element is gone.
 * keep stores or replaces a picture by uid, depart moves those of removed elements into the
 * leaving list, and draw paints them until their time is up. A surface has one owner at a time,
 * either kept or leaving, and ends in release.
 */
#include "Departures.hpp"

#include "Animator.hpp"
#include "Painter.hpp"

#include <cairo.h>

#include <algorithm>

namespace ui::layout {

Departures::~Departures() {
    finish();
    for (auto& [uid, picture] : kept)
        release(picture);
}

void Departures::release(Picture& p) {
    if (p.surface)
        cairo_surface_destroy(p.surface);
    p.surface = nullptr;
}

void Departures::keep(const Element& e, cairo_surface_t* picture, Rect bounds, double scale) {
    const auto* transition = e.modifier<mod::TransitionValue>();
    Picture& p = kept[e.uid];
    // The previous surface has to be freed before the assignment overwrites its only pointer.
    release(p);
    p = {picture, bounds, e.layout.frame, scale, transition ? transition->transition : Transition::opacity()};
}

void Departures::depart(const std::vector<std::uint64_t>& gone, const std::optional<Animation>& animation,
                        double now) {
    for (std::uint64_t uid : gone) {
        auto it = kept.find(uid);
        if (it == kept.end())
            continue;
        // A duration of zero is dropped here because draw divides by it.
        if (animation && animation->duration > 0)
            leaving.push_back({it->second, now, *animation});
        else
            release(it->second);
        // The surface now belongs to the leaving list or is already released, so the entry goes
        // without releasing it.
        kept.erase(it);
    }
}

void Departures::draw(draw::Canvas& canvas, Rect window, double now) {
    std::erase_if(leaving, [&](Leaving& l) {
        bool done = now >= l.start + l.animation.duration;
        if (done)
            release(l.picture);
        return done;
    });
    for (const Leaving& l : leaving) {
        // Runs from 1, fully present, towards 0.
        double shown = 1 - curveProgress(l.animation.curve, (now - l.start) / l.animation.duration);
        Point shift = transitionOffset(l.picture.transition, l.picture.frame, window, shown);
        bool fades = l.picture.transition.kind == TransitionKind::opacity ||
                     l.picture.transition.kind == TransitionKind::scale;
        cairo_t* cr = canvas.cairo();
        cairo_save(cr);
        cairo_translate(cr, l.picture.bounds.minX() + shift.x, l.picture.bounds.minY() + shift.y);
        // A surface made at scale 2 has two pixels per unit, so it is drawn at half size.
        cairo_scale(cr, 1 / l.picture.scale, 1 / l.picture.scale);
        cairo_set_source_surface(cr, l.picture.surface, 0, 0);
        cairo_paint_with_alpha(cr, fades ? std::clamp(shown, 0.0, 1.0) : 1.0);
        cairo_restore(cr);
    }
}

bool Departures::running(double now) const {
    return std::any_of(leaving.begin(), leaving.end(),
                       [&](const Leaving& l) { return now < l.start + l.animation.duration; });
}

void Departures::finish() {
    for (Leaving& l : leaving)
        release(l.picture);
    leaving.clear();
}

} // namespace ui::layout
