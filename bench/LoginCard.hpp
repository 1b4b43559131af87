/*
 * Builds a fixed login screen as a node tree; its links and its button run empty callbacks, so
 * pressing them does nothing. body() wraps form() in the card, then chooses what lies behind it
 * from the backdrop given at construction. The two text states reach the fields through bindings,
 * so text typed into a field is written back to this view's state.
 */
#pragma once

#include <ui/View.hpp>

#include <string>

namespace bench {

// The login card that the frame and start-up benchmarks draw: a heading, two bordered fields
// showing their placeholders, links and a button, in a white card with a soft shadow, over the
// background picture or on the grouped background.
struct LoginCard {
    enum class Backdrop { picture, grouped };
    explicit LoginCard(Backdrop shownOver) : backdrop(shownOver) {}

    Backdrop backdrop;
    // Both texts start empty, which is what makes the fields draw their placeholders.
    ui::State<std::string> email{""};
    ui::State<std::string> password{""};

    // The unlimited maximum width lets the frame take the room on offer, and alignment then
    // decides at which end of it the text sits.
    ui::Node link(const std::string& text, ui::Alignment alignment) const {
        return ui::Button(text, [] {})
            .font(ui::Font::system(14, ui::FontWeight::bold))
            .frame({.maxWidth = ui::infinity, .alignment = alignment});
    }

    ui::Node form() const {
        // Passed to both fields, so a change here alters both borders.
        auto border = ui::RoundedRectangle(10, ui::CornerStyle::continuous).strokeBorder(ui::Color::gray(), 1);
        return ui::VStack({
            ui::Text("Welcome Back!").font(ui::Font::system(20, ui::FontWeight::bold)).padding(ui::Edge::top, 10),
            ui::Text("LOGIN").font(ui::Font::system(18)).frame({.maxWidth = ui::infinity, .alignment = ui::Alignment::leading}),
            ui::TextField("Enter Username; ada@example.com", email.binding()).padding().background(border),
            ui::SecureField("Enter Password", password.binding()).padding().background(border),
            ui::HStack({link("Home", ui::Alignment::leading), ui::Spacer(), link("Forget Password?", ui::Alignment::trailing)}),
            ui::Button([] {}, ui::Text("Login").font(ui::Font::system(18, ui::FontWeight::bold))
                                  .foregroundColor(ui::Color::white()).padding()
                                  .frame({.maxWidth = ui::infinity}).background(ui::Color::blue()).cornerRadius(10)),
            ui::HStack({ui::Text("Don't have an account?").foregroundColor(ui::Color::blue()),
                        ui::Text("Register Now").foregroundColor(ui::Color::purple())})
                .font(ui::Font::system(14, ui::FontWeight::bold)),
        });
    }

    ui::Node body() const {
        // The order counts: the first padding comes before the white background and so lies inside
        // the card, while the 30 at each side comes after it and stays outside as a margin. In a
        // window 393 wide the white is at most 393 - 2 x 30 = 333 wide.
        ui::Node card = ui::VStack({form()})
                            .padding()
                            .shadow({ui::Color::black().opacity(0.33), 6, 0, 0})
                            .background(ui::Color::white())
                            .cornerRadius(10)
                            .padding(ui::Edge::horizontal, 30);
        // Later children of a ZStack lie over earlier ones, so the picture has to come first.
        if (backdrop == Backdrop::picture)
            return ui::ZStack({ui::Image("clouds_logo").resizable().scaledToFill().ignoresSafeArea(), card});
        // The frame is stretched before the background goes on; otherwise the background would
        // start from the card's own bounds.
        return card.frame({.maxWidth = ui::infinity, .maxHeight = ui::infinity})
            .background(ui::Color::systemGroupedBackground(), ui::Edge::all);
    }
};

} // namespace bench
