/*
 * Brings the element tree in line with new nodes while keeping the elements, and so the state, of
 * what is still the same. reconcile() refreshes one element's modifiers and environment, evaluates
 * its body if it is a view, and then matches children and attachments against the old ones: a
 * match is reconciled in place, the rest is installed anew or released. reevaluateDirty() is the
 * entry for state changes and starts this at marked elements only. Change and disappear actions
 * met on the way are queued with the runtime, not run here.
 */
#include "Reconciler.hpp"

#include "BuildContext.hpp"
#include "EnvironmentRules.hpp"
#include "Walk.hpp"

#include "ui/Runtime.hpp"

#include <cstdio>
#include <string_view>
#include <unordered_map>

namespace ui::detail {
namespace {

// For views the kind alone says too little, so their types must agree too: replacing one view type
// by another at the same place starts over with fresh state.
bool sameIdentity(const Element& old, const Node& node) {
    if (old.kind() != node.kind()) {
        return false;
    }
    return node.kind() != Kind::view || old.viewType() == std::get<ViewProps>(node.base().props).spec->type;
}

// Identities of keyed children. A repeated id gets an occurrence suffix so that it still has an
// identity of its own, and debug builds say so, since such rows swap state when reordered.
std::vector<std::string> effectiveKeys(const std::vector<Node>& nodes, bool report) {
    // Children without a key keep an empty string here, so callers have to check the node's key
    // before using an entry.
    std::vector<std::string> keys(nodes.size());
    // The views point into the keys of `nodes`, which outlive this map.
    std::unordered_map<std::string_view, int> seen;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const auto& key = nodes[i].key();
        if (!key) {
            continue;
        }
        int count = seen[*key]++;
        keys[i] = *key;
        if (count == 0) {
            continue;
        }
#ifndef NDEBUG
        // Only the new nodes are reported; the old ones had their turn when they were new.
        if (report) {
            std::fprintf(stderr, "ui::ForEach: duplicate id \"%s\"; ids must be unique for rows to keep their state.\n",
                         key->c_str());
        }
#else
        (void)report;
#endif
        // Ids a, b, a become "a", "b" and "a" plus separator and 1. The separator is a control
        // character, which makes a clash with a real id unlikely.
        keys[i] += '\x1f' + std::to_string(count);
    }
    return keys;
}

bool anyKeyed(const std::vector<Node>& nodes) {
    for (const auto& n : nodes) {
        if (n.key()) {
            return true;
        }
    }
    return false;
}

// Puts child `i` in place, reusing `match` if it has the same identity. Taking the element leaves
// a null in the old list, which marks it as used. A match of another identity stays there and is
// released by reconcileChildren().
void place(Element& e, std::unique_ptr<Element>* match, std::size_t i, const Node& node) {
    if (match && *match && sameIdentity(**match, node)) {
        auto child = std::move(*match);
        child->position = i;
        reconcile(*child, node, e.environment, true);
        e.children.push_back(std::move(child));
    } else {
        e.children.push_back(install(e.runtime, &e, i, node, e.environment));
    }
}

// Children by position (and kind or view type).
void reconcileByPosition(Element& e, std::vector<std::unique_ptr<Element>>& old, const std::vector<Node>& nodes) {
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        // Past the end of the old list there is nothing to match, so new children are installed.
        place(e, i < old.size() ? &old[i] : nullptr, i, nodes[i]);
    }
}

// Children by id where they have one (ui::ForEach), by position otherwise.
void reconcileByKey(Element& e, std::vector<std::unique_ptr<Element>>& old, const std::vector<Node>& nodes) {
    std::vector<Node> oldNodes;
    oldNodes.reserve(old.size());
    for (const auto& child : old) {
        oldNodes.push_back(child->node);
    }
    // The map below holds views into `oldKeys`, so this vector has to live as long as the map.
    auto oldKeys = effectiveKeys(oldNodes, false);
    std::unordered_map<std::string_view, std::size_t> oldByKey;
    for (std::size_t i = 0; i < old.size(); ++i) {
        if (oldNodes[i].key()) {
            oldByKey.emplace(oldKeys[i], i);
        }
    }
    auto newKeys = effectiveKeys(nodes, true);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        std::unique_ptr<Element>* match = nullptr;
        if (nodes[i].key()) {
            // With old ids a, b, c and new ids c, a, the lookups give old[2] and old[0]. Both
            // elements move with their state, and b stays behind to be released.
            if (auto it = oldByKey.find(newKeys[i]); it != oldByKey.end()) {
                match = &old[it->second];
            }
        } else if (i < old.size() && old[i] && !oldNodes[i].key()) {
            // Reached only if both sides have no key, so an element without an id never takes over
            // a keyed one's state.
            match = &old[i];
        }
        place(e, match, i, nodes[i]);
    }
}

// Whether the children keep their ids in the same places (the common case of a list that did not
// change), where matching by position is the same as matching by id.
bool sameKeys(const std::vector<std::unique_ptr<Element>>& old, const std::vector<Node>& nodes) {
    if (old.size() != nodes.size()) {
        return false;
    }
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        // Compares the optional keys, so a keyed child and one without a key differ too. Repeated
        // ids are no problem, since equal sequences get equal suffixes.
        if (old[i]->node.key() != nodes[i].key()) {
            return false;
        }
    }
    return true;
}

void reconcileChildren(Element& e, const std::vector<Node>& nodes) {
    if (nodes.empty() && e.children.empty()) {
        return;
    }
    // The old children are moved aside so that `e.children` can be refilled in the new order while
    // they are being matched.
    auto old = std::move(e.children);
    e.children.clear();
    e.children.reserve(nodes.size());
    bool keyed = anyKeyed(nodes);
    // Old keys count as well: a list that loses its ids must not be matched by position to its
    // former keyed rows.
    for (const auto& child : old) {
        keyed = keyed || child->node.key().has_value();
    }
    if (keyed && !sameKeys(old, nodes)) {
        reconcileByKey(e, old, nodes);
    } else {
        reconcileByPosition(e, old, nodes);
    }
    // What is still non-null found no match. It is released after the new children are in place.
    for (auto& rest : old) {
        if (rest) {
            release(std::move(rest));
        }
    }
}

// An attachment that the current modifiers ask for. `node` points into a modifier, so it is valid
// only while the element's modifier chain stays unchanged.
struct WantedAttachment {
    AttachmentRole role;
    std::size_t modifier;
    std::size_t slot;
    const Node* node;
};

std::vector<WantedAttachment> wantedAttachments(const Element& e) {
    std::vector<WantedAttachment> wanted;
    for (std::size_t i = 0; i < e.modifiers.size(); ++i) {
        const auto& value = e.modifiers[i]->value;
        if (auto* b = std::get_if<mod::Background>(&value); b && b->view) {
            wanted.push_back({AttachmentRole::background, i, 0, &*b->view});
        } else if (auto* o = std::get_if<mod::Overlay>(&value)) {
            wanted.push_back({AttachmentRole::overlay, i, 0, &o->view});
        } else if (auto* r = std::get_if<mod::ListRowBackground>(&value)) {
            wanted.push_back({AttachmentRole::listRowBackground, i, 0, &r->view});
        } else if (auto* t = std::get_if<mod::Toolbar>(&value)) {
            for (std::size_t k = 0; k < t->items.size(); ++k) {
                // A toolbar yields one attachment per item, and `slot` tells them apart; the other
                // roles use slot 0.
                wanted.push_back({AttachmentRole::toolbarItem, i, k, &t->items[k].content});
            }
        } else if (auto* s = std::get_if<mod::Sheet>(&value); s && s->isPresented.get()) {
            // A closed sheet is left out, so its existing element finds no match and is released.
            // That is how clearing the flag takes a sheet down.
            wanted.push_back({AttachmentRole::sheet, i, 0, &s->content});
        }
    }
    return wanted;
}

void reconcileAttachments(Element& e) {
    auto wanted = wantedAttachments(e);
    if (wanted.empty() && e.attachments.empty()) {
        return;
    }
    auto old = std::move(e.attachments);
    e.attachments.clear();
    for (const auto& w : wanted) {
        // An attached view sees only what wraps it. With font A, background, font B on a stack,
        // the background gets B while the stack's content gets A.
        Environment env = environmentOutside(e.inherited, e.modifiers, w.modifier);
        if (w.role == AttachmentRole::sheet) {
            // Lets the content of the sheet find the element that presents it.
            env.presentation = &e;
        }
        std::unique_ptr<Element> element;
        for (auto& a : old) {
            // Role, modifier index and slot must all agree, as well as the identity. Adding a
            // modifier further in shifts the index, and the attachment is then built anew.
            if (a.element && a.role == w.role && a.modifierIndex == w.modifier && a.slot == w.slot &&
                sameIdentity(*a.element, *w.node)) {
                element = std::move(a.element);
                reconcile(*element, *w.node, env, true);
                break;
            }
        }
        if (!element) {
            element = install(e.runtime, &e, w.slot, *w.node, env);
        }
        e.attachments.push_back(Attachment{w.role, w.modifier, w.slot, std::move(element)});
    }
    for (auto& a : old) {
        if (a.element) {
            release(std::move(a.element));
        }
    }
}

// Records the watched values of this evaluation; after the first one, a value that differs from
// the recorded one queues its change action (or marks the update animated).
void updateWatches(Element& e) {
    std::vector<ChangeWatch> next;
    // Runs parallel to `next`: null marks a change action, anything else the animation to use.
    std::vector<const std::optional<Animation>*> animations;
    for (const Modifier* m : e.modifiers) {
        if (auto* c = std::get_if<mod::OnChange>(&m->value)) {
            next.push_back(c->watch);
            animations.push_back(nullptr);
        } else if (auto* a = std::get_if<mod::AnimationValue>(&m->value)) {
            next.push_back(a->watch);
            animations.push_back(&a->animation);
        }
    }
    // A new element (or one whose watches changed shape) only records.
    if (next.size() == e.watched.size()) {
        for (std::size_t k = 0; k < next.size(); ++k) {
            if (!e.watched[k].changedTo(next[k])) {
                continue;
            }
            if (animations[k]) {
                e.runtime.noteAnimation(*animations[k]);
            } else {
                // The closure takes a copy of the watch because `next` is moved into the element
                // below. Queuing keeps the action from changing state in the middle of an
                // evaluation.
                e.runtime.queueChange([w = next[k]] { w.run(); });
            }
        }
    }
    e.watched = std::move(next);
}

void hold(Element& e, std::vector<std::shared_ptr<ObservableObject>> objects) {
    for (auto& o : objects) {
        // New objects are registered before the old ones are dropped, so an object in both lists
        // is not left without a holder in between.
        o->addHolder(&e);
    }
    for (auto& o : e.holding) {
        o->removeHolder(&e);
    }
    e.holding = std::move(objects);
}

// Produces the body of a view. A rebuild makes a new view value from the new spec; a mere state
// change keeps the value and runs its body again.
Node evaluateView(Element& e, bool rebuild) {
    const ViewSpec& spec = *e.props<ViewProps>().spec;
    if (rebuild || !e.instance) {
        BuildContext construction{&e, true, 0, {}};
        std::unique_ptr<ViewInstance> made;
        {
            // This scope has to end before the one for the body starts. It covers just the making
            // of the value, during which the context collects the objects to hold.
            BuildScope scope(construction);
            made = spec.make();
        }
        hold(e, std::move(construction.held));
        e.instance = std::move(made); // the previous value is released after the new one is built
    }
    BuildContext evaluation{&e, false, 0, {}};
    BuildScope scope(evaluation);
    // Counts runs of the body, whether or not the value was rebuilt.
    e.runtime.countEvaluation();
    return e.instance->body();
}

} // namespace

// Creates an element and its whole subtree. The parent pointer is set from the start, but the
// parent's own lists do not contain the element until the caller has stored the result.
std::unique_ptr<Element> install(Runtime& runtime, Element* parent, std::size_t position, const Node& node,
                                 const Environment& inherited) {
    auto e = std::make_unique<Element>(runtime, parent, position, node);
    runtime.noteTreeChanged();
    reconcile(*e, node, inherited, true);
    return e;
}

void reconcile(Element& e, const Node& node, const Environment& inherited, bool rebuild) {
    // Cleared before any evaluation, so that a mark set while the body runs survives for the next
    // pass.
    e.dirty = false;
    e.dirtyBelow = false;
    // reevaluateDirty() passes the element's own node and environment, in which case there is
    // nothing to copy.
    if (&node != &e.node) {
        e.node = node;
    }
    // Must follow the change of node: the old pointers lead into the former chain, which may be
    // gone.
    e.node.modifiers(e.modifiers);
    if (&inherited != &e.inherited) {
        e.inherited = inherited;
    }
    // Starts again from the inherited values, so a modifier that was removed leaves no trace.
    e.environment = inherited;
    applyInside(e.environment, e.modifiers, e.kind() == Kind::text);
    if (e.kind() == Kind::navigationView) {
        // Set after the modifiers and before the children, which inherit it. Links thus find the
        // nearest enclosing navigation view.
        e.environment.navigationContainer = &e;
    }
    updateWatches(e);
    if (e.kind() == Kind::view) {
        // A view has exactly one child, its body, matched by the same rules as other children.
        std::vector<Node> body{evaluateView(e, rebuild)};
        reconcileChildren(e, body);
    } else {
        reconcileChildren(e, e.node.base().children);
    }
    reconcileAttachments(e);
    // Pushed screens are not part of the container's node, so there is no new node to give them.
    // They are refreshed only where marked.
    for (auto& screen : e.pushed) {
        reevaluateDirty(*screen);
    }
}

void reevaluateDirty(Element& e) {
    if (e.dirty) {
        // Uses the stored node and environment and keeps the view value. The children are
        // reconciled as part of this, so there is no need to descend separately.
        reconcile(e, e.node, e.inherited, false);
        return;
    }
    // Nothing below is marked, so the whole subtree is skipped.
    if (!e.dirtyBelow) {
        return;
    }
    e.dirtyBelow = false;
    forEachSubtree(e, [](Element& sub) { reevaluateDirty(sub); });
}

// Queues the disappear actions of a subtree, parents before what they contain. Clearing `appeared`
// makes sure that an element which never appeared, or was already handled, queues nothing.
void disappearAll(Element& e) {
    if (e.appeared) {
        e.appeared = false;
        for (const Modifier* m : e.modifiers) {
            if (auto* d = std::get_if<mod::OnDisappear>(&m->value); d && d->action) {
                e.runtime.queueDisappear(d->action);
            }
        }
    }
    forEachSubtree(e, [](Element& sub) { disappearAll(sub); });
}

void release(std::unique_ptr<Element> e) {
    e->runtime.noteTreeChanged();
    // Has to come before the reset, since it reads the modifiers of elements that are about to be
    // destroyed.
    disappearAll(*e);
    e.reset();
}

} // namespace ui::detail
