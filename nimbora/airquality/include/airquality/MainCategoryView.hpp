#pragma once

#include "ui/View.hpp"
#include "ui/State.hpp"

namespace nimbora {

// The dashboard's advice block: five picture buttons, each opening one advice card in their place;
// tapping the card brings the pictures back.
struct MainCategoryView {
    ui::State<bool> isSecondButtonVisible1{false};
    ui::State<bool> isSecondButtonVisible2{false};
    ui::State<bool> isSecondButtonVisible3{false};
    ui::State<bool> isSecondButtonVisible4{false};
    ui::State<bool> isSecondButtonVisible5{false};
    ui::State<bool> isSecondButtonVisible6{true}; // the row of pictures

    ui::Node body() const;

    void selectStayIndoors() const { select(1); }
    void selectWindowsAndDoors() const { select(2); }
    void selectAirPurifier() const { select(3); }
    void selectWearMask() const { select(4); }
    void selectMonitorHealth() const { select(5); }
    void closeStayIndoors() const { close(1); }
    void closeWindowsAndDoors() const { close(2); }
    void closeAirPurifier() const { close(3); }
    void closeWearMask() const { close(4); }
    void closeMonitorHealth() const { close(5); }

private:
    // The flag of advice card `n` (1 to 5), or of the picture row for 6.
    const ui::State<bool>& flag(int n) const;
    void select(int n) const;
    void close(int n) const;
    ui::Node pictureButton(int n) const;
    ui::Node adviceCard(int n) const;
};

} // namespace nimbora
