#pragma once

#include "service/ReplyAlert.hpp"
#include "store/SQliteLogin.hpp"
#include "ui/View.hpp"

#include <functional>
#include <optional>
#include <string>

// The look and the reply wiring the profile screens share.
namespace nimbora::profileform {

// The logged-in user: the last row of the store; none without a row.
std::optional<User> storedUser(SQliteLogin& store);

// The clouds picture filling the screen behind the content.
ui::Node clouds();

// `content` stretched over the screen with the clouds behind it. The picture is a background
// rather than a layer of its own: filling the screen at its aspect ratio, it is taller than the
// space under the navigation bar, and as a layer it would push the content under the bar.
ui::Node onClouds(const ui::Node& content);

// `field` with default padding inside a gray rounded border of radius 10.
ui::Node bordered(const ui::Node& field);

// A form label: caption font, gray.
ui::Node caption(const std::string& text);

// The wide blue button of a card: `label` in the headline font, corner radius 5.
ui::Node wideButton(const std::string& label, std::function<void()> action);

// The black shadow at opacity 0.33 of the editor cards.
ui::Shadow cardShadow();

// The reply-alert handler's view of a screen's state, reporting in the alert raised by `alertFlag`.
template <class Screen> ReplyAlertState replyState(const Screen& screen, const ui::Binding<bool>& alertFlag) {
    return {screen.isLoading.binding(),    screen.alertMessage.binding(),    alertFlag,
            screen.responseCode.binding(), screen.responseMessage.binding(), screen.testData.binding()};
}

} // namespace nimbora::profileform
