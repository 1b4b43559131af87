// The login screen drawn by a bare SDL2 + Cairo + Pango program, without the toolkit: the yardstick
// that first_frame_probe holds the real login window against. It draws into the window surface's
// own pixels.
#include "BareLoginScreen.hpp"

#include <SDL.h>

int main(int, char**) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("Nimbora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, bare::windowWidth,
                                          bare::windowHeight, 0);
    if (!window) return 1;
    bool drawn = false;
    for (SDL_Event event;;) {
        if (!drawn) {
            SDL_Surface* target = SDL_GetWindowSurface(window);
            if (!target || (target->format->format != SDL_PIXELFORMAT_RGB888 && target->format->format != SDL_PIXELFORMAT_ARGB8888))
                return 1;
            cairo_surface_t* surface = cairo_image_surface_create_for_data(
                static_cast<unsigned char*>(target->pixels), CAIRO_FORMAT_RGB24, target->w, target->h, target->pitch);
            cairo_t* cr = cairo_create(surface);
            bare::drawLoginScreen(cr);
            cairo_destroy(cr);
            cairo_surface_destroy(surface);
            SDL_UpdateWindowSurface(window);
            drawn = true;
        }
        if (!SDL_WaitEvent(&event) || event.type == SDL_QUIT) break;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) drawn = false;
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
