/*
 * Drives one window: step runs queued work and updates the tree, redraw paints the damaged areas,
 * and handle routes input. Above the tree lie the control overlay, the calendar and the system
 * prompt, painted in that order and offered taps from the top down. The prompt queue is shared
 * with the location presenter, and the first entry is the one shown. What was last drawn over the
 * tree is remembered between redraws, so that its old place is repainted too.
 */
#include "ui/TreeScene.hpp"

#include "ControlOverlay.hpp"
#include "TreeWalk.hpp"
#include "ui/CalendarPopover.hpp"

#include <cairo.h>
#include <cmath>
#include <geo/SimulatedDevice.hpp>
#include <runloop/Queues.hpp>

namespace ui {
namespace {

// A step runs queued jobs for at most this long, so input is not starved by a busy queue.
constexpr auto stepBudget = std::chrono::milliseconds(50);

// `r` grown to the device pixels it touches, so that a clip to it and a copy of it agree.
Rect wholePixels(Rect r, double scale) {
    // At scale 2, a span from 10.3 to 20.2 covers device pixels 20 to 41 and so becomes 10 to
    // 20.5.
    double x0 = std::floor(r.minX() * scale), y0 = std::floor(r.minY() * scale);
    double x1 = std::ceil(r.maxX() * scale), y1 = std::ceil(r.maxY() * scale);
    return {{x0 / scale, y0 / scale}, {(x1 - x0) / scale, (y1 - y0) / scale}};
}

} // namespace

TreeScene::TreeScene(Window& w) : window(w), painter(w.runtime()), input(w.runtime()) {
    // The presenter holds the prompt list weakly, so it does not keep the list alive after the
    // scene.
    geo::device::setPromptPresenter([weak = std::weak_ptr(prompts), name = appName](geo::device::PromptAnswer answer) {
        auto list = weak.lock();
        if (!list) return; // the window is gone: the question stays unanswered
        list->push_back({"Allow \u201c" + *name + "\u201d to use your location?",
                         {"Allow While Using App", "Don't Allow"},
                         [answer](std::size_t button) { answer(button == 0); }});
    });
}

TreeScene::~TreeScene() { geo::device::setPromptPresenter({}); }

// Returns whether the picture may have changed. The tree is updated after the jobs and before the
// focus follows it, so that input sees the new elements.
bool TreeScene::step() {
    auto& app = Application::shared();
    auto until = std::chrono::steady_clock::now() + stepBudget;
    // Input handled since the last step counts as a change.
    bool changed = std::exchange(dirty, false);
    while (std::chrono::steady_clock::now() < until && app.runStep()) changed = true;
    if (runloop::main().pending() > 0) runloop::main().post([] {}); // wake again for the rest
    if (app.needsUpdate()) {
        app.updateWindows();
        changed = true;
    }
    input.followTree();
    if (app.needsUpdate()) app.updateWindows(); // focus flags written while following the tree
    if (animating()) {
        auto now = std::chrono::steady_clock::now();
        // The first animated step only records the time, since there is no earlier frame to
        // measure from.
        if (lastFrame) painter.advance(std::chrono::duration<double>(now - *lastFrame).count());
        lastFrame = now;
        changed = true;
    } else {
        // Forgotten while nothing moves, or the next animation would jump ahead by the idle time.
        lastFrame.reset();
    }
    return changed;
}

void TreeScene::draw(cairo_t* cr, double width, double height, double scale) {
    painter.forgetDrawn();
    redraw(cr, width, height, scale);
}

// Returns the areas painted, in points, and an empty list when nothing was damaged and the target
// was left untouched. Partial areas come back widened to whole pixels.
std::vector<Rect> TreeScene::redraw(cairo_t* cr, double width, double height, double scale) {
    Runtime& runtime = window.runtime();
    // Layout is redone here only for a new size, and before the damage is taken so that it
    // reflects the new frames.
    if (runtime.size() != Size{width, height}) {
        runtime.setSize({width, height});
        painter.layout();
    }
    const auto* focus = input.focus();
    painter.setEditedField(focus ? focus->field : 0, focus ? &focus->editing : nullptr);
    std::vector<Rect> areas = overlayDamage(painter.takeDamage());
    if (areas.empty()) return areas;
    Rect all{{0, 0}, windowSize()};
    draw::Canvas canvas(cairo_get_target(cr), scale);
    // A single area covering the window needs no clip.
    if (areas.size() != 1 || areas.front() != all) {
        for (Rect& r : areas) r = wholePixels(r, scale);
        canvas.clip(areas);
    }
    painter.draw(canvas);
    drawControlOverlay(canvas, input);
    if (const auto* open = input.calendar())
        if (const Element* picker = runtime.find(open->picker); picker && picker->layout.valid)
            CalendarPopover(open->calendar, picker->layout.frame, windowSize()).draw(canvas);
    if (auto card = systemAlert()) card->draw(canvas);
    return areas;
}

// Adds to the tree's damage what the window draws over the tree.
std::vector<Rect> TreeScene::overlayDamage(std::vector<Rect> areas) {
    Rect all{{0, 0}, windowSize()};
    std::optional<Rect> pressed;
    if (auto uid = input.pressed())
        if (const Element* control = window.runtime().find(*uid); control && control->layout.valid)
            pressed = control->layout.frame.insetBy(-1, -1); // with its antialiased edge
    // Stored before any of the returns below, so that the next call knows which press was drawn
    // even when this one repaints everything.
    std::optional<Rect> before = std::exchange(pressedDrawn, pressed);
    bool popup = input.calendar() || !prompts->empty();
    // The exchange has to come first: behind a true popup it would be skipped, and the closing of
    // a popup would go unnoticed. The whole window is repainted while one is open and once more
    // after it closes.
    if (std::exchange(popupDrawn, popup) || popup) return {all};
    if (areas.size() == 1 && areas.front() == all) return areas;
    // A pressed control's shade takes its colour from the picture beside it, which may have changed.
    if (pressed != before || (pressed && !areas.empty()))
        for (const auto& r : {pressed, before})
            if (r) areas.push_back(*r);
    return areas;
}

void TreeScene::handle(const InputEvent& event) {
    dirty = true;
    auto* tap = std::get_if<Tap>(&event);
    // A system prompt takes all input. Taps beside its buttons and other events are dropped, so
    // nothing reaches the layers below.
    if (auto card = systemAlert()) {
        if (!tap) return;
        if (auto index = card->buttonAt({tap->x, tap->y})) {
            // The answer is moved out and its prompt removed before the call, so an answer that
            // presents another prompt works on a list already without this one.
            auto answer = std::move(prompts->front().answer);
            prompts->erase(prompts->begin());
            if (answer) answer(*index);
        }
        return;
    }
    if (auto alert = window.runtime().alert()) {
        if (tap) tapAlert(*alert, {tap->x, tap->y});
        return;
    }
    // Only taps are diverted to the calendar; keys still go to input, where Escape closes it.
    if (input.calendar() && tap) return tapCalendar({tap->x, tap->y});
    input.handle(event);
}

void TreeScene::tapAlert(const PresentedAlert& alert, Point at) {
    if (auto index = AlertCard(alert, windowSize()).buttonAt({at.x, at.y})) window.runtime().tapAlertButton(*index);
}

void TreeScene::tapCalendar(Point at) {
    auto* open = input.calendar();
    const Element* picker = window.runtime().find(open->picker);
    // The picker may have left the tree while its calendar was open, and then there is no frame to
    // place the popover by.
    if (!picker) return input.closeCalendar();
    auto& calendar = open->calendar;
    CalendarPopover popover(calendar, picker->layout.frame, windowSize());
    if (!popover.box().contains(at))
        return input.closeCalendar();
    auto hit = popover.hitAt(at);
    // A tap inside the box but on no control leaves the calendar open.
    if (!hit) return;
    switch (hit->action) {
    case CalendarPopover::Action::previousYear: calendar.showPreviousYear(); break;
    case CalendarPopover::Action::previousMonth: calendar.showPreviousMonth(); break;
    case CalendarPopover::Action::nextMonth: calendar.showNextMonth(); break;
    case CalendarPopover::Action::nextYear: calendar.showNextYear(); break;
    // This closes the calendar as well, once the day yields a date.
    case CalendarPopover::Action::day: input.chooseDay(hit->day); break;
    }
}

bool TreeScene::animating() const { return painter.isAnimating() || spinnerShown(); }

// A progress view without a fraction spins and so needs frames for as long as it is visible.
// Sheets are looked through separately from the root.
bool TreeScene::spinnerShown() const {
    bool shown = false;
    auto look = [&](const Element& e) {
        if (e.kind() == Kind::progressView && !e.props<ProgressProps>().fraction) shown = true;
    };
    if (const Element* root = window.runtime().root()) visitVisible(*root, look);
    for (const Element* sheet : window.runtime().sheets()) visitVisible(*sheet, look);
    return shown;
}

std::optional<TextInputArea> TreeScene::textInputArea() const {
    // While a prompt is up the focused field reports no area, as it cannot be typed into.
    return prompts->empty() ? input.textInputArea() : std::nullopt;
}

void TreeScene::presentSystemAlert(std::string title, std::vector<std::string> buttons,
                                   std::function<void(std::size_t)> answer) {
    // Queued behind the prompts already waiting. The answer receives the index of the tapped
    // button in the order given here.
    prompts->push_back({std::move(title), std::move(buttons), std::move(answer)});
    dirty = true;
}

// The card is built anew on each call from the oldest prompt and the current window size, so
// drawing and hit testing use the same layout.
std::optional<AlertCard> TreeScene::systemAlert() const {
    if (prompts->empty()) return std::nullopt;
    const Prompt& prompt = prompts->front();
    std::vector<AlertCard::Button> buttons;
    for (const auto& label : prompt.buttons) buttons.push_back({label});
    return AlertCard(prompt.title, "", buttons, windowSize());
}

Size TreeScene::windowSize() const {
    return window.runtime().size();
}

} // namespace ui
