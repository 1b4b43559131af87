// A layout pass of a tree that has not changed since the last one finds its working space, its
// memos and its lists of children where the last pass left them: what it allocates does not grow
// with the tree. (Allocations per node scatter a pass's data over the heap.) Its own executable,
// since it counts the allocations of the whole program.
#include "ui/TestHost.hpp"
#include "ui/View.hpp"
#include "ui/layout/Renderer.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

namespace {

// Only the test's own thread counts: a runloop thread may allocate whenever it likes.
thread_local bool counting = false;
thread_local std::size_t allocations = 0;

} // namespace

// The single-object forms that vectors, maps and sorting buffers use, each replaced with the
// `delete` it pairs with (the array and aligned forms stay the runtime's, pairs of their own).
// Not inlined, so that the compiler does not pair `new` with the `free` inside `delete`.
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (counting)
        ++allocations;
    return std::malloc(size == 0 ? 1 : size);
}

[[gnu::noinline]] void* operator new(std::size_t size) {
    if (void* p = operator new(size, std::nothrow))
        return p;
    throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace ui {
namespace {

// A card with what layout does work on: a row that is short of room and shares it out past a
// spacer, a column of texts, a ring with a dot that is offset and turned (the animator tracks
// it), a strip that scrolls sideways, padding, a flexible frame and a background.
Node card(int i) {
    std::vector<Node> cells;
    for (int cell = 0; cell < 4; ++cell)
        cells.push_back(
            VStack({Circle().frame({.width = 30, .height = 30}), Text("Cell " + std::to_string(cell))}));
    return VStack({
               HStack({Text("Station " + std::to_string(i) + " near the ring road").bold(), Spacer(),
                       Text("Particles below the daily limit")})
                   .frame({.width = 300}),
               VStack({.alignment = HorizontalAlignment::leading},
                      {Text("Reading").font(Font::headline()), Text("Moderate").font(Font::caption())}),
               ZStack({Circle().stroke(Color::green(), 8).frame({.width = 80, .height = 80}),
                       Circle()
                           .fill(Color::white())
                           .frame({.width = 10, .height = 10})
                           .offset(0, -40)
                           .rotationEffect(Angle::degrees(90)),
                       Text("AQI\n100").bold()}),
               ScrollView({.axes = Axis::horizontal}, HStack({.spacing = 10}, cells)),
           })
        .padding()
        .frame({.maxWidth = infinity})
        .background(Color::blue());
}

Node column(int cards) {
    std::vector<Node> all;
    for (int i = 0; i < cards; ++i)
        all.push_back(card(i));
    return ScrollView(VStack({.spacing = 10}, all).padding(15));
}

std::size_t allocationsOfASecondPass(int cards) {
    TestHost host(column(cards));
    Renderer renderer(host.runtime()); // the first pass
    counting = true;
    allocations = 0;
    renderer.layout();
    counting = false;
    return allocations;
}

TEST(LayoutPass, AnUnchangedTreeOfMoreCardsAllocatesNoMore) {
    std::size_t one = allocationsOfASecondPass(1);
    EXPECT_EQ(allocationsOfASecondPass(2), one);
    EXPECT_EQ(allocationsOfASecondPass(12), one);
}

} // namespace
} // namespace ui
