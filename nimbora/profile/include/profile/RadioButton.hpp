#pragma once

#include "ui/View.hpp"

#include <functional>
#include <optional>
#include <string>

namespace nimbora {

// A choice among titles: the mark and the title run `action` on a tap. The host decides what is
// chosen and builds the control again with the new `isSelected`.
struct RadioButton {
    std::string title;
    bool isSelected = false;
    std::function<void()> action;

    ui::Node body() const;
};

// A payment option row: picture, label and a check mark that shows while the bound id is
// `optionId`. A tap on the label or the mark chooses the row.
struct RadioButtonView {
    std::string option;
    std::string imageName;
    ui::Binding<std::optional<int>> isSelected;
    int optionId = 0;

    ui::Node body() const;
};

} // namespace nimbora
