/*
 * Works out what is presented at the moment (sheets, alerts, the navigation bar) and carries out
 * the taps and dismissals that act on it. Nothing is stored about presentation: each query walks
 * the tree in layers, the root first and then the open sheets from bottom to top. State is changed
 * by setting the presenting flag to false, or by a push or go-back on a navigation container.
 * Those calls go through perform(), except in the action that dismissAction() hands out, which is
 * called from the caller's own code.
 */
#include "BuildContext.hpp"
#include "Walk.hpp"

#include "ui/Runtime.hpp"

namespace ui {
namespace {

// Appends the sheets of a layer, with those nested in a sheet directly after it, so that the last
// entry is the topmost one. The pointer type is a parameter to serve both the const and the
// mutable query.
template <class Pointer>
void collectSheets(const Element& layer, std::vector<Pointer>& out) {
    detail::walkVisible(layer, [&](const Element& e) {
        for (const auto& a : e.attachments) {
            if (a.role == AttachmentRole::sheet) {
                out.push_back(a.element.get());
                collectSheets(*a.element, out);
            }
        }
        return true;
    });
}

// Finds the modifier that presents a sheet by way of the parent's modifier list. `sheetRoot` must
// be the root of a sheet, since the record is used without a null check. The reference points into
// the tree, so callers copy what they need before changing a flag.
const mod::Sheet& sheetModifier(const Element& sheetRoot) {
    const Attachment* record = detail::attachmentRecord(sheetRoot);
    return std::get<mod::Sheet>(sheetRoot.parent->modifiers[record->modifierIndex]->value);
}

bool isSheetRoot(const Element& e) {
    const Attachment* record = detail::attachmentRecord(e);
    return record && record->role == AttachmentRole::sheet;
}

} // namespace

std::vector<const Element*> Runtime::sheets() const {
    std::vector<const Element*> out;
    if (rootElement) {
        collectSheets(*rootElement, out);
    }
    return out;
}

std::vector<Element*> Runtime::sheets() {
    std::vector<Element*> out;
    if (rootElement) {
        collectSheets(*rootElement, out);
    }
    return out;
}

std::optional<PresentedAlert> Runtime::alert() const {
    if (!rootElement) {
        return std::nullopt;
    }
    auto layers = sheets();
    // With sheets A and B over the root the list becomes root, A, B, and the reverse loop asks B
    // first. An alert on the top layer thus hides one further down.
    layers.insert(layers.begin(), rootElement.get());
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        std::optional<PresentedAlert> found;
        detail::walkVisible(**layer, [&](const Element& e) {
            for (const Modifier* m : e.modifiers) {
                auto* a = std::get_if<mod::Alert>(&m->value);
                // `!found` keeps the first open alert, even when one element carries several.
                if (!found && a && a->isPresented.get()) {
                    found = PresentedAlert{&e, a->title, a->message, a->buttons, a->isPresented};
                    if (found->buttons.empty()) {
                        // The default button has an empty action, so tapping it only closes the
                        // alert.
                        found->buttons.push_back(AlertButton{"OK", {}, AlertButtonRole::normal});
                    }
                }
            }
            return !found;
        });
        if (found) {
            return found;
        }
    }
    return std::nullopt;
}

void Runtime::tapAlertButton(std::size_t index) {
    // Looked up afresh, so a tap after the alert has gone, or with an index past its buttons, does
    // nothing.
    auto presented = alert();
    if (!presented || index >= presented->buttons.size()) {
        return;
    }
    // The alert goes away (its flag becomes false) before the button's action runs.
    perform([flag = presented->isPresented, action = presented->buttons[index].action] {
        flag.set(false);
        if (action) {
            action();
        }
    });
}

void Runtime::dismissTopSheet() {
    auto presented = sheets();
    if (presented.empty()) {
        return;
    }
    // The reference leads into the tree, which may change once the flag is cleared. The closure
    // below therefore works on copies of the flag and of `onDismiss`.
    const mod::Sheet& sheet = sheetModifier(*presented.back());
    perform([flag = sheet.isPresented, onDismiss = sheet.onDismiss] {
        flag.set(false);
        if (onDismiss) {
            onDismiss();
        }
    });
}

NavigationBar Runtime::navigationBar(const Element& container) const {
    NavigationBar bar;
    // Set before the early return, so it holds even if there is no screen to read a title from.
    bar.showsBackButton = !container.pushed.empty();
    const Element* screen = container.visibleScreen();
    if (!screen) {
        return bar;
    }
    // Title and display mode are tracked apart: the first of each in walk order wins, and they may
    // come from different elements. Toolbar items are gathered from all visited elements.
    bool titled = false;
    bool moded = false;
    // The bar belongs to the screen shown, not to navigation containers nested in it.
    detail::walkVisible(*screen, [&](const Element& e) {
        // The screen itself may be a navigation view, hence the first half of the test.
        if (&e != screen && e.kind() == Kind::navigationView) {
            return false;
        }
        if (auto* t = e.modifier<mod::NavigationTitle>(); t && !titled) {
            bar.title = t->title;
            titled = true;
        }
        if (auto* m = e.modifier<mod::TitleDisplayMode>(); m && !moded) {
            bar.displayMode = m->mode;
            moded = true;
        }
        for (const auto& a : e.attachments) {
            if (a.role != AttachmentRole::toolbarItem) {
                continue;
            }
            // An attachment's slot is the item's index in its toolbar, which leads back to the
            // placement.
            const auto& item = std::get<mod::Toolbar>(e.modifiers[a.modifierIndex]->value).items[a.slot];
            (item.placement == ToolbarPlacement::leading ? bar.leading : bar.trailing).push_back(a.element.get());
        }
        return true;
    });
    return bar;
}

// Looks in the top layer only, so with a sheet open the screens below cannot be popped. Null means
// there is nothing to go back to.
const Element* Runtime::backTarget() const {
    auto layers = sheets();
    const Element* layer = layers.empty() ? rootElement.get() : layers.back();
    const Element* target = nullptr;
    if (layer) {
        detail::walkVisible(*layer, [&](const Element& e) {
            if (e.kind() == Kind::navigationView && !e.pushed.empty()) {
                // Later finds overwrite earlier ones, so of nested containers with pushed screens
                // the last one visited is chosen.
                target = &e;
            }
            return true;
        });
    }
    return target;
}

// Climbs from the touched element to the nearest one that reacts, starting with the element
// itself: a tap on a button's label ends at the button.
const Element* Runtime::tapTarget(const Element& element) const {
    for (const Element* e = &element; e; e = e->parent) {
        // This test comes before the sheet check so that the root of a sheet can itself be the
        // target.
        if (e->kind() == Kind::button || e->kind() == Kind::navigationLink || e->modifier<mod::OnTap>()) {
            return e;
        }
        if (isSheetRoot(*e)) {
            break; // a tap inside a sheet never reaches the screen under it
        }
    }
    return nullptr;
}

void Runtime::activate(const Element& target) {
    // Kind comes first: a button that also has a tap gesture runs its button action and not the
    // gesture's.
    if (target.kind() == Kind::button) {
        perform(target.props<ButtonProps>().action);
    } else if (target.kind() == Kind::navigationLink) {
        const Element* container = target.environment.navigationContainer;
        // A link outside any navigation view has no container, and activating it does nothing.
        if (container) {
            // The closure captures by reference, so it has to run before perform() returns.
            perform([&] { push(*container, target.props<NavigationLinkProps>().destination); });
        }
    } else if (auto* tap = target.modifier<mod::OnTap>()) {
        perform(tap->action);
    }
}

std::function<void()> dismissAction() {
    auto* ctx = detail::currentBuild();
    if (!ctx || !ctx->element) {
        // Outside a build there is no element to start from, so the caller gets an action that
        // does nothing but can still be called.
        return [] {};
    }
    // Resolved when called: while a view is first built it is not attached to its sheet yet.
    return [runtime = &ctx->element->runtime, uid = ctx->element->uid] {
        // Searching by uid avoids holding a pointer to an element that may be gone by the time of
        // the call. If none is found, the loop does not run. Otherwise the nearest enclosing sheet
        // or pushed screen is the one that closes.
        for (const Element* e = runtime->find(uid); e; e = e->parent) {
            if (isSheetRoot(*e)) {
                const mod::Sheet& sheet = sheetModifier(*e);
                // Copied first, because clearing the flag may remove the sheet and the modifier
                // that `sheet` refers to.
                auto flag = sheet.isPresented;
                auto onDismiss = sheet.onDismiss;
                flag.set(false);
                if (onDismiss) {
                    onDismiss();
                }
                return;
            }
            const Element* container = e->parent;
            // The container's first child is its root screen, which cannot be popped. From there
            // the climb goes on, so a root screen inside a sheet closes the sheet.
            if (container && container->kind() == Kind::navigationView && e != container->children.front().get()) {
                runtime->goBack(*container);
                return;
            }
        }
    };
}

} // namespace ui
