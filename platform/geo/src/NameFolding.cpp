/*
 * Reduces text to a comparable form in one pass: decompose, drop accents, turn runs of other
 * characters into single spaces and fold case. foldedWords then splits the result at those spaces.
 */
#include "NameFolding.hpp"

#include <sstream>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace geo {

std::string foldName(std::string_view utf8) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    icu::UnicodeString decomposed = nfd->normalize(
        icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), int32_t(utf8.size()))), status);
    if (U_FAILURE(status))
        return {};

    icu::UnicodeString folded;
    bool pendingSpace = false;
    for (int32_t i = 0; i < decomposed.length(); i = decomposed.moveIndex32(i, 1)) {
        const UChar32 c = decomposed.char32At(i);
        // Must come before the separator test: a mark is not alphanumeric, so "Orléans" would
        // otherwise become "orle ans".
        if (u_charType(c) == U_NON_SPACING_MARK)
            continue;
        if (!u_isalnum(c)) {
            // A space is only noted here and written before the next letter or digit, so
            // "(L'Aquila)" gives "l aquila" with nothing at either end.
            pendingSpace = !folded.isEmpty();
            continue;
        }
        if (pendingSpace)
            folded.append(UChar32(' '));
        pendingSpace = false;
        folded.append(u_foldCase(c, U_FOLD_CASE_DEFAULT));
    }
    std::string out;
    folded.toUTF8String(out);
    return out;
}

std::vector<std::string> foldedWords(std::string_view folded) {
    std::vector<std::string> words;
    std::istringstream in{std::string(folded)};
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

} // namespace geo
