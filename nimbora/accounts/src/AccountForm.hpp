#pragma once

#include <functional>
#include <string>

#include "service/ReplyAlert.hpp"
#include "ui/View.hpp"

// The look the three account screens share.
namespace nimbora::accountform {

// A whole account screen: the busy overlay while `isLoading`, the grouped background under every
// edge, and the "Notification" alert with one "OK" running `onOK`.
ui::Node screen(const ui::Node& content, bool isLoading, const ui::Binding<bool>& showingAlert,
                const std::string& alertMessage, std::function<void()> onOK);

// The clouds picture under the card column (login and reset screens).
ui::Node cloudsBehind(const ui::Node& cardColumn, double topPadding);

// The white card of the login and reset screens. Its shadow comes before the white background, so
// the form's contents cast it rather than the card.
ui::Node card(const ui::Node& form, double bottomPadding);

// A field with default padding inside a gray rounded border.
ui::Node bordered(const ui::Node& field, double cornerRadius);

// An e-mail entry: e-mail keyboard, no autocorrection, no automatic capitals.
ui::Node emailField(const std::string& placeholder, const ui::Binding<std::string>& text);

// A heading line, bold 20, black, centred.
ui::Node heading(const std::string& text);
// A subheading line, 18, black, leading, across the card.
ui::Node subheading(const std::string& text);

// The wide blue action button.
ui::Node primaryButton(const std::string& label, std::function<void()> action);

// The card's black shadow at opacity 0.33.
ui::Shadow cardShadow();

// The reply-alert handler's view of an account screen's state.
template <class Screen>
ReplyAlertState replyState(const Screen& screen) {
    return {screen.isLoading.binding(),    screen.alertMessage.binding(),    screen.showingAlert.binding(),
            screen.responseCode.binding(), screen.responseMessage.binding(), screen.testData.binding()};
}

} // namespace nimbora::accountform
