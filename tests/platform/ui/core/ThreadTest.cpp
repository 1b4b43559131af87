// Views and state belong to the main thread; debug builds stop a use from elsewhere.
#include <ui/TestHost.hpp>
#include <ui/View.hpp>

#include <gtest/gtest.h>

#include <thread>

namespace {

struct Counter {
    ui::State<int> count{0};
    ui::Node body() const { return ui::Text(std::to_string(*count)); }
};

#ifndef NDEBUG
TEST(ThreadDeathTest, AStateWriteOffTheMainThreadAborts) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            ui::TestHost host(ui::view<Counter>());
            ui::State<int> state{0};
            std::thread([state] { state = 1; }).join();
        },
        "off the main thread; post to runloop::main\\(\\) instead");
}
#endif

} // namespace
