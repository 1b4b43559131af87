/*
 * Checks the text model behind fields and editors: its text, caret and selection, and the outcome
 * that handle() returns for a key. Typed or pasted text goes in through insert(), while setText()
 * stands for a value coming from outside. Caret positions are byte offsets into UTF-8 text, but
 * moves and deletions go by whole grapheme clusters, so the expected offsets are often computed
 * from string sizes.
 */
#include "ui/TextEditing.hpp"

#include <gtest/gtest.h>

namespace {

using ui::Key;
using ui::KeyPress;
using ui::TextEditingModel;
using Outcome = TextEditingModel::Outcome;

constexpr ui::Modifiers shift{.shift = true};
constexpr ui::Modifiers control{.control = true};

// "e" + combining acute, a family emoji (ZWJ sequence), a flag (two regional indicators).
const std::string eAcute = "e\u0301";
// Three emoji of 4 bytes and two joiners of 3 make 18 bytes, and the flag below has 8. Both count
// as one cluster for the caret.
const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";
const std::string flag = "\U0001F1EB\U0001F1F7";

// A single-line model with the caret at the end of the text, which the tests rely on when they
// start with a move to the left.
TextEditingModel field(const std::string& text) {
    TextEditingModel model;
    model.setText(text);
    return model;
}

TEST(TextEditing, CaretMovesAndDeletesWholeGraphemeClusters) {
    std::string text = "a" + eAcute + family + flag;
    auto model = field(text);
    model.handle(KeyPress{Key::left});
    // The text has 1 + 3 + 18 + 8 = 30 bytes, so one step left over the flag puts the caret at 22.
    EXPECT_EQ(model.caret(), text.size() - flag.size());
    model.handle(KeyPress{Key::backspace});
    EXPECT_EQ(model.text(), "a" + eAcute + flag);
    model.handle(KeyPress{Key::home});
    model.handle(KeyPress{Key::right});
    EXPECT_EQ(model.caret(), 1u);
    // Removes the "e" together with its combining accent, 3 bytes in one step.
    model.handle(KeyPress{Key::forwardDelete});
    EXPECT_EQ(model.text(), "a" + flag);
    model.handle(KeyPress{Key::right});
    model.handle(KeyPress{Key::right}); // stays at the end
    EXPECT_EQ(model.caret(), model.text().size());
}

TEST(TextEditing, DeletingAtTheEdgesChangesNothing) {
    auto model = field("ab");
    // The outcome is caretMoved even though the caret has nowhere to go. What counts here is that
    // it is not textChanged.
    EXPECT_EQ(model.handle(KeyPress{Key::forwardDelete}), Outcome::caretMoved);
    model.handle(KeyPress{Key::home});
    EXPECT_EQ(model.handle(KeyPress{Key::backspace}), Outcome::caretMoved);
    EXPECT_EQ(model.text(), "ab");
    TextEditingModel empty;
    empty.deleteBackward();
    empty.deleteForward();
    EXPECT_EQ(empty.text(), "");
}

TEST(TextEditing, InsertingAtTheCaretAndOverASelection) {
    TextEditingModel model;
    model.insert("hllo");
    model.handle(KeyPress{Key::home});
    model.handle(KeyPress{Key::right});
    // A key without an editing meaning is ignored. Its letter, if it has one, arrives separately
    // through insert().
    EXPECT_EQ(model.handle(KeyPress{Key::other}), Outcome::ignored);
    model.insert("é");
    EXPECT_EQ(model.text(), "héllo");
    model.handle(KeyPress{Key::end, shift}); // selects "llo"
    EXPECT_EQ(model.selectedText(), "llo");
    model.insert("y");
    EXPECT_EQ(model.text(), "héy");
    EXPECT_FALSE(model.hasSelection());
    EXPECT_EQ(model.caret(), model.text().size());
}

TEST(TextEditing, ShiftArrowsGrowAndShrinkTheSelection) {
    auto model = field("abcd");
    model.handle(KeyPress{Key::left, shift});
    model.handle(KeyPress{Key::left, shift});
    EXPECT_EQ(model.selectedText(), "cd");
    model.handle(KeyPress{Key::right, shift});
    EXPECT_EQ(model.selectedText(), "d");
    model.handle(KeyPress{Key::home, shift}); // the anchor stays at the end
    EXPECT_EQ(model.selectedText(), "abcd");
    // A plain arrow collapses a selection to its edge instead of moving past it.
    model.handle(KeyPress{Key::right});
    // Right has collapsed the selection to the end, 4. This plain step goes to 3, and the two
    // shifted ones then select "bc" back to 1.
    model.handle(KeyPress{Key::left});
    model.handle(KeyPress{Key::left, shift});
    model.handle(KeyPress{Key::left, shift}); // "bc" selected, caret at 1
    model.handle(KeyPress{Key::right});
    EXPECT_FALSE(model.hasSelection());
    // The right edge of "bc" is 3. Moving on from the caret at 1 would have given 2.
    EXPECT_EQ(model.caret(), 3u);
    model.handle(KeyPress{Key::left, shift});
    model.handle(KeyPress{Key::left, shift}); // "bc" selected again
    model.handle(KeyPress{Key::left});
    EXPECT_EQ(model.caret(), 1u);
    model.handle(KeyPress{Key::a, control});
    EXPECT_EQ(model.selectedText(), "abcd");
    model.handle(KeyPress{Key::left});
    EXPECT_EQ(model.caret(), 0u);
    model.handle(KeyPress{Key::a}); // without Ctrl the letter is text input, not a command
    EXPECT_FALSE(model.hasSelection());
}

TEST(TextEditing, BackspaceRemovesTheSelection) {
    auto model = field("hello world");
    model.selectAll();
    // With a selection, backspace removes all of it and not just the cluster before the caret.
    EXPECT_EQ(model.handle(KeyPress{Key::backspace}), Outcome::textChanged);
    EXPECT_EQ(model.text(), "");
}

TEST(TextEditing, ReturnSubmitsAFieldAndBreaksALineInAnEditor) {
    auto single = field("ab");
    EXPECT_EQ(single.handle(KeyPress{Key::returnKey}), Outcome::submitted);
    EXPECT_EQ(single.text(), "ab");
    TextEditingModel editor(TextEditingModel::Lines::multiple);
    editor.setText("ab");
    // The line break goes in at the caret, which setText() left after "ab".
    EXPECT_EQ(editor.handle(KeyPress{Key::returnKey}), Outcome::textChanged);
    EXPECT_EQ(editor.text(), "ab\n");
}

TEST(TextEditing, PasteKeepsFieldsOnOneLine) {
    TextEditingModel model;
    // All three kinds of line break become a space. "\r\n" counts as one break, so a single space
    // stands between "a" and "b".
    model.insert("a\r\nb\nc\rd");
    EXPECT_EQ(model.text(), "a b c d");
    TextEditingModel editor(TextEditingModel::Lines::multiple);
    editor.insert("a\nb");
    EXPECT_EQ(editor.text(), "a\nb");
}

TEST(TextEditing, SettingTheTextFromOutside) {
    auto model = field("abc");
    model.handle(KeyPress{Key::home});
    model.setText("abc"); // the binding echoing the same value keeps the caret
    EXPECT_EQ(model.caret(), 0u);
    // A different text replaces the old one and puts the caret at its end, here 2.
    model.setText("xy");
    EXPECT_EQ(model.caret(), 2u);
    EXPECT_FALSE(model.hasSelection());
}

TEST(TextEditing, EditorHomeEndAndVerticalMovesFollowLines) {
    TextEditingModel editor(TextEditingModel::Lines::multiple);
    editor.setText("ab" + eAcute + "d\nxy\nlonger");
    // Caret after "abé" on line 1 (column 3).
    editor.move(TextEditingModel::Move::up, false);
    editor.move(TextEditingModel::Move::up, false);
    editor.move(TextEditingModel::Move::lineStart, false);
    for (int i = 0; i < 3; ++i) editor.move(TextEditingModel::Move::right, false);
    // Three clusters to the right is byte 2 + 3 = 5, since the accented letter takes 3 bytes.
    // Columns count clusters, not bytes.
    EXPECT_EQ(editor.caret(), 2 + eAcute.size());
    editor.move(TextEditingModel::Move::down, false); // line 2 is shorter: its end
    EXPECT_EQ(editor.caret(), editor.text().find("\nlonger"));
    // The selection starts at the end of "xy", byte 9, and reaches byte 12, so it takes in the
    // line break and "lo".
    editor.move(TextEditingModel::Move::down, true); // column 2 of line 3
    EXPECT_EQ(editor.selectedText(), "\nlo");
    editor.move(TextEditingModel::Move::lineEnd, false);
    EXPECT_EQ(editor.caret(), editor.text().size());
    editor.move(TextEditingModel::Move::down, false);
    EXPECT_EQ(editor.caret(), editor.text().size());
    editor.move(TextEditingModel::Move::lineStart, false);
    EXPECT_EQ(editor.caret(), editor.text().rfind('\n') + 1);
    editor.move(TextEditingModel::Move::up, false);
    editor.move(TextEditingModel::Move::up, false);
    editor.move(TextEditingModel::Move::up, false); // past the first line: the start
    EXPECT_EQ(editor.caret(), 0u);
}

// A field has no lines to move between, so up goes to the start and down to the end. With shift,
// down extends the selection on the way.
TEST(TextEditing, SingleLineUpAndDownGoToTheEnds) {
    auto model = field("abc");
    model.handle(KeyPress{Key::up});
    EXPECT_EQ(model.caret(), 0u);
    model.handle(KeyPress{Key::down, shift});
    EXPECT_EQ(model.selectedText(), "abc");
}

TEST(TextEditing, MaskingShowsOneBulletPerCluster) {
    std::string secret = "p" + eAcute + family;
    EXPECT_EQ(ui::maskedText(secret), "\u2022\u2022\u2022");
    EXPECT_EQ(ui::maskedText(""), "");
    // The offset in the masked text for an offset in the real one. A bullet takes 3 bytes, so
    // after "p" it is 3, and after all three clusters 9.
    EXPECT_EQ(ui::maskedOffset(secret, 1), 3u);
    EXPECT_EQ(ui::maskedOffset(secret, secret.size()), 9u);
}

TEST(TextEditing, InvalidUtf8FromABindingIsEditable) {
    // The byte 0xFF does not occur in valid UTF-8, and it has to behave as one unit for the caret
    // and backspace. The literal is split because "b" would otherwise be read as part of the hex
    // escape.
    auto model = field("a\xff" "b");
    model.handle(KeyPress{Key::left});
    model.handle(KeyPress{Key::backspace});
    EXPECT_EQ(model.text(), "ab");
}

} // namespace
