#pragma once

#include "ui/Application.hpp"
#include "ui/TreeScene.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <string>

// A window of the application with its tree in a TreeScene, driven by input events as the window
// host would hand them over, without a window system.
class TreeSceneFixture : public testing::Test {
protected:
    std::shared_ptr<ui::WindowScene> scene = std::make_shared<ui::WindowScene>();
    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>();
    std::unique_ptr<ui::TreeScene> tree;

    void show(ui::Node root) {
        scene->addWindow(window);
        ui::Application::shared().connect(scene);
        window->setRoot(std::move(root));
        tree = std::make_unique<ui::TreeScene>(*window);
        tree->step();
    }
    void TearDown() override {
        tree.reset();
        ui::Application::shared().disconnect(*scene);
    }

    void send(const ui::InputEvent& event) {
        tree->handle(event);
        tree->step();
    }
    void tap(ui::Point at) {
        send(ui::PressBegan{at.x, at.y});
        send(ui::Tap{at.x, at.y});
    }
    // The frame of the element showing `text` (a Text), searched in the top sheet or the tree.
    ui::Rect frameOf(const std::string& text) const;
    // The `index`th element of `kind` in tree order.
    const ui::Element* findKind(ui::Kind kind, std::size_t index = 0) const;
    void tapText(const std::string& text) {
        ui::Rect f = frameOf(text);
        tap({f.midX(), f.midY()});
    }
    void key(ui::Key k, ui::Modifiers m = {}) { send(ui::KeyPress{k, m}); }
    void type(const std::string& text) { send(ui::TextInput{text}); }
};
