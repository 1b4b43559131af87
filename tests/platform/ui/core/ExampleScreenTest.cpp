// The worked example of the toolkit's README, kept compiling and passing.
#include <ui/TestHost.hpp>
#include <ui/View.hpp>

#include <foundation/Console.hpp>
#include <gtest/gtest.h>
#include <runloop/Queues.hpp>

#include <memory>
#include <string>
#include <vector>

namespace {

// A loader: an observable object whose published list the screen shows.
struct TopicLoader : ui::ObservableObject, std::enable_shared_from_this<TopicLoader> {
    ui::Published<std::vector<std::string>> topics{this};
    // Returns before topics changes: the posted job assigns it when the main queue is next
    // drained, which the test brings about through settle().
    void fetch() {
        // In the app a request runs here; its reply is posted to the main queue, holding the
        // loader by a shared reference so that it outlives the request.
        runloop::main().post([self = shared_from_this()] { self->topics = {"Pollen", "Ozone"}; });
    }
};

// The topic doubles as the navigation title, which is how the test tells that this screen was
// pushed.
struct TopicView {
    std::string topic;
    ui::Node body() const { return ui::Text("About " + topic).navigationTitle(topic); }
};

// Owns no state: it writes through two bindings into the presenting screen, so a choice made here
// updates the Frequency label there and closes the sheet.
struct ChoiceSheet {
    ui::Binding<std::string> choice;
    ui::Binding<bool> isPresented;
    ui::Node body() const {
        return ui::NavigationView(
            ui::List({ui::ForEach(std::vector<std::string>{"Daily", "Weekly"}, [c = choice, p = isPresented](const std::string& o) {
                // o refers to the row's element, so the action takes a copy, along with both
                // bindings, to use when the row is tapped later.
                return ui::Button([c, p, o] { c = o; p = false; }, ui::HStack({ui::Text(o).padding(), ui::Spacer()}));
            })})
                .listStyle(ui::ListStyle::insetGrouped)
                .navigationTitle("Frequency")
                .toolbar({{ui::ToolbarPlacement::trailing, ui::Button("Close", [p = isPresented] { p = false; })}}));
    }
};

// Holds the state of the whole form. Typing changes email, whose change action sets isValid and so
// shows or hides the red hint. Two flags present the alert and the sheet through bindings, and the
// loader fills the topic list once its reply arrives. Actions capture copies of the State handles,
// and a write through such a copy reaches this screen.
struct SubscribeView {
    ui::State<std::string> email{""};
    ui::State<std::string> frequency{"Select"};
    ui::State<bool> showingAlert{false};
    ui::State<bool> showingSheet{false};
    ui::State<std::string> alertMessage{""};
    ui::State<bool> isValid{false};
    ui::StateObject<TopicLoader> loader; // made once for the life of the installed screen

    ui::Node body() const {
        return ui::NavigationView(
            ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 10}, {
                ui::Text("SUBSCRIBE").font(ui::Font::system(18)).foregroundColor(ui::Color::black()).padding(ui::Edge::top, 10),
                ui::TextField("Email", email.binding())
                    .keyboardType(ui::KeyboardType::emailAddress)
                    .autocorrectionDisabled()
                    .padding()
                    .background(ui::RoundedRectangle(10, ui::CornerStyle::continuous).strokeBorder(ui::Color::gray(), 1)),
                ui::Button("Frequency: " + *frequency, [s = showingSheet] { s = true; })
                    .sheet(showingSheet.binding(), ui::view<ChoiceSheet>(frequency.binding(), showingSheet.binding())),
                ui::Button([email = email, message = alertMessage, show = showingAlert] {
                    message = email->empty() ? "Email address not added" : "Subscribed " + *email;
                    show = true;
                }, ui::Text("Subscribe").bold().foregroundColor(ui::Color::white()).padding()
                       .frame({.maxWidth = ui::infinity}).background(ui::Color::blue()).cornerRadius(10)),
                ui::when(!*isValid, ui::Text("Enter valid email address").foregroundColor(ui::Color::red())),
                ui::List({ui::ForEach(loader->topics.get(), [](const std::string& t) {
                    return ui::NavigationLink(ui::view<TopicView>(t), ui::Text(t));
                })}).listStyle(ui::ListStyle::plain),
            })
                .onAppear([loader = loader.get()] { loader->fetch(); })
                .onChange(*email, [valid = isValid](const std::string& e) { valid = e.find('@') != std::string::npos; })
                .alert("Notification", showingAlert.binding(),
                       {{"OK", [] { foundation::console("OK tapped"); }}}, *alertMessage)
                .navigationTitle("Subscribe")
                .toolbar({{ui::ToolbarPlacement::leading, ui::SystemImage("line.horizontal.3")}}));
    }
};

TEST(ExampleScreen, RunsAsTheReadmeDescribes) {
    ui::TestHost host(ui::view<SubscribeView>());
    host.settle(); // the loader's reply arrives through the main queue
    EXPECT_TRUE(host.exists({.text = "Pollen"}));
    EXPECT_EQ(host.navigationBar().title, "Subscribe");

    host.tap({.text = "Subscribe"});
    // No email has been typed yet, so the tap takes the empty branch.
    EXPECT_EQ(host.alert()->message, "Email address not added");
    host.tapAlertButton("OK");
    EXPECT_EQ(host.console(), (std::vector<std::string>{"OK tapped"}));

    host.type({.placeholder = "Email"}, "ada@example.com");
    // isValid starts false, so the hint was showing until the @ in the typed text turned it true.
    EXPECT_FALSE(host.exists({.text = "Enter valid email address"}));

    host.tap({.text = "Frequency: Select"});
    // Stops here if no sheet is up, since the next tap needs a row inside it.
    ASSERT_TRUE(host.sheet());
    host.tap({.text = "Weekly"});
    // The choice travelled back through the binding, and the button's label is rebuilt from it.
    EXPECT_TRUE(host.exists({.text = "Frequency: Weekly"}));

    host.tap({.text = "Ozone"});
    EXPECT_EQ(host.navigationBar().title, "Ozone");
    host.goBack();
    // Finding the heading again shows that going back returned to the first screen.
    EXPECT_EQ(host.find({.text = "SUBSCRIBE"}).font(), ui::Font::system(18));
}

} // namespace
