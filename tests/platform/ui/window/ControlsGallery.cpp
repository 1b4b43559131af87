// A window with one of each interactive control, for the X11 window test. It writes what happens
// on standard output, one line per change, and on start the frames of its controls, so the test
// can click them:
//   frame <identifier> <x> <y> <width> <height>
//   email <text> / password <text> / address <text> / tapped <count> / date <yyyy-mm-dd> / sheet <shown|closed>
//   picked <option> / scroll <x> <y> / calendar day <n> <x> <y> / ready
// Its date picker allows dates up to 10 March 2001 and starts at 5 March 2001; its address field is
// narrower than what the test types, and a legend card lies over the top of its scrolling rows.
#include "ui/AppMain.hpp"
#include "ui/CalendarPopover.hpp"
#include "ui/TreeScene.hpp"
#include "ui/View.hpp"
#include "ui/WindowHost.hpp"

#include <cstdio>
#include <ctime>
#include <string>
#include <utility>
#include <vector>
#include <runloop/Queues.hpp>

namespace {

// Lines wait until the frame that shows their change is on the screen (see GalleryScene), so a
// screenshot taken on a line shows what the line says.
std::vector<std::string>& pendingLines() {
    static std::vector<std::string> lines;
    return lines;
}

void say(const std::string& line) { pendingLines().push_back(line); }

void printPending() {
    for (const std::string& line : std::exchange(pendingLines(), {}))
        std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

std::string isoDay(ui::Date date) {
    std::time_t t = std::chrono::system_clock::to_time_t(date);
    std::tm local{};
    localtime_r(&t, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

ui::Date noonUtc(int y, unsigned m, unsigned d) {
    using namespace std::chrono;
    return sys_days(year_month_day(year(y), month(m), day(d))) + hours(12);
}

struct OptionSheet {
    ui::Binding<std::string> choice;
    ui::Binding<bool> isPresented;
    ui::Node body() const {
        return ui::NavigationView(
            ui::List({ui::ForEach(std::vector<std::string>{"Male", "Female", "Others"},
                                  [c = choice, p = isPresented](const std::string& o) {
                                      return ui::Button([c, p, o] { c = o; p = false; },
                                                        ui::HStack({ui::Text(o).padding(), ui::Spacer()}))
                                          .accessibilityIdentifier("option-" + o);
                                  })})
                .listStyle(ui::ListStyle::insetGrouped)
                .navigationTitle("Gender")
                .toolbar({{ui::ToolbarPlacement::trailing, ui::Button("Close", [p = isPresented] { p = false; })}}));
    }
};

struct Gallery {
    ui::State<std::string> email{""};
    ui::State<std::string> password{""};
    ui::State<std::string> address{""};
    ui::State<int> taps{0};
    ui::State<ui::Date> birthday{noonUtc(2001, 3, 5)};
    ui::State<bool> showingSheet{false};
    ui::State<std::string> gender{"Select Gender"};

    ui::Node body() const {
        std::vector<ui::Node> rows;
        for (int i = 1; i <= 30; ++i) rows.push_back(ui::Text("Row " + std::to_string(i)).padding(4));
        return ui::VStack({.spacing = 10}, {
            ui::TextField("Email Address", email.binding()).padding(8).accessibilityIdentifier("email"),
            ui::SecureField("Password", password.binding()).padding(8).accessibilityIdentifier("password"),
            ui::Button("Register", [t = taps] { t = *t + 1; }).accessibilityIdentifier("register"),
            ui::DatePicker("Date of Birth", birthday.binding(), {.latest = noonUtc(2001, 3, 10)})
                .padding(8)
                .accessibilityIdentifier("birthday"),
            ui::Button("Gender: " + *gender, [s = showingSheet] { s = true; })
                .accessibilityIdentifier("gender")
                .sheet(showingSheet.binding(), ui::view<OptionSheet>(gender.binding(), showingSheet.binding())),
            ui::TextField("Address", address.binding())
                .textFieldStyle(ui::TextFieldStyle::roundedBorder)
                .frame({.width = 140})
                .accessibilityIdentifier("address"),
            ui::ScrollView(ui::VStack(rows))
                .frame({.height = 200})
                .overlay(ui::Text("Legend")
                             .frame({.width = 120, .height = 60})
                             .background(ui::Color::white())
                             .accessibilityIdentifier("legend"),
                         ui::Alignment::topTrailing)
                .accessibilityIdentifier("rows"),
        })
            .onChange(*email, [](const std::string& v) { say("email " + v); })
            .onChange(*password, [](const std::string& v) { say("password " + v); })
            .onChange(*address, [](const std::string& v) { say("address " + v); })
            .onChange(*taps, [](int n) { say("tapped " + std::to_string(n)); })
            .onChange(*birthday, [](ui::Date d) { say("date " + isoDay(d)); })
            .onChange(*showingSheet, [](bool shown) { say(shown ? "sheet shown" : "sheet closed"); })
            .onChange(*gender, [](const std::string& g) { say("picked " + g); });
    }
};

const ui::Element* findScrollView(const ui::Element& e) {
    if (e.kind() == ui::Kind::scrollView) return &e;
    for (auto& child : e.children)
        if (auto* found = findScrollView(*child)) return found;
    return nullptr;
}

void reportFrames(const ui::Element& e) {
    if (auto* id = e.modifier<ui::mod::AccessibilityIdentifier>(); id && e.layout.valid) {
        auto& f = e.layout.frame;
        char line[256];
        std::snprintf(line, sizeof line, "frame %s %g %g %g %g", id->identifier.c_str(), f.minX(), f.minY(), f.size.width,
                      f.size.height);
        say(line);
    }
    for (auto& child : e.children) reportFrames(*child);
    for (auto& a : e.attachments)
        if (a.role == ui::AttachmentRole::overlay) reportFrames(*a.element);
}

// Reports what only the window knows: the frames once laid out, the scroll offset, the open
// calendar's day cells.
struct GalleryScene : ui::TreeScene {
    GalleryScene(ui::Window& w) : ui::TreeScene(w), window(w) {}
    ui::Window& window;
    bool announced = false;
    ui::Point lastOffset;
    bool calendarShown = false;
    bool sheetShown = false;

    void draw(cairo_t* cr, double width, double height, double scale) override {
        ui::TreeScene::draw(cr, width, height, scale);
        report(width, height);
    }
    std::vector<ui::Rect> redraw(cairo_t* cr, double width, double height, double scale) override {
        auto areas = ui::TreeScene::redraw(cr, width, height, scale);
        report(width, height);
        return areas;
    }

    void report(double width, double height) {
        if (!announced) {
            reportFrames(*window.runtime().root());
            say("ready");
            announced = true;
        }
        const auto* open = controls().calendar();
        if (open && !calendarShown) {
            const ui::Rect& f = window.runtime().find(open->picker)->layout.frame;
            ui::CalendarPopover popover(open->calendar, {{f.minX(), f.minY()}, f.size}, {width, height});
            for (int day : {1, 5, 11}) {
                auto cell = popover.dayFrame(day);
                char line[128];
                std::snprintf(line, sizeof line, "calendar day %d %g %g", day, cell.center().x, cell.center().y);
                say(line);
            }
        }
        calendarShown = open != nullptr;
        auto sheets = window.runtime().sheets();
        if (!sheets.empty() && !sheetShown) {
            reportFrames(*sheets.back());
        }
        sheetShown = !sheets.empty();
        // A main-queue job runs in the host's next step, after this frame has been presented.
        if (!pendingLines().empty())
            runloop::main().post(printPending);
    }

    bool step() override {
        bool changed = ui::TreeScene::step();
        const ui::Element* rows = window.runtime().root() ? findScrollView(*window.runtime().root()) : nullptr;
        ui::Point offset = rows ? controls().scrollOffset(*rows) : ui::Point{};
        if (offset != lastOffset) {
            lastOffset = offset;
            char line[64];
            std::snprintf(line, sizeof line, "scroll %g %g", offset.x, offset.y);
            say(line);
        }
        // Nothing new to draw: what the lines say is already on the screen.
        if (!changed)
            printPending();
        return changed;
    }
};

} // namespace

int main() {
    runloop::main().bindToCurrentThread();
    auto window = ui::openAppWindow(ui::view<Gallery>());
    GalleryScene hosted(*window);
    ui::WindowHost host(hosted, {.title = "Nimbora"});
    host.run();
    return 0;
}
