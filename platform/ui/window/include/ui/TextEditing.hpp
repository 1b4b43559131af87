#pragma once

#include "ui/InputEvent.hpp"

#include <cstddef>
#include <string>
#include <string_view>

namespace ui {

// The editing state of a text field, a secure field or a multi-line text editor: UTF-8 text, a caret
// and a selection anchor, both byte offsets that always sit on grapheme-cluster boundaries, so an
// emoji with modifiers or a letter with combining marks moves and deletes as one character.
//
//   TextEditingModel field;           // single line
//   field.insert("héllo");
//   field.handle(KeyPress{Key::left, {.shift = true}});   // selects "o"
//   field.insert("!");                                   // "héll!"
class TextEditingModel {
public:
    enum class Lines { single, multiple };
    enum class Move { left, right, up, down, lineStart, lineEnd };
    enum class Outcome { ignored, caretMoved, textChanged, submitted };

    explicit TextEditingModel(Lines lines = Lines::single);

    const std::string& text() const { return value; }
    std::size_t caret() const { return caretOffset; }
    std::size_t anchor() const { return anchorOffset; }
    bool hasSelection() const { return caretOffset != anchorOffset; }
    std::size_t selectionStart() const;
    std::size_t selectionEnd() const;
    std::string selectedText() const;
    bool multiline() const { return lines == Lines::multiple; }

    // Replaces the text from outside (the field's binding changed). An unchanged text keeps the
    // caret; a new one puts the caret at its end, with no selection.
    void setText(std::string text);

    // Typed or committed text replaces the selection. A single-line field turns line breaks into
    // spaces, so pasted paragraphs stay on one line.
    void insert(std::string_view utf8);
    void deleteBackward();
    void deleteForward();
    // Moves the caret; with `extend` the anchor stays, growing or shrinking the selection.
    void move(Move where, bool extend);
    void selectAll();

    // Editing keys: arrows, Home/End (line ends in an editor, text ends in a field), Backspace,
    // Delete, Ctrl+A. Return inserts a line break in an editor and reports `submitted` in a field.
    Outcome handle(const KeyPress& key);

private:
    Lines lines;
    std::string value;
    std::size_t caretOffset = 0;
    std::size_t anchorOffset = 0;

    void replaceSelection(std::string_view replacement);
    std::size_t lineStartOf(std::size_t offset) const;
    std::size_t lineEndOf(std::size_t offset) const;
    std::size_t verticalTarget(bool down) const;
};

// What a secure field shows: one "•" per grapheme cluster.
std::string maskedText(std::string_view text);
// The byte offset in maskedText(text) that corresponds to `offset` in `text` (a caret or selection end).
std::size_t maskedOffset(std::string_view text, std::size_t offset);

} // namespace ui
