#pragma once

#include "ui/Element.hpp"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

// The view being constructed or evaluated on this thread. Construction hands out state slots in
// declaration order and collects the observable objects the value holds.
namespace ui::detail {

struct BuildContext {
    Element* element = nullptr;
    bool constructing = false;
    std::size_t nextSlot = 0;
    std::vector<std::shared_ptr<ObservableObject>> held;
};

// Makes `context` current for its lifetime (nests).
class BuildScope {
public:
    explicit BuildScope(BuildContext& context);
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

private:
    BuildContext* previous;
};

BuildContext* currentBuild();

// The animation that writes made now carry (inside withAnimation).
const std::optional<Animation>& currentAnimation();

} // namespace ui::detail
