/*
 * Computes the environment that modifiers produce, starting from an inherited one. Modifier lists
 * run from the innermost at index 0 to the outermost at the end, and both entry points walk them
 * backwards so that inner settings overwrite outer ones. The exception is the styling chained
 * directly on a text, which is applied last and in list order.
 */
#include "EnvironmentRules.hpp"

#include <type_traits>
#include <variant>

namespace ui::detail {
namespace {

// Modifiers that match none of the branches, such as padding, leave the environment as it was.
void apply(Environment& env, const Modifier& m) {
    std::visit(
        [&](const auto& v) {
            using M = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<M, mod::FontValue>) {
                env.font = v.font;
            } else if constexpr (std::is_same_v<M, mod::FontWeightValue>) {
                env.fontWeight = v.weight;
            } else if constexpr (std::is_same_v<M, mod::Bold>) {
                env.bold = v.on;
            } else if constexpr (std::is_same_v<M, mod::ForegroundColor>) {
                env.foregroundColor = v.color;
            } else if constexpr (std::is_same_v<M, mod::Tint>) {
                env.tint = v.color;
            } else if constexpr (std::is_same_v<M, mod::LineLimit>) {
                env.lineLimit = v.lines;
            } else if constexpr (std::is_same_v<M, mod::Truncation>) {
                env.truncationMode = v.mode;
            } else if constexpr (std::is_same_v<M, mod::MultilineTextAlignment>) {
                env.multilineTextAlignment = v.alignment;
            } else if constexpr (std::is_same_v<M, mod::Disabled>) {
                // An outer disabled() wins over an inner disabled(false).
                env.enabled = env.enabled && !v.disabled;
            } else if constexpr (std::is_same_v<M, mod::ButtonStyleValue>) {
                env.buttonStyle = v.style;
            } else if constexpr (std::is_same_v<M, mod::ListStyleValue>) {
                env.listStyle = v.style;
            } else if constexpr (std::is_same_v<M, mod::TextFieldStyleValue>) {
                env.textFieldStyle = v.style;
            } else if constexpr (std::is_same_v<M, mod::ProgressStyleValue>) {
                env.progressStyle = v.style;
            } else if constexpr (std::is_same_v<M, mod::DatePickerStyleValue>) {
                env.datePickerStyle = v.style;
            } else if constexpr (std::is_same_v<M, mod::ScrollIndicators>) {
                env.scrollIndicators = v.visibility;
            } else if constexpr (std::is_same_v<M, mod::Keyboard>) {
                env.keyboardType = v.type;
            } else if constexpr (std::is_same_v<M, mod::AutocorrectionDisabled>) {
                env.autocorrectionDisabled = v.disabled;
            } else if constexpr (std::is_same_v<M, mod::AutocapitalizationValue>) {
                env.autocapitalization = v.mode;
            }
        },
        m.value);
}

// These four count as a text's own styling. Any other modifier ends the run that applyInside()
// reads in order, even when more styling follows it.
bool stylesText(const Modifier& m) {
    return std::holds_alternative<mod::FontValue>(m.value) || std::holds_alternative<mod::FontWeightValue>(m.value) ||
           std::holds_alternative<mod::Bold>(m.value) || std::holds_alternative<mod::ForegroundColor>(m.value);
}

} // namespace

Environment environmentOutside(const Environment& inherited, const std::vector<const Modifier*>& modifiers,
                               std::size_t index) {
    // The `index + 1` bound leaves out the modifier itself and what lies inside it. With three
    // modifiers and index 0, entries 2 and then 1 are applied; with index 2 nothing is, and the
    // inherited environment comes back unchanged.
    Environment env = inherited;
    // Outermost first, so that the modifier nearest to the content has the last word.
    for (std::size_t i = modifiers.size(); i > index + 1; --i) {
        apply(env, *modifiers[i - 1]);
    }
    return env;
}

void applyInside(Environment& env, const std::vector<const Modifier*>& modifiers, bool text) {
    // A text's own styling, chained right on it, is read in order (the later setting wins); what
    // wraps it is environment, where the setting nearest the content wins.
    std::size_t own = 0;
    // For a text with font A, line limit, font B, `own` stops at 1: B and the line limit are
    // applied as environment, then A, so A wins. With font A directly followed by font B, `own` is
    // 2 and B wins. On a stack `own` stays 0, so A wins in both cases.
    while (text && own < modifiers.size() && stylesText(*modifiers[own])) {
        ++own;
    }
    for (std::size_t i = modifiers.size(); i > own; --i) {
        apply(env, *modifiers[i - 1]);
    }
    // The text's own styling goes last so that it overrides what the wrapping modifiers just set.
    for (std::size_t i = 0; i < own; ++i) {
        apply(env, *modifiers[i]);
    }
}

} // namespace ui::detail
