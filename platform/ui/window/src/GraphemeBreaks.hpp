#pragma once

#include <cstddef>
#include <string_view>

// Grapheme-cluster boundaries of UTF-8 text, as byte offsets (ICU's character break rules).
namespace ui::graphemes {

// The boundary before `offset` (0 at the start).
std::size_t previous(std::string_view text, std::size_t offset);
// The boundary after `offset` (text.size() at the end).
std::size_t next(std::string_view text, std::size_t offset);
// The nearest boundary at or before `offset`.
std::size_t snap(std::string_view text, std::size_t offset);
// Number of grapheme clusters in text[from, to).
std::size_t count(std::string_view text, std::size_t from, std::size_t to);
// The offset `n` clusters after `from`, stopping at `limit`.
std::size_t advance(std::string_view text, std::size_t from, std::size_t n, std::size_t limit);

} // namespace ui::graphemes
