#include "E2eSession.hpp"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

// A user's first session in the real window: register, log in (a wrong password first), find the
// full name in the side menu, then the dashboard's category for the simulated position, drawn in
// its colour on the dashboard's cards.
namespace {

using Ready = std::function<bool(const Report&)>;

// The service's categories as the dashboard names and colours them (the phone's standard colours).
struct Category {
    std::string label;
    std::uint32_t rgb;
};
const std::map<std::string, Category> categories = {
    {"1", {"Good", 0x34c759}},
    {"2", {"Moderate", 0xffcc00}},
    {"3", {"Unhealthy for sensitive groups", 0xff9500}},
    {"4", {"Unhealthy", 0xff3b30}},
    {"5", {"Very unhealthy", 0xaf52de}},
    {"6", {"Hazardous", 0xaf52de}},
};

bool near(std::uint32_t a, std::uint32_t b, int tolerance) {
    for (int shift : {0, 8, 16})
        if (std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)) > tolerance)
            return false;
    return true;
}

// A colour of the app's asset catalogue, as 0xRRGGBB.
std::uint32_t assetColour(const std::string& name) {
    std::ifstream in(ASSETS_COLOURS);
    std::string hex = nlohmann::json::parse(in).at(name).get<std::string>();
    return std::uint32_t(std::stoul(hex.substr(1, 6), nullptr, 16));
}

Ready showsText(const std::string& text) {
    return [text](const Report& r) { return r.has("text", text); };
}

class AccountJourney : public testing::Test {
protected:
    std::unique_ptr<E2eSession> session;

    void SetUp() override {
        if (auto why = E2eSession::unavailable(); !why.empty())
            GTEST_SKIP() << why;
        session = std::make_unique<E2eSession>(E2eSession::Options{});
        ASSERT_EQ(session->problem(), "");
    }

    // The first report that is `ready`; fails the test (by throwing) with the last report seen.
    Report await(const Ready& ready, const std::string& what) {
        if (auto report = session->waitFor(ready))
            return *report;
        throw std::runtime_error("the window never showed " + what + "; its last report:\n" +
                                 session->lastReport().text);
    }

    // The first report that is `ready` once nothing moves any more, for screenshots.
    Report awaitStill(const Ready& ready, const std::string& what) {
        return await([&](const Report& r) { return !r.animating && ready(r); }, what + " at rest");
    }

    // Clicks the centre of the only node with this role and label, once the window shows it.
    void tap(const std::string& role, const std::string& label) {
        Report r = await([&](const Report& x) { return x.find(role, label) != nullptr; },
                         role + " \"" + label + "\"");
        if (!session->click(r.find(role, label)->frame))
            throw std::runtime_error("xdotool could not click " + label);
    }

    // Clicks a field and types into it, then waits until the field holds what was typed.
    void fill(const std::string& role, const std::string& placeholder, const std::string& text) {
        tap(role, placeholder);
        if (!session->type(text))
            throw std::runtime_error("xdotool could not type into " + placeholder);
        std::string shown = role == "secureField" ? std::string(text.size(), '*') : text;
        await(
            [&](const Report& r) {
                const ReportNode* field = r.find(role, placeholder);
                return field && field->value == shown;
            },
            placeholder + " holding \"" + shown + "\"");
    }

    // Waits for the alert, checks its message and taps its only button.
    void confirmAlert(const std::string& message) {
        Report r = await([](const Report& x) { return x.alert.has_value(); }, "an alert");
        EXPECT_EQ(r.alert->title, "Notification");
        EXPECT_EQ(r.alert->message, message);
        ASSERT_EQ(r.alert->buttons.size(), 1u);
        EXPECT_EQ(r.alert->buttons[0].first, "OK");
        ASSERT_TRUE(session->click(r.alert->buttons[0].second));
        await([](const Report& x) { return !x.alert; }, "the alert gone");
    }
};

TEST_F(AccountJourney, RegistersLogsInAndSeesTheirNameAndTheDashboard) {
    const std::string name = "Amina Wanjiru", email = "amina.wanjiru@example.org", password = "mvua-2024";

    // Logged out, a gated tab shows the login screen.
    tap("text", "Profile");
    await([](const Report& r) { return r.has("secureField", "Enter Password") && r.hasTitle("Profile"); },
          "the login screen under the title Profile");

    tap("text", "Register Now");
    await(showsText("Hello! Register to get started"), "the registration screen");
    fill("textField", "Full Name", name);
    fill("textField", "Email Address", email);
    fill("secureField", "Password", password);
    tap("textField", "Gender");
    tap("text", "Female");
    await(
        [](const Report& r) {
            const ReportNode* gender = r.find("textField", "Gender");
            return gender && gender->value == "Female";
        },
        "the chosen gender");
    tap("text", "Register");
    confirmAlert("Your account has been created. Please log in.");

    // The registration leads to the login screen; a wrong password is refused there.
    await(showsText("Welcome Back!"), "the login screen after registering");
    ASSERT_FALSE(session->lastReport().has("text", "Hello! Register to get started"));
    fill("textField", "Enter Username; ann@example.com", email);
    fill("secureField", "Enter Password", "not-" + password);
    tap("text", "Login");
    confirmAlert("Wrong e-mail address or password");
    ASSERT_TRUE(session->lastReport().has("secureField", "Enter Password"))
        << "a refused login leaves the screen";

    // The user corrects the password and logs in; the home shell comes back with the user's name.
    tap("secureField", "Enter Password");
    ASSERT_TRUE(session->key("End"));
    ASSERT_TRUE(session->key("BackSpace", int(("not-" + password).size())));
    fill("secureField", "Enter Password", password);
    tap("text", "Login");
    confirmAlert("Welcome back, " + name + "!");
    await([](const Report& r) { return r.hasTitle("Home") && !r.has("text", "Welcome Back!"); },
          "the home shell");

    tap("image", "line.horizontal.3");
    Report menu = awaitStill(showsText(name), "the user's name in the side menu");
    const Frame& shown = menu.find("text", name)->frame;
    EXPECT_LE(shown.x + shown.width, 220) << "the name lies outside the 220-point side menu";
    EXPECT_FALSE(menu.has("text", "User Name"));

    // The name is drawn: dark text on the menu's white header.
    auto shot = session->screenshot("side-menu");
    ASSERT_TRUE(shot && shot->ok());
    ASSERT_EQ(shot->width(), 393) << "the window is expected at one pixel per point";
    int dark = 0;
    for (double y = shown.y; y < shown.y + shown.height; ++y)
        for (double x = shown.x; x < shown.x + shown.width; ++x)
            if ((shot->rgb(x, y) & 0xff) < 0x60)
                ++dark;
    EXPECT_GT(dark, 20) << "no text drawn where the name is laid out";

    // Closing the menu shows the dashboard with the category of the simulated position (Nairobi), as
    // the service reports it for the same position within the same hour.
    std::set<std::string> expected;
    auto serviceCategory = [&] {
        auto body = session->serviceGet("/nimbora/v1/airquality.php?lat=-1.2921&lon=36.8219");
        ASSERT_TRUE(body);
        expected.insert(nlohmann::json::parse(*body).at(0).at("aqi").get<std::string>());
    };
    serviceCategory();
    // The menu lies over the menu button; a tap on the dashboard beside it closes it.
    const Frame indoorCard = await(showsText("IN-DOOR AIR QUALITY"), "the indoor card beside the menu")
                                 .find("text", "IN-DOOR AIR QUALITY")
                                 ->frame;
    ASSERT_TRUE(session->click(300, indoorCard.y - 40));
    // The category label of the header card, the first card, above the indoor card (the weather card
    // further down may show "Moderate" pollen).
    auto statusLabel = [](const Report& r) -> const ReportNode* {
        const ReportNode* indoor = r.find("text", "IN-DOOR AIR QUALITY");
        for (const auto& n : r.nodes)
            for (const auto& [code, c] : categories)
                if (indoor && n.role == "text" && n.label == c.label && n.frame.y < indoor->frame.y)
                    return &n;
        return nullptr;
    };
    Report dashboard = awaitStill(
        [&](const Report& r) { return !r.has("text", name) && r.has("text", "Nairobi") && statusLabel(r); },
        "the dashboard with the town and a category in the header card");
    serviceCategory();
    const ReportNode* status = statusLabel(dashboard);
    const ReportNode* indoor = dashboard.find("text", "IN-DOOR AIR QUALITY");
    std::string code;
    for (const auto& [c, category] : categories)
        if (category.label == status->label && expected.count(c))
            code = c;
    ASSERT_NE(code, "") << "the dashboard shows \"" << status->label << "\", the service's category is "
                        << *expected.begin();

    // The screenshot: the header and indoor cards in the card colour, the label in its category's colour.
    shot = session->screenshot("dashboard");
    ASSERT_TRUE(shot && shot->ok());
    const std::uint32_t card = assetColour("Kprimary");
    const Frame& label = status->frame;
    EXPECT_PRED3(near, shot->rgb(label.x - 8, label.centerY()), card, 3) << "header card";
    EXPECT_PRED3(near, shot->rgb(indoor->frame.x - 8, indoor->frame.centerY()), card, 3) << "indoor card";
    int coloured = 0;
    for (double y = label.y; y < label.y + label.height; ++y)
        for (double x = label.x; x < label.x + label.width; ++x)
            if (near(shot->rgb(x, y), categories.at(code).rgb, 24))
                ++coloured;
    EXPECT_GT(coloured, 20) << "the label \"" << status->label << "\" is not drawn in its category's colour";
}

} // namespace
