#pragma once

#include "ui/AlertCard.hpp"
#include "ui/Application.hpp"
#include "ui/HostedScene.hpp"
#include "ui/WindowControls.hpp"
#include "ui/layout/Renderer.hpp"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

// A window of the application as the window host shows it: the main queue's jobs and the update
// cycle run in step(), the renderer lays out and draws the tree, and input goes to the tree's
// alert, the open calendar or the controls. The device's own prompts are drawn over everything
// and take all input while they are up; while the scene lives it is the simulated device's
// location prompt ("Allow While Using App" / "Don't Allow").
//
//   ui::TreeScene scene(window);
//   ui::WindowHost host(scene);
//   host.run();
class TreeScene : public HostedScene {
public:
    explicit TreeScene(Window& window);
    ~TreeScene() override;
    TreeScene(const TreeScene&) = delete;
    TreeScene& operator=(const TreeScene&) = delete;

    bool step() override;
    void setAppName(const std::string& name) override { *appName = name; }
    // The whole scene; a later redraw() brings a target that holds this frame up to date.
    void draw(cairo_t* cr, double width, double height, double scale) override;
    std::vector<Rect> redraw(cairo_t* cr, double width, double height, double scale) override;
    void handle(const InputEvent& event) override;
    bool animating() const override;
    std::optional<TextInputArea> textInputArea() const override;

    // Shows a system alert; `answer` gets the index of the button the user taps. A second prompt
    // waits until the first is answered.
    void presentSystemAlert(std::string title, std::vector<std::string> buttons,
                            std::function<void(std::size_t)> answer);
    // The system alert shown now, with its buttons' frames.
    std::optional<AlertCard> systemAlert() const;

    Renderer& renderer() { return painter; }
    WindowControls& controls() { return input; }

private:
    struct Prompt {
        std::string title;
        std::vector<std::string> buttons;
        std::function<void(std::size_t)> answer;
    };

    Window& window;
    Renderer painter;
    WindowControls input;
    // Shared with the location prompt presenter, which may outlive the scene in a queued job.
    std::shared_ptr<std::vector<Prompt>> prompts = std::make_shared<std::vector<Prompt>>();
    std::shared_ptr<std::string> appName = std::make_shared<std::string>();
    bool dirty = true;
    std::optional<std::chrono::steady_clock::time_point> lastFrame;
    // What the frame drawn last showed over the tree: the pressed control's area, and whether the
    // calendar or a system alert was up (which repaint the whole window when they come or go).
    std::optional<Rect> pressedDrawn;
    bool popupDrawn = false;

    Size windowSize() const;
    void tapAlert(const PresentedAlert& alert, Point at);
    void tapCalendar(Point at);
    bool spinnerShown() const;
    std::vector<Rect> overlayDamage(std::vector<Rect> areas);
};

} // namespace ui
