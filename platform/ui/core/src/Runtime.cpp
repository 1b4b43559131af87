/*
 * Brings the installed element tree in line with state. Events and state changes mark views dirty
 * or queue tree changes; update() applies these, re-evaluates views, works out what appeared or
 * disappeared and runs the resulting actions until nothing is left, then lays out. Setting the
 * root, pushing and going back pass through whenStepEnds(), which holds them while stepDepth is
 * above zero, so that a screen is not swapped out in the middle of a running event.
 */
#include "ui/Runtime.hpp"

#include "Reconciler.hpp"
#include "Walk.hpp"

#include <cstdio>
#include <cstdlib>

namespace ui {
namespace {

// A cycle that keeps producing work is a loop between actions and state; stop it loudly.
constexpr int maxStepsPerUpdate = 100000;

} // namespace

Runtime::Runtime(Size size) : windowSize(size) {}

Runtime::~Runtime() {
    // Values are released from the leaves up; their disappear actions are not run any more.
    rootElement.reset();
}

void Runtime::setSize(Size size) {
    windowSize = size;
    treeChanged = true;
}

// Outside a step the change runs at once; inside one it stays queued for the next update() pass,
// in the order asked for.
void Runtime::whenStepEnds(std::function<void()> change) {
    treeChanges.push_back(std::move(change));
    if (stepDepth == 0) {
        applyTreeChanges();
    }
}

void Runtime::applyTreeChanges() {
    while (!treeChanges.empty()) {
        // Taken off the queue before it runs, as the change may itself queue more or come back
        // into this loop.
        auto change = std::move(treeChanges.front());
        treeChanges.pop_front();
        change();
    }
}

void Runtime::setRoot(Node root) {
    whenStepEnds([this, root = std::move(root)] { replaceRoot(root); });
}

void Runtime::replaceRoot(const Node& root) {
    // The new root is built before the old tree is released, as a window swaps its controller.
    auto old = std::move(rootElement);
    rootElement = detail::install(*this, nullptr, 0, root, Environment{});
    if (old) {
        detail::release(std::move(old));
    }
}

// Lowers the depth and nothing more: changes queued during the step wait for update(), which
// perform() calls straight after.
void Runtime::endStep() {
    --stepDepth;
}

void Runtime::perform(const std::function<void()>& event) {
    beginStep();
    event();
    endStep();
    update();
}

bool Runtime::needsUpdate() const {
    return anyDirty || treeChanged || !treeChanges.empty() || !actions.empty();
}

void Runtime::markDirty(Element& view) {
    view.dirty = true;
    // Stops at the first ancestor already flagged, since those above it were flagged with it. A
    // second dirty view in the same branch climbs only to that point.
    for (Element* p = view.parent; p && !p->dirtyBelow; p = p->parent) {
        p->dirtyBelow = true;
    }
    anyDirty = true;
    if (wakeHook) {
        wakeHook();
    }
}

void Runtime::noteAnimation(const std::optional<Animation>& a) {
    if (a) {
        pendingAnimation = a;
    }
}

void Runtime::reevaluateDirty() {
    // Cleared first, so that a view marked dirty during re-evaluation sets it again and update()
    // makes another pass.
    anyDirty = false;
    if (rootElement) {
        detail::reevaluateDirty(*rootElement);
    }
}

namespace {

void queueAppear(Element& e) {
    for (const Modifier* m : e.modifiers) {
        if (auto* a = std::get_if<mod::OnAppear>(&m->value); a && a->action) {
            e.runtime.queueAppear(a->action);
        }
    }
}

// Brings `appeared` in line with what is on screen: new elements appear, covered screens disappear.
void sync(Element& e, bool visible) {
    if (!visible) {
        detail::disappearAll(e);
        return;
    }
    if (!e.appeared) {
        e.appeared = true;
        queueAppear(e);
    }
    if (e.kind() == Kind::navigationView) {
        const Element* top = e.visibleScreen();
        // With screens A and B pushed, B is on top: the content and A are passed false, B true.
        for (auto& child : e.children) {
            sync(*child, child.get() == top);
        }
        for (auto& screen : e.pushed) {
            sync(*screen, screen.get() == top);
        }
    } else {
        for (auto& child : e.children) {
            sync(*child, true);
        }
    }
    for (auto& a : e.attachments) {
        sync(*a.element, true);
    }
}

} // namespace

void Runtime::syncAppearance() {
    if (rootElement) {
        sync(*rootElement, true);
    }
}

void Runtime::collectActions() {
    // Disappear actions go first, then appear, then change actions, behind any still waiting from
    // an earlier pass.
    for (auto* list : {&disappearing, &appearing, &changing}) {
        for (auto& action : *list) {
            actions.push_back(std::move(action));
        }
        list->clear();
    }
}

void Runtime::update() {
    // The cycle counts as a step, so tree changes asked for while views are built wait their turn.
    beginStep();
    for (int steps = 0;; ++steps) {
        if (steps > maxStepsPerUpdate) {
            std::fprintf(stderr, "ui: the update cycle does not settle; an appear or change action keeps "
                                 "changing state that triggers it again.\n");
            std::abort();
        }
        applyTreeChanges();
        if (anyDirty) {
            reevaluateDirty();
        }
        if (anyDirty || !treeChanges.empty()) {
            continue;
        }
        if (treeChanged) {
            treeChanged = false;
            syncAppearance();
        }
        collectActions();
        if (actions.empty()) {
            break;
        }
        // One action per pass: what it changes is applied and re-evaluated before the next action
        // runs, so that one meets an up-to-date tree.
        auto action = std::move(actions.front());
        actions.pop_front();
        action();
    }
    endStep();
    // Handed over for this layout and then emptied, so that the next update starts with none.
    animation = pendingAnimation;
    pendingAnimation.reset();
    relayout();
}

Element* Runtime::find(std::uint64_t uid) {
    Element* found = nullptr;
    if (rootElement) {
        detail::walkAll(*rootElement, [&](Element& e) {
            if (e.uid == uid) {
                found = &e;
            }
        });
    }
    return found;
}

void Runtime::push(const Element& container, const Node& destination) {
    // Captures the uid, not the reference: the container may be gone by the time the change runs,
    // and the push is then dropped.
    whenStepEnds([this, uid = container.uid, destination] {
        if (Element* c = find(uid)) {
            c->pushed.push_back(detail::install(*this, c, c->pushed.size(), destination, c->environment));
            treeChanged = true;
        }
    });
}

void Runtime::goBack(const Element& container) {
    whenStepEnds([this, uid = container.uid] {
        Element* c = find(uid);
        if (c && !c->pushed.empty()) {
            auto top = std::move(c->pushed.back());
            c->pushed.pop_back();
            detail::release(std::move(top));
        }
    });
}

} // namespace ui
