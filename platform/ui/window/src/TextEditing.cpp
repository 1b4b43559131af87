/*
 * Holds a field's text with a caret and an anchor, both byte offsets, whose span is the selection.
 * Edits all end in replaceSelection: a deletion without a selection first stretches the anchor
 * over one cluster, then removes the span. Movements set the caret and, unless extending, bring
 * the anchor along. Key presses are mapped onto these operations, and the outcome tells the caller
 * whether the text changed. The masking functions at the end turn text and offsets into their
 * bulleted form.
 */
#include "ui/TextEditing.hpp"

#include "GraphemeBreaks.hpp"

#include <algorithm>

namespace ui {
namespace {

std::string singleLine(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Skipping the \r leaves the \n to become the one space, so "a\r\nb" gives "a b".
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue; // CRLF is one break
        line += (text[i] == '\n' || text[i] == '\r') ? ' ' : text[i];
    }
    return line;
}

constexpr std::string_view bullet = "\u2022";

} // namespace

TextEditingModel::TextEditingModel(Lines lineMode) : lines(lineMode) {}

// The caret may stand before or after the anchor, so the ends are ordered here.
std::size_t TextEditingModel::selectionStart() const { return std::min(caretOffset, anchorOffset); }
std::size_t TextEditingModel::selectionEnd() const { return std::max(caretOffset, anchorOffset); }

std::string TextEditingModel::selectedText() const {
    return value.substr(selectionStart(), selectionEnd() - selectionStart());
}

void TextEditingModel::setText(std::string text) {
    // Setting the same text again keeps the caret and selection, which followFocus relies on when
    // it refreshes the field.
    if (text == value) return;
    value = std::move(text);
    caretOffset = anchorOffset = value.size();
}

void TextEditingModel::insert(std::string_view utf8) {
    replaceSelection(multiline() ? std::string(utf8) : singleLine(utf8));
}

void TextEditingModel::deleteBackward() {
    // At the start of the text the anchor stays on the caret, and the empty span removes nothing.
    if (!hasSelection()) anchorOffset = graphemes::previous(value, caretOffset);
    replaceSelection({});
}

void TextEditingModel::deleteForward() {
    if (!hasSelection()) anchorOffset = graphemes::next(value, caretOffset);
    replaceSelection({});
}

void TextEditingModel::replaceSelection(std::string_view replacement) {
    std::size_t start = selectionStart();
    value.replace(start, selectionEnd() - start, replacement);
    // Text inserted next to a combining mark can merge with its neighbour into one cluster; keep
    // the caret on a boundary.
    caretOffset = anchorOffset = graphemes::snap(value, start + replacement.size());
}

void TextEditingModel::move(Move where, bool extend) {
    std::size_t target = caretOffset;
    switch (where) {
    case Move::left:
        // Without Shift a selection collapses to its edge instead of moving on: in "hello" with
        // anchor 1 and caret 4, left puts both at 1.
        target = hasSelection() && !extend ? selectionStart() : graphemes::previous(value, caretOffset);
        break;
    case Move::right:
        target = hasSelection() && !extend ? selectionEnd() : graphemes::next(value, caretOffset);
        break;
    case Move::up:
    case Move::down: target = verticalTarget(where == Move::down); break;
    case Move::lineStart: target = multiline() ? lineStartOf(caretOffset) : 0; break;
    case Move::lineEnd: target = multiline() ? lineEndOf(caretOffset) : value.size(); break;
    }
    caretOffset = target;
    // When extending, the anchor stays put and so marks the fixed end of the selection.
    if (!extend) anchorOffset = target;
}

void TextEditingModel::selectAll() {
    anchorOffset = 0;
    caretOffset = value.size();
}

std::size_t TextEditingModel::lineStartOf(std::size_t offset) const {
    // The search starts one byte before the offset, so a break right at the caret ends its line
    // rather than starting it. Offset 0 is handled apart because subtracting 1 would wrap around.
    std::size_t breakAt = offset == 0 ? std::string::npos : value.rfind('\n', offset - 1);
    return breakAt == std::string::npos ? 0 : breakAt + 1;
}

std::size_t TextEditingModel::lineEndOf(std::size_t offset) const {
    std::size_t breakAt = value.find('\n', offset);
    return breakAt == std::string::npos ? value.size() : breakAt;
}

// Up and down keep the caret's column, counted in grapheme clusters of the logical line; in a
// single-line field (and past the first or last line) they go to the start or the end.
std::size_t TextEditingModel::verticalTarget(bool down) const {
    std::size_t start = lineStartOf(caretOffset);
    std::size_t end = lineEndOf(caretOffset);
    if (!multiline() || (down ? end == value.size() : start == 0)) return down ? value.size() : 0;
    std::size_t column = graphemes::count(value, start, caretOffset);
    // start - 1 is the break that ends the line above, and end + 1 the first byte of the line
    // below. In "abc\nde" with the caret at 6, up finds column 2 and target start 0, giving offset
    // 2; a shorter target line stops at its end.
    std::size_t targetStart = down ? end + 1 : lineStartOf(start - 1);
    return graphemes::advance(value, targetStart, column, lineEndOf(targetStart));
}

TextEditingModel::Outcome TextEditingModel::handle(const KeyPress& key) {
    bool extend = key.modifiers.shift;
    auto moved = [&](Move where) {
        move(where, extend);
        return Outcome::caretMoved;
    };
    // Compares the whole text, so a deletion at either end of it counts as a caret move and not as
    // a change.
    auto edited = [&](auto&& edit) {
        std::string before = value;
        edit();
        return before == value ? Outcome::caretMoved : Outcome::textChanged;
    };
    switch (key.key) {
    case Key::left: return moved(Move::left);
    case Key::right: return moved(Move::right);
    case Key::up: return moved(Move::up);
    case Key::down: return moved(Move::down);
    case Key::home: return moved(Move::lineStart);
    case Key::end: return moved(Move::lineEnd);
    case Key::backspace: return edited([&] { deleteBackward(); });
    case Key::forwardDelete: return edited([&] { deleteForward(); });
    case Key::returnKey:
        if (!multiline()) return Outcome::submitted;
        return edited([&] { insert("\n"); });
    // A plain a is ignored here, because its character arrives as text input.
    case Key::a:
        if (!key.modifiers.control) return Outcome::ignored;
        selectAll();
        return Outcome::caretMoved;
    default: return Outcome::ignored;
    }
}

// One bullet stands for each cluster, not each byte, so a letter with a combining mark shows as
// one.
std::string maskedText(std::string_view text) {
    std::string masked;
    std::size_t n = graphemes::count(text, 0, text.size());
    masked.reserve(n * bullet.size());
    for (std::size_t i = 0; i < n; ++i) masked += bullet;
    return masked;
}

// Maps an offset in the real text to one in the masked text. A bullet takes three bytes in UTF-8,
// so offset 1 in "ab" becomes 3.
std::size_t maskedOffset(std::string_view text, std::size_t offset) {
    return graphemes::count(text, 0, offset) * bullet.size();
}

} // namespace ui
