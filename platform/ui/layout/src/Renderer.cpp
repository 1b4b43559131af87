/*
 * Lays out a runtime's root and sheets, draws them, and reports which areas of the window need
 * repainting. A layout pass measures and places each tree, then gives them all to the animator;
 * the elements it returns as gone pass to the departures. Drawing and damage tracking read the
 * same animator, edited field and departures from the shared state, so both follow the latest
 * layout.
 */
#include "ui/layout/Renderer.hpp"

#include "Animator.hpp"
#include "Damage.hpp"
#include "Departures.hpp"
#include "Engine.hpp"
#include "Painter.hpp"
#include "PresentationPainter.hpp"
#include "ui/AlertCard.hpp"
#include "ui/draw/Canvas.hpp"
#include "ui/draw/Surface.hpp"
#include "ui/draw/Text.hpp"

#include <functional>
#include <optional>

namespace ui {

struct Renderer::State {
    EdgeInsets safe;
    unsigned pass = 0;
    layout::Engine::Workspace workspace;
    layout::Animator animator;
    layout::Departures departures;
    layout::EditedField edited;
    layout::DamageTracker damage;
    // What the last frame drew over the whole window: leaving pictures, the sheets' dimming, the
    // alert. A change of any of them repaints everything.
    std::optional<std::uint64_t> overWindow;
    Size drawnSize;
};

namespace {

Rect insetRect(Rect r, const EdgeInsets& e) {
    return {{r.minX() + e.leading, r.minY() + e.top},
            {r.size.width - e.leading - e.trailing, r.size.height - e.top - e.bottom}};
}

} // namespace

Renderer::Renderer(Runtime& tree, EdgeInsets safeArea) : runtime(tree), state(std::make_unique<State>()) {
    state->safe = safeArea;
    // The hook captures this object, so the destructor clears it. The safe area is stored first
    // because the layout below reads it.
    runtime.setLayoutHook([this](Runtime&) { layout(); });
    layout();
}

Renderer::~Renderer() { runtime.setLayoutHook({}); }

void Renderer::layout() {
    Element* root = runtime.root();
    if (!root)
        return;
    draw::forgetUnusedTexts(); // what the last frame did not measure or draw
    Rect window{{0, 0}, runtime.size()};
    layout::Engine engine(window, state->safe, ++state->pass, state->workspace);
    Rect safeRect = insetRect(window, state->safe);
    Size size = engine.measure(*root, layout::Proposal::of(safeRect.size));
    engine.place(*root, {layout::aligned(size, safeRect, Alignment::center), size}, layout::Proposal::of(safeRect.size));
    // Root first, then sheets in the runtime's order: the animator sees them all in one update.
    std::vector<Element*> roots{root};
    for (Element* sheet : runtime.sheets()) {
        Element& content = *sheet;
        Rect area = layout::sheetContentArea(window, state->safe);
        Size s = engine.measure(content, layout::Proposal::of(area.size));
        engine.place(content, {layout::aligned(s, area, Alignment::top), s}, layout::Proposal::of(area.size));
        roots.push_back(&content);
    }
    auto gone = state->animator.update(roots, runtime.lastAnimation());
    // Departures start at the animator's current time, the clock later used to draw them and to
    // tell whether they still run.
    state->departures.depart(gone, runtime.lastAnimation(), state->animator.now());
}

void Renderer::draw(draw::Canvas& canvas) {
    Rect window{{0, 0}, runtime.size()};
    canvas.clear(draw::colors::white);
    layout::Painter painter(state->animator, state->departures, window, state->edited);
    if (Element* root = runtime.root())
        painter.draw(canvas, *root);
    // Leaving pictures go over the root but under the sheets and the alert.
    state->departures.draw(canvas, window, state->animator.now());
    for (Element* sheet : runtime.sheets()) {
        layout::drawSheetCard(canvas, window, state->safe);
        painter.draw(canvas, *sheet);
    }
    if (auto alert = runtime.alert())
        AlertCard(*alert, {window.size.width, window.size.height}).draw(canvas);
}

namespace {

std::uint64_t wholeWindowLook(const Runtime& runtime, bool leaving) {
    std::hash<std::string> text;
    std::uint64_t h = leaving;
    // Each step depends on the hash so far, so the same sheets in another order give another
    // value.
    auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 0x100000001b3ull + 0x9e3779b97f4a7c15ull; };
    for (const Element* sheet : runtime.sheets()) mix(sheet->uid);
    if (auto alert = runtime.alert()) {
        mix(text(alert->title)), mix(text(alert->message));
        for (const auto& button : alert->buttons) mix(text(button.label)), mix(std::uint64_t(button.role));
    }
    return h;
}

} // namespace

std::vector<Rect> Renderer::takeDamage() {
    Rect window{{0, 0}, runtime.size()};
    std::vector<Element*> roots;
    if (Element* root = runtime.root()) roots.push_back(root);
    for (Element* sheet : runtime.sheets()) roots.push_back(sheet);
    // The tracker is updated even when the whole window is returned below, so the next frame is
    // compared with this one.
    auto areas = state->damage.update(roots, {state->animator, state->edited, window});
    bool leaving = state->departures.running(state->animator.now());
    std::uint64_t over = wholeWindowLook(runtime, leaving);
    // An empty `overWindow`, as on the first frame, differs from every hash and repaints
    // everything. When the last departure ends, `leaving` turns from 1 to 0 and changes the hash,
    // which gives one more full repaint without the picture.
    bool whole = state->overWindow != over || leaving || state->drawnSize != runtime.size();
    state->overWindow = over;
    state->drawnSize = runtime.size();
    if (whole) return {window};
    return areas;
}

void Renderer::forgetDrawn() {
    state->overWindow.reset();
    state->damage.forget();
}

void Renderer::setEditedField(std::uint64_t field, const TextEditingModel* editing) {
    // Only the pointer is kept, so the model must outlive its use here or be replaced by another
    // call.
    state->edited = {field, editing};
}

bool Renderer::snapshot(const std::string& path, double scale) {
    draw::Surface surface({runtime.size().width, runtime.size().height}, scale);
    {
        draw::Canvas canvas(surface);
        draw(canvas);
    }
    return surface.writePng(path);
}

double Renderer::now() const { return state->animator.now(); }
void Renderer::advance(double seconds) { state->animator.advance(seconds); }
void Renderer::finishAnimations() {
    // Departures are finished as well, since `isAnimating` stays true while either runs.
    state->animator.finish();
    state->departures.finish();
}

bool Renderer::isAnimating() const {
    return state->animator.isAnimating() || state->departures.running(state->animator.now());
}

} // namespace ui
