/*
 * Answers each boundary query by opening a fresh ICU character iterator over the text, after
 * clamping the offsets to its size. The ends of the text are answered without ICU, because there
 * the iterator has no further boundary and returns DONE, which is -1 and would become a huge
 * offset. Nothing is kept between calls, so a query costs an iterator each time.
 */
#include "GraphemeBreaks.hpp"

#include <memory>
#include <stdexcept>
#include <unicode/brkiter.h>
#include <unicode/utext.h>

namespace ui::graphemes {
namespace {

// A character break iterator bound to one text for the duration of a query. ICU reports native
// indices of a UTF-8 UText, which are byte offsets.
class Breaks {
public:
    explicit Breaks(std::string_view text) {
        UErrorCode status = U_ZERO_ERROR;
        utext = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
        iterator.reset(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        // ICU calls do nothing once status holds a failure, so one check after all three steps is
        // enough.
        if (U_SUCCESS(status)) iterator->setText(utext, status);
        if (U_FAILURE(status)) {
            // The destructor does not run when the constructor throws, so the text is closed here.
            utext_close(utext);
            throw std::runtime_error(std::string("grapheme break iterator: ") + u_errorName(status));
        }
    }
    ~Breaks() { utext_close(utext); }
    Breaks(const Breaks&) = delete;
    Breaks& operator=(const Breaks&) = delete;

    icu::BreakIterator& operator*() { return *iterator; }
    icu::BreakIterator* operator->() { return iterator.get(); }

private:
    UText* utext = nullptr;
    std::unique_ptr<icu::BreakIterator> iterator;
};

std::size_t clamp(std::string_view text, std::size_t offset) { return offset < text.size() ? offset : text.size(); }

} // namespace

std::size_t previous(std::string_view text, std::size_t offset) {
    offset = clamp(text, offset);
    if (offset == 0) return 0;
    Breaks breaks(text);
    return static_cast<std::size_t>(breaks->preceding(static_cast<int32_t>(offset)));
}

std::size_t next(std::string_view text, std::size_t offset) {
    offset = clamp(text, offset);
    if (offset == text.size()) return offset;
    Breaks breaks(text);
    return static_cast<std::size_t>(breaks->following(static_cast<int32_t>(offset)));
}

// For "e" followed by the two-byte combining acute, offset 1 lies inside the cluster and gives 0,
// while 3 is the end and stays.
std::size_t snap(std::string_view text, std::size_t offset) {
    offset = clamp(text, offset);
    if (offset == 0 || offset == text.size()) return offset;
    Breaks breaks(text);
    if (breaks->isBoundary(static_cast<int32_t>(offset))) return offset;
    return static_cast<std::size_t>(breaks->preceding(static_cast<int32_t>(offset)));
}

// Counts the boundaries after from and up to to, so a cluster that to cuts through is not counted.
std::size_t count(std::string_view text, std::size_t from, std::size_t to) {
    from = clamp(text, from);
    to = clamp(text, to);
    if (from >= to) return 0;
    Breaks breaks(text);
    std::size_t n = 0;
    for (int32_t at = breaks->following(static_cast<int32_t>(from));
         at != icu::BreakIterator::DONE && static_cast<std::size_t>(at) <= to; at = breaks->next())
        ++n;
    return n;
}

std::size_t advance(std::string_view text, std::size_t from, std::size_t n, std::size_t limit) {
    limit = clamp(text, limit);
    from = clamp(text, from);
    // A start at or past the limit gives the limit, so the result never exceeds it.
    if (n == 0 || from >= limit) return from < limit ? from : limit;
    Breaks breaks(text);
    std::size_t at = from;
    // With "abc", from 0, n 5 and limit 2, the boundaries 1 and 2 are taken and 3 stops the loop,
    // giving 2.
    for (int32_t b = breaks->following(static_cast<int32_t>(from)); n > 0 && b != icu::BreakIterator::DONE;
         b = breaks->next(), --n) {
        if (static_cast<std::size_t>(b) > limit) break;
        at = static_cast<std::size_t>(b);
    }
    return at;
}

} // namespace ui::graphemes
