/*
 * Finds elements in the laid-out tree so tests can aim input at them and read their frames. The
 * text search starts at the active root and the kind search at the runtime's root, so the two can
 * look at different trees.
 */
#include "TreeSceneFixture.hpp"

#include <functional>
#include <vector>

namespace {

const ui::Element* findText(const ui::Element& e, const std::string& text) {
    if (e.kind() == ui::Kind::text && e.props<ui::TextProps>().text == text) return &e;
    if (e.kind() == ui::Kind::navigationView) // only the screen on top shows
        return e.visibleScreen() ? findText(*e.visibleScreen(), text) : nullptr;
    for (const auto& child : e.children)
        if (auto* found = findText(*child, text)) return found;
    for (const auto& a : e.attachments)
        if (a.role != ui::AttachmentRole::sheet)
            if (auto* found = findText(*a.element, text)) return found;
    return nullptr;
}

} // namespace

ui::Rect TreeSceneFixture::frameOf(const std::string& text) const {
    const ui::Element* found = findText(*tree->controls().activeRoot(), text);
    // The exception lets a test use this lookup as a check that a text is shown.
    if (!found || !found->layout.valid) throw std::runtime_error("no laid-out text \"" + text + "\"");
    return found->layout.frame;
}

// Counts from 0, parents before their children, without entering attachments; null when there are
// too few.
const ui::Element* TreeSceneFixture::findKind(ui::Kind kind, std::size_t index) const {
    std::vector<const ui::Element*> found;
    std::function<void(const ui::Element&)> walk = [&](const ui::Element& e) {
        if (e.kind() == kind) found.push_back(&e);
        for (const auto& child : e.children) walk(*child);
    };
    walk(*window->runtime().root());
    return index < found.size() ? found[index] : nullptr;
}
