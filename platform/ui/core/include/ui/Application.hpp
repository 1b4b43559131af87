#pragma once

#include "ui/Node.hpp"
#include "ui/Runtime.hpp"

#include <memory>
#include <vector>

// The application, its connected scenes and their windows. A window owns the runtime of its tree
// and a replaceable root:
//
//   for (auto& scene : ui::Application::shared().connectedScenes()) {
//       if (auto* ws = scene->windowScene(); ws && !ws->windows().empty()) {
//           ws->windows().front()->setRoot(ui::view<HomeView>());
//           ws->windows().front()->makeKeyAndVisible();
//       }
//       break;
//   }
namespace ui {

class Window {
public:
    explicit Window(Size size = {393, 852});
    Runtime& runtime() { return treeRuntime; }
    // Replaces the root screen; the previous tree is released (at the end of the current step).
    void setRoot(Node root) { treeRuntime.setRoot(std::move(root)); }
    void makeKeyAndVisible() { keyAndVisible = true; }
    bool isKeyAndVisible() const { return keyAndVisible; }

private:
    Runtime treeRuntime;
    bool keyAndVisible = false;
};

class WindowScene;

class Scene {
public:
    virtual ~Scene() = default;
    // This scene as a window scene, or null.
    virtual WindowScene* windowScene() { return nullptr; }
};

class WindowScene : public Scene {
public:
    WindowScene* windowScene() override { return this; }
    const std::vector<std::shared_ptr<Window>>& windows() const { return windowList; }
    void addWindow(std::shared_ptr<Window> window) { windowList.push_back(std::move(window)); }

private:
    std::vector<std::shared_ptr<Window>> windowList;
};

class Application {
public:
    // The process's application (main thread only).
    static Application& shared();

    // Connected scenes, in the order they were connected.
    std::vector<std::shared_ptr<Scene>> connectedScenes() const { return scenes; }
    void connect(std::shared_ptr<Scene> scene);
    void disconnect(const Scene& scene);

    // Runs one main-queue job as a step, then the update cycle of every window; false when no job
    // was queued.
    bool runStep();
    // The update cycle of every window that needs it.
    void updateWindows();
    bool needsUpdate() const;

private:
    std::vector<std::shared_ptr<Scene>> scenes;
};

} // namespace ui
