/*
 * Walks the laid-out element tree and writes a line for each element worth finding. layoutReport()
 * sends the root, then the sheets, then the alert through one Writer, whose `out` collects the
 * lines in that order. visit() does the recursion and note() decides whether an element gets a
 * line. Text goes through oneLine() before it is written, so a label cannot break the line format.
 */
#include "LayoutReport.hpp"

#include "ui/AlertCard.hpp"
#include "ui/TestHost.hpp"

#include <sstream>

namespace {

// Null for the remaining roles: note() then writes the element only if it has an accessibility
// identifier, as a view.
const char* roleName(ui::Role role) {
    switch (role) {
    case ui::Role::text:
        return "text";
    case ui::Role::image:
        return "image";
    case ui::Role::button:
        return "button";
    case ui::Role::link:
        return "link";
    case ui::Role::textField:
        return "textField";
    case ui::Role::secureField:
        return "secureField";
    case ui::Role::textEditor:
        return "textEditor";
    case ui::Role::datePicker:
        return "datePicker";
    default:
        return nullptr;
    }
}

// Labels are one line: the report is read line by line.
std::string oneLine(std::string text) {
    // Tabs go too, since a tab separates a placeholder from the field's text and an alert's title
    // from its message.
    for (char& c : text)
        if (c == '\n' || c == '\r' || c == '\t')
            c = ' ';
    return text;
}

// The element's label, and for fields a tab and the field's text.
std::string label(const ui::Element& e, ui::Role role) {
    switch (role) {
    case ui::Role::text:
        return oneLine(e.props<ui::TextProps>().text);
    case ui::Role::image:
        return oneLine(e.props<ui::ImageProps>().name);
    case ui::Role::textField:
    case ui::Role::secureField: {
        // A secure field's text is replaced by stars before it is written: abc under the
        // placeholder Password becomes Password, a tab and ***.
        const auto& field = e.props<ui::FieldProps>();
        std::string text = *field.text;
        if (role == ui::Role::secureField)
            text.assign(text.size(), '*');
        return oneLine(field.placeholder) + "\t" + oneLine(text);
    }
    case ui::Role::datePicker:
        return oneLine(e.props<ui::DatePickerProps>().title);
    default:
        return oneLine(e.textContent());
    }
}

class Writer {
public:
    explicit Writer(ui::Runtime& tree) : runtime(tree) {}

    void visit(const ui::Element& e, const char* layer) {
        note(e, layer);
        // Only the visible screen is followed, so elements of other screens are not offered as
        // click targets.
        if (e.kind() == ui::Kind::navigationView) {
            out << "e2e: title " << oneLine(runtime.navigationBar(e).title) << "\n";
            if (const ui::Element* screen = e.visibleScreen())
                visit(*screen, layer);
        } else {
            for (const auto& child : e.children)
                visit(*child, layer);
        }
        // Sheets are left out here because layoutReport() visits them itself under their own
        // layer; listed twice, a node would make Report::find() return null.
        for (const auto& a : e.attachments)
            if (a.role != ui::AttachmentRole::sheet)
                visit(*a.element, layer);
    }

    void alert(const ui::PresentedAlert& alert) {
        out << "e2e: alert " << oneLine(alert.title) << "\t" << oneLine(alert.message) << "\n";
        ui::Size size = runtime.size();
        // The card is built from the alert and the window size to learn the button frames, which
        // are matched to the buttons by index.
        ui::AlertCard card(alert, {size.width, size.height});
        for (std::size_t i = 0; i < alert.buttons.size(); ++i) {
            const auto& f = card.buttonFrames()[i];
            out << "e2e: alert-button " << f.origin.x << " " << f.origin.y << " " << f.size.width << " "
                << f.size.height << " " << oneLine(alert.buttons[i].label) << "\n";
        }
    }

    std::ostringstream out;

private:
    ui::Runtime& runtime;

    void note(const ui::Element& e, const char* layer) {
        const char* role = roleName(ui::roleOf(e));
        const auto* id = e.modifier<ui::mod::AccessibilityIdentifier>();
        // A role wins over an identifier: a button labelled Save at 10,20 sized 80 by 30 gives
        // "node tree button 10 20 80 30 Save", without its identifier.
        if ((!role && !id) || !e.layout.valid)
            return;
        const ui::Rect& f = e.layout.frame;
        out << "e2e: node " << layer << " " << (role ? role : "view") << " " << f.minX() << " " << f.minY()
            << " " << f.size.width << " " << f.size.height << " "
            << (role ? label(e, ui::roleOf(e)) : oneLine(id->identifier)) << "\n";
    }
};

} // namespace

std::string layoutReport(ui::Window& window) {
    ui::Runtime& runtime = window.runtime();
    Writer writer(runtime);
    if (const ui::Element* root = runtime.root())
        writer.visit(*root, "tree");
    for (const ui::Element* sheet : runtime.sheets())
        writer.visit(*sheet, "sheet");
    if (auto alert = runtime.alert())
        writer.alert(*alert);
    return writer.out.str();
}
