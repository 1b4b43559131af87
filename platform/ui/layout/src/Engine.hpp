#pragma once

#include "ui/Element.hpp"
#include "ui/draw/Text.hpp"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The layout engine: a parent proposes a size, the child answers with its own, the parent places
// it. An element is its primitive wrapped by its modifiers, innermost first; level 0 is the
// primitive, level i the view wrapped by the first i modifiers.
namespace ui::layout {

// A proposed size; an absent dimension asks for the ideal size in it.
struct Proposal {
    std::optional<double> width;
    std::optional<double> height;
    bool operator==(const Proposal&) const = default;
    static Proposal of(Size s) { return {s.width, s.height}; }
};

// The sizes an element answered in one pass, by proposal. Most elements are offered a handful
// of proposals: those stay inside the geometry, next to what a measurement reads anyway, and
// only the rest go to the heap.
class Memo {
public:
    const Size* find(const Proposal& p) const;
    void add(const Proposal& p, Size s);
    void clear();

private:
    struct Answer {
        Proposal proposal;
        Size size;
    };
    static constexpr std::size_t held = 6;
    std::array<Answer, held> first;
    std::size_t count = 0;
    std::vector<Answer> more;
};

// What layout keeps per element (in its layout slot's cache).
struct Geometry {
    std::vector<Rect> levels;     // the placed rectangle of every level, outermost last
    unsigned pass = 0;            // the pass the memo and the children belong to
    Memo memo;
    bool childrenListed = false; // `children` lists this pass's layout children
    std::vector<Element*> children;
    std::vector<std::shared_ptr<const draw::TextBlock>> texts; // recently measured layouts of a text, newest last
    std::shared_ptr<const draw::TextBlock> shownText; // the layout that fits the placed frame
    std::vector<Rect> parts;      // containers: list cells; the navigation bar and its title
    EdgeInsets safeArea;          // the insets in effect where the element was placed
};

Geometry& geometryOf(Element& element);
// What layout stored for an element, or null before its first pass.
const Geometry* findGeometry(const Element& element);

// The children a container lays out: groups, ForEach and `when` are flattened, empty ones dropped.
std::vector<Element*> layoutChildren(Element& container);

class Engine {
public:
    // Working space of the stacks being shared out, nested stacks after their parents'. Kept
    // from pass to pass, so that a pass allocates none once it has grown.
    struct Workspace {
        struct Share {
            Proposal proposal; // what the child was offered
            Size size;         // what it chose
        };
        struct Offer {
            double least = 0; // the child's length when offered none
            Share open;       // what it takes when offered unlimited length
            std::size_t index = 0;
        };
        std::vector<Share> shares;
        std::vector<Offer> offers;
    };

    Engine(Rect windowRect, EdgeInsets safeArea, unsigned passNumber, Workspace& space)
        : window(windowRect), safe(safeArea), pass(passNumber), shares(space.shares), offers(space.offers) {}

    Size measure(Element& element, Proposal proposal);
    // The layout children of a container, listed once a pass.
    const std::vector<Element*>& children(Element& container);
    // Places an element with the proposal it was measured with, so that it lays out its content
    // as it did when it chose its size; without one, its size is taken as the proposal.
    void place(Element& element, Rect rect, Proposal proposal);
    void place(Element& element, Rect rect) { place(element, rect, Proposal::of(rect.size)); }

private:
    Size measureLevel(Element& e, std::size_t level, Proposal p);
    void placeLevel(Element& e, std::size_t level, Rect r, Proposal p);
    Size measurePrimitive(Element& e, Proposal p);
    void placePrimitive(Element& e, Rect r, Proposal p);
    void placeAttachment(Element& owner, std::size_t modifierIndex, Rect r, Alignment alignment);

    // Stacks (Stacks.cpp)
    Size measureStack(Element& e, Proposal p, bool vertical);
    void placeStack(Element& e, Rect r, Proposal p, bool vertical);
    using Share = Workspace::Share;
    using Offer = Workspace::Offer;
    // Shares out a stack's length; the shares are left at the end of `shares`, from the
    // returned index on, for the caller to read and then drop.
    std::size_t distribute(const std::vector<Element*>& children, Proposal p, bool vertical, double spacing);
    Size measureOverlay(Element& e, Proposal p);
    void placeOverlay(Element& e, Rect r, Proposal p);

    // Scroll views, lists and navigation (Containers.cpp)
    Size measureScroll(Element& e, Proposal p);
    void placeScroll(Element& e, Rect r);
    void placeList(Element& e, Rect r);
    void placeNavigation(Element& e, Rect r);

    // Leaves (Leaves.cpp)
    Size measureText(Element& e, Proposal p);
    Size measureImage(Element& e, Proposal p);
    Size measureControl(Element& e, Proposal p);

    Rect window;
    EdgeInsets safe; // where the element being placed lies: the window's, grown by navigation bars
    unsigned pass;
    std::vector<Share>& shares;
    std::vector<Offer>& offers;
};

// Helpers shared by the engine's files.
Point aligned(Size child, Rect within, Alignment alignment);
// `r` grown by the safe-area insets on each of `edges` where it reaches the safe area's edge.
Rect extendedIntoSafeArea(Rect r, Edge edges, Rect window, EdgeInsets safe);
double defaultSpacing();
double defaultPadding();
// A compact date picker in its frame: the label leading, the date chip trailing.
struct DatePickerRow {
    Rect label;
    Rect chip;
};
std::string datePickerText(const Element& picker); // the chip's date, in the locale's medium style
DatePickerRow datePickerRow(Element& picker, Rect r);

// The text layout for an element's text in a proposal: wrapped in its width, cut to the lines
// that fit its height (cached per element).
std::shared_ptr<const draw::TextBlock> textLayout(Element& e, const std::string& text, Proposal p);

} // namespace ui::layout
