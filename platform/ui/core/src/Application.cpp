/*
 * Runs main-queue jobs one at a time as steps shared by the windows of the connected scenes.
 * runStep() opens the step on each window's runtime, runs at most one job, closes the step and
 * then lets updateWindows() bring the trees that need it up to date.
 */
#include "ui/Application.hpp"

#include <runloop/Queues.hpp>

#include <algorithm>

namespace ui {

Window::Window(Size size) : treeRuntime(size) {}

Application& Application::shared() {
    runloop::assertMainThread("ui::Application::shared()");
    static Application application;
    return application;
}

void Application::connect(std::shared_ptr<Scene> scene) {
    scenes.push_back(std::move(scene));
}

void Application::disconnect(const Scene& scene) {
    std::erase_if(scenes, [&](const auto& s) { return s.get() == &scene; });
}

namespace {

template <class F>
void forEachWindow(const std::vector<std::shared_ptr<Scene>>& scenes, F&& f) {
    for (const auto& scene : scenes) {
        if (WindowScene* ws = scene->windowScene()) {
            for (const auto& window : ws->windows()) {
                f(*window);
            }
        }
    }
}

} // namespace

bool Application::runStep() {
    // The job may replace a root or disconnect a scene: keep the windows alive for the step.
    std::vector<std::shared_ptr<Window>> windows;
    for (const auto& scene : scenes) {
        if (WindowScene* ws = scene->windowScene()) {
            windows.insert(windows.end(), ws->windows().begin(), ws->windows().end());
        }
    }
    for (auto& w : windows) {
        w->runtime().beginStep();
    }
    bool ran = runloop::main().runOne();
    // Walks the list taken before the job, so each runtime that began the step also ends it, even
    // if its scene was disconnected meanwhile. A window added by the job gets neither call.
    for (auto& w : windows) {
        w->runtime().endStep();
    }
    updateWindows();
    return ran;
}

void Application::updateWindows() {
    // The copy keeps the loop valid if an update connects or disconnects a scene.
    auto snapshot = scenes;
    forEachWindow(snapshot, [](Window& w) {
        if (w.runtime().needsUpdate()) {
            w.runtime().update();
        }
    });
}

bool Application::needsUpdate() const {
    bool needed = false;
    forEachWindow(scenes, [&](Window& w) { needed = needed || w.runtime().needsUpdate(); });
    return needed;
}

} // namespace ui
