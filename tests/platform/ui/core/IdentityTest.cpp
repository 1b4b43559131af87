// State slots, state objects and identity across re-evaluations.
#include <ui/TestHost.hpp>
#include <ui/View.hpp>

#include <gtest/gtest.h>
#include <runloop/Queues.hpp>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

namespace {

// Counts constructions and destructions of a value, like a screen opening a store.
struct Counters {
    int built = 0;
    int released = 0;
};

// The object keeps a bare pointer to its Counters and writes to it in the destructor, so the
// Counters must outlive the last holder of the Probe. The tests declare the Counters before the
// host for that reason: locals are destroyed in reverse order.
struct Probe : ui::ObservableObject {
    explicit Probe(Counters* c) : counters(c) { ++counters->built; }
    ~Probe() override { ++counters->released; }
    Counters* counters;
    // The field is given its owning object, which ties a write to `value` to the Probe that views
    // hold. That link is what lets a plain assignment re-evaluate those views.
    ui::Published<int> value{this, 0};
};

// A child with its own state, rebuilt whenever its parent re-evaluates.
struct Tally {
    std::string name;
    Counters* constructions;
    ui::State<int> taps{0};
    // Only this constructor raises the count. Copies and moves use the implicit constructors and
    // leave it alone, so `built` tells how often a Tally was made from its arguments.
    Tally(std::string n, Counters* c) : name(std::move(n)), constructions(c) { ++constructions->built; }
    ui::Node body() const {
        // The label carries the state, so a test can read the slot by text: "child 0", then "child
        // 1". The handler captures a copy of the State, and a write through the copy reaches the
        // same slot that body() reads.
        return ui::Button(name + " " + std::to_string(*taps), [taps = taps] { taps = *taps + 1; });
    }
};

struct Parent {
    Counters* constructions;
    ui::State<int> generation{0};
    // Reading `generation` here is what makes a tap on Refresh run body() again. That run
    // describes a new Tally with the same arguments in the same place of the stack.
    ui::Node body() const {
        return ui::VStack({
            ui::Button("Refresh", [g = generation] { g = *g + 1; }),
            ui::Text("Generation " + std::to_string(*generation)),
            ui::view<Tally>(std::string("child"), constructions),
        });
    }
};

// The two taps bring the child's slot from 0 to 2 with one construction. Refresh then builds a
// second Tally whose initialiser says 0, and finding "child 2" shows that the slot won over the
// initialiser.
TEST(Identity, StateIsKeptWhileTheParentRebuildsTheValue) {
    Counters counters;
    ui::TestHost host(ui::view<Parent>(&counters));
    EXPECT_EQ(counters.built, 1);
    host.tap({.text = "child 0"});
    host.tap({.text = "child 1"});
    EXPECT_EQ(counters.built, 1) << "the child's own state change re-runs body() on the kept value";

    host.tap({.text = "Refresh"});
    EXPECT_TRUE(host.exists({.text = "Generation 1"}));
    EXPECT_TRUE(host.exists({.text = "child 2"})) << "the rebuilt child keeps its slot";
    EXPECT_EQ(counters.built, 2) << "the parent's re-evaluation constructs the child again";
}

struct ObjectHolder {
    Counters* counters;
    ui::StateObject<Probe> probe;
    // A factory is handed over instead of a finished Probe, so building an ObjectHolder again
    // costs no new Probe. The lambda copies `c` because it may run after this constructor has
    // returned.
    explicit ObjectHolder(Counters* c)
        : counters(c), probe([c] { return std::make_shared<Probe>(c); }) {}
    ui::Node body() const { return ui::Text("probe " + std::to_string(*probe->value)); }
};

TEST(Identity, StateObjectFactoryRunsOncePerInstalledIdentity) {
    // Separate counters keep the sibling Tally's constructions out of the Probe counts checked
    // below.
    Counters objects;
    Counters tallies;
    struct Screen {
        Counters* objects;
        Counters* tallies;
        ui::State<bool> shown{true};
        ui::State<int> other{0};
        ui::Node body() const {
            return ui::VStack({
                ui::Button("Toggle", [s = shown] { s = !*s; }),
                ui::Button("Other", [o = other] { o = *o + 1; }),
                ui::when(*shown, ui::view<ObjectHolder>(objects)),
                ui::view<Tally>(std::string("after"), tallies),
            });
        }
    };
    ui::TestHost host(ui::view<Screen>(&objects, &tallies));
    EXPECT_EQ(objects.built, 1);

    host.tap({.text = "Other"});
    host.tap({.text = "Other"});
    EXPECT_EQ(objects.built, 1) << "re-evaluations keep the state object";

    // The sibling is moved off its initial value before the toggle. If it lost its slot, it would
    // read "after 0" again and the check for "after 1" would fail.
    host.tap({.text = "after 0"});
    host.tap({.text = "Toggle"});
    EXPECT_EQ(objects.released, 1) << "removal releases the object";
    EXPECT_TRUE(host.exists({.text = "after 1"})) << "a later sibling keeps its identity while `when` is false";

    host.tap({.text = "Toggle"});
    EXPECT_EQ(objects.built, 2) << "re-insertion is a new identity with a new object";
    EXPECT_TRUE(host.exists({.text = "after 1"}));
}

// `id` is what the list uses to recognise a row, while `name` is only shown. Reordering rows
// therefore must not change an id.
struct Row {
    int id;
    std::string name;
};

// The view is built from a name alone, so `marks` falls back to 0 for a new row. A label such as
// "a:1" shows both which row it is and what its slot holds.
struct RowView {
    std::string name;
    ui::State<int> marks{0};
    ui::Node body() const {
        return ui::Button(name + ":" + std::to_string(*marks), [m = marks] { m = *m + 1; });
    }
};

struct Rows {
    ui::State<std::vector<Row>> rows{std::vector<Row>{{1, "a"}, {2, "b"}, {3, "c"}}};
    ui::Node body() const {
        // Both handlers change the vector in place through modify(). "Drop first" erases begin(),
        // which needs at least one row; the test drops one of three.
        return ui::VStack({
            ui::Button("Reverse",
                       [rows = rows] { rows.modify([](auto& r) { std::reverse(r.begin(), r.end()); }); }),
            ui::Button("Drop first", [rows = rows] { rows.modify([](auto& r) { r.erase(r.begin()); }); }),
            ui::List({ui::ForEach(
                *rows, [](const Row& r) { return r.id; },
                [](const Row& r) { return ui::view<RowView>(r.name); })}),
        });
    }
};

// The taps leave a at 1, b at 0 and c at 2. After the reversal, state kept by id reads c:2, b:0,
// a:1, whereas state kept by position would read c:1, b:0, a:2.
TEST(Identity, ListRowsKeepTheirStateByIdAcrossReorders) {
    ui::TestHost host(ui::view<Rows>());
    host.tap({.text = "a:0"});
    host.tap({.text = "c:0"});
    host.tap({.text = "c:1"});

    host.tap({.text = "Reverse"});
    // The role query also returns the two control buttons, in tree order, so they come first in
    // the expected list.
    auto labels = host.findAll({.role = ui::Role::button});
    std::vector<std::string> texts;
    for (const auto& b : labels) {
        texts.push_back(b.text());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Reverse", "Drop first", "c:2", "b:0", "a:1"}));

    // After the reversal the first row is c with id 3, so that one goes and the other two keep
    // their marks.
    host.tap({.text = "Drop first"});
    EXPECT_FALSE(host.exists({.text = "c:2"}));
    EXPECT_TRUE(host.exists({.text = "a:1"}));
    EXPECT_TRUE(host.exists({.text = "b:0"}));
}

TEST(Identity, DuplicateListIdsAreReportedAndStillKeepRowsApart) {
    struct Twins {
        ui::Node body() const {
            std::vector<Row> rows{{1, "left"}, {1, "right"}};
            return ui::VStack({ui::ForEach(
                rows, [](const Row& r) { return r.id; }, [](const Row& r) { return ui::view<RowView>(r.name); })});
        }
    };
    // Capturing has to start before the host is built, because the first evaluation already meets
    // the duplicate ids.
    testing::internal::CaptureStderr();
    ui::TestHost host(ui::view<Twins>());
    // The capture is ended in each build type, although the text is checked only where NDEBUG is
    // not defined.
    std::string diagnostics = testing::internal::GetCapturedStderr();
#ifndef NDEBUG
    EXPECT_NE(diagnostics.find("duplicate id \"1\""), std::string::npos) << diagnostics;
#endif
    // Both rows have id 1. If they shared a slot, this tap would also turn "left:0" into "left:1".
    host.tap({.text = "right:0"});
    EXPECT_TRUE(host.exists({.text = "left:0"}));
    EXPECT_TRUE(host.exists({.text = "right:1"}));
}

// The view owns no text. The field and the button both write through the binding, so the string
// has one owner, the Form that passed it in.
struct Field {
    ui::Binding<std::string> text;
    ui::Node body() const {
        return ui::VStack({
            ui::TextField("Name", text),
            ui::Button("Shout", [t = text] { t = t.get() + "!"; }),
        });
    }
};

// body() reads `name` for the greeting as well as passing its binding down, so a write made inside
// the child has to re-evaluate this view too.
struct Form {
    ui::State<std::string> name{""};
    ui::Node body() const {
        return ui::VStack({ui::view<Field>(name.binding()), ui::Text("Hello " + *name)});
    }
};

// The value goes both ways: typing in the child changes the owner's greeting, and the button's
// "Ada!" must show up again in the text field.
TEST(Identity, ABindingWrittenByAChildUpdatesTheOwner) {
    ui::TestHost host(ui::view<Form>());
    host.type({.placeholder = "Name"}, "Ada");
    EXPECT_TRUE(host.exists({.text = "Hello Ada"}));
    host.tap({.text = "Shout"});
    EXPECT_TRUE(host.exists({.text = "Hello Ada!"}));
    EXPECT_EQ(host.find({.placeholder = "Name"}).value(), "Ada!");
}

struct Watcher {
    ui::ObservedObject<Probe> probe;
    ui::Node body() const { return ui::Text("watcher " + std::to_string(*probe->value)); }
};

struct Owner {
    ui::StateObject<Probe> probe;
    // The factory returns an object that already exists instead of making one. The test thus holds
    // the same Probe as the view and can write to it from outside.
    explicit Owner(std::shared_ptr<Probe> p) : probe([p] { return p; }) {}
    ui::Node body() const {
        return ui::VStack({
            ui::Text("owner " + std::to_string(*probe->value)),
            ui::view<Watcher>(probe.get()),
            ui::Button("Publish", [p = probe.get()] { p->value = p->value.get() + 1; }),
        });
    }
};

// One write must refresh two views that hold the same object in different ways, Owner as a
// StateObject and Watcher as an ObservedObject.
TEST(Identity, APublishedChangeReEvaluatesEveryHolder) {
    Counters counters;
    auto probe = std::make_shared<Probe>(&counters);
    ui::TestHost host(ui::view<Owner>(probe));
    host.tap({.text = "Publish"});
    EXPECT_TRUE(host.exists({.text = "owner 1"}));
    EXPECT_TRUE(host.exists({.text = "watcher 1"}));

    // A set from a main-queue job (a reply) counts the same as one from an action.
    runloop::main().post([probe] { probe->value = 5; });
    // post() only queues the job, so the new value is checked after settle() has let the queue
    // run.
    host.settle();
    EXPECT_TRUE(host.exists({.text = "owner 5"}));
    EXPECT_TRUE(host.exists({.text = "watcher 5"}));
}

// The weak pointer observes the Probe without keeping it alive. Once the local pointer and the
// host are gone, the binding is the remaining holder, so an unexpired pointer proves that it owns
// a share.
TEST(Identity, ABindingToAPublishedFieldKeepsItsObjectAlive) {
    Counters counters;
    auto probe = std::make_shared<Probe>(&counters);
    const std::weak_ptr<Probe> watch = probe;
    // The host sits in a unique_ptr so that it can be destroyed in the middle of the test,
    // together with the view's hold on the Probe.
    auto host = std::make_unique<ui::TestHost>(ui::view<Owner>(probe));
    const ui::Binding<int> value = probe->value.binding();
    value.set(7);
    host->settle();
    EXPECT_TRUE(host->exists({.text = "owner 7"}));
    probe.reset();
    host.reset();
    EXPECT_FALSE(watch.expired()) << "the binding let its object go";
}

} // namespace
