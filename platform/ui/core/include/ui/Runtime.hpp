#pragma once

#include "ui/Element.hpp"
#include "ui/Node.hpp"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The update cycle of one window's tree, shared by the window host and the test host.
//
// A step is one job of the main queue (an input event, a reply, a callback). Writes during a step
// only mark views dirty. After the step, update() re-evaluates the dirty views top-down and
// reconciles the tree, then runs, in tree order, the disappear actions of removed nodes, the
// appear actions of new ones and the change actions whose watched value differs from the one
// recorded; each action is a step of its own, followed by the cycle again, until nothing is dirty.
// Then the layout hook runs once. Tree changes asked for from inside a step (a root switch, a push
// or a pop) are applied when the step ends.
namespace ui {

// The alert presented now.
struct PresentedAlert {
    const Element* owner = nullptr;
    std::string title;
    std::string message;
    std::vector<AlertButton> buttons; // at least one ("OK" when the screen gave none)
    Binding<bool> isPresented;
};

// The title bar of a navigation container, from the screen it shows.
struct NavigationBar {
    std::string title;
    TitleDisplay displayMode = TitleDisplay::automatic;
    // Toolbar item contents: elements of the tree, which the layout places and draws.
    std::vector<Element*> leading;
    std::vector<Element*> trailing;
    bool showsBackButton = false;
};

class Runtime {
public:
    explicit Runtime(Size size = {393, 852});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Installs `root` in place of the current tree, whose values are released (their destructors
    // run). Applied at once outside a step, at the end of the step inside one.
    void setRoot(Node root);
    Element* root() { return rootElement.get(); }
    const Element* root() const { return rootElement.get(); }

    Size size() const { return windowSize; }
    void setSize(Size size);

    // Runs `event` as one step, then the cycle (input events of the hosts go through this).
    void perform(const std::function<void()>& event);
    // Whether a write, a publish or a queued tree change waits for the cycle.
    bool needsUpdate() const;
    // The cycle, until nothing is dirty; then the layout hook.
    void update();

    // Presentation, as the hosts draw and drive it.
    std::optional<PresentedAlert> alert() const;
    // Dismisses the alert (its flag becomes false), then runs the button's action; one step.
    void tapAlertButton(std::size_t index);
    // Presented sheets, bottom to top (each the root element of the sheet's content).
    std::vector<const Element*> sheets() const;
    std::vector<Element*> sheets(); // the same, for the layout that places and draws them
    // The user's dismiss gesture on the top sheet: lowers its flag and runs its dismiss action.
    void dismissTopSheet();
    NavigationBar navigationBar(const Element& container) const;
    // Pops the top screen of `container`; the screen under it appears again.
    void goBack(const Element& container);
    // The nearest visible navigation container with a pushed screen (what a back gesture pops).
    const Element* backTarget() const;
    // What a tap on `element` reaches: the element or its nearest ancestor that is a button, a
    // link or carries a tap gesture (within its presentation layer), or null.
    const Element* tapTarget(const Element& element) const;
    // Runs the tap target's action (a link pushes its destination) as one step.
    void activate(const Element& target);

    // Layout pass run at the end of every update (the layout engine installs it).
    using LayoutHook = std::function<void(Runtime&)>;
    void setLayoutHook(LayoutHook hook) { layoutHook = std::move(hook); }
    // Runs the layout hook now (after installing one, or when the window's size changed).
    void relayout() {
        if (layoutHook) {
            layoutHook(*this);
        }
    }
    // Called when something is marked dirty, so a host sleeping in its event wait can wake.
    void setWakeHook(std::function<void()> hook) { wakeHook = std::move(hook); }
    // The animation of the writes applied by the last update (none: not animated).
    const std::optional<Animation>& lastAnimation() const { return animation; }
    // Number of re-evaluations of views so far (for tests and benchmarks).
    std::uint64_t evaluations() const { return evaluationCount; }

    // Steps that do not go through perform() (main-queue jobs run by the application) bracket
    // themselves with these, so tree changes they ask for wait for the end of the step.
    void beginStep() { ++stepDepth; }
    void endStep();

    // Internal (state slots, published objects, the reconciler).
    void markDirty(Element& view);
    void noteAnimation(const std::optional<Animation>& a);
    std::uint64_t nextUid() { return ++uidCounter; }
    void countEvaluation() { ++evaluationCount; }
    void noteTreeChanged() { treeChanged = true; }
    void queueDisappear(std::function<void()> action) { disappearing.push_back(std::move(action)); }
    void queueAppear(std::function<void()> action) { appearing.push_back(std::move(action)); }
    void queueChange(std::function<void()> action) { changing.push_back(std::move(action)); }
    // Pushes `destination` onto `container` (a navigation container) at the end of the step.
    void push(const Element& container, const Node& destination);
    // The element with `uid` in this tree, or null.
    Element* find(std::uint64_t uid);

private:
    void whenStepEnds(std::function<void()> change);
    void applyTreeChanges();
    void reevaluateDirty();
    void syncAppearance();
    void collectActions();
    void replaceRoot(const Node& root);

    Size windowSize;
    std::unique_ptr<Element> rootElement;
    std::deque<std::function<void()>> treeChanges;
    std::deque<std::function<void()>> actions;
    std::vector<std::function<void()>> disappearing;
    std::vector<std::function<void()>> appearing;
    std::vector<std::function<void()>> changing;
    bool anyDirty = false;
    bool treeChanged = false;
    int stepDepth = 0;
    std::optional<Animation> pendingAnimation;
    std::optional<Animation> animation;
    LayoutHook layoutHook;
    std::function<void()> wakeHook;
    std::uint64_t uidCounter = 0;
    std::uint64_t evaluationCount = 0;
};

} // namespace ui
