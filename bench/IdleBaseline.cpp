// The baseline of bench/IdleCost.sh: a bare SDL loop that repaints one still
// frame in a 960 x 550 window at the program's 24 frames a second, drawn once
// with cairo and copied to the window's surface every frame, sleeping in SDL's
// wait between frames. Arguments are ignored, so the script starts it as it
// starts the program.

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

int main(int, char**)
{
    constexpr int kWidth = 960, kHeight = 550;
    constexpr double kFrameMs = 1000.0 / 24;
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return 1;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* window = SDL_CreateWindow("idle baseline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
        kHeight, SDL_WINDOW_RESIZABLE);
    if (!window)
        return 1;
    cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_t* cr = cairo_create(frame);
    cairo_set_source_rgb(cr, 1, 1, 0.84);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.2, 0.4, 0.8);
    cairo_rectangle(cr, 330, 200, 300, 150);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(frame);

    bool running = true;
    const Uint64 start = SDL_GetTicks64();
    for (Uint64 frames = 1; running; ++frames) {
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        if (surface && SDL_LockSurface(surface) == 0) {
            const auto* from = cairo_image_surface_get_data(frame);
            const int stride = cairo_image_surface_get_stride(frame);
            auto* to = static_cast<std::uint8_t*>(surface->pixels);
            for (int y = 0; y < kHeight && y < surface->h; ++y)
                std::memcpy(to + y * surface->pitch, from + y * stride, size_t(std::min(kWidth, surface->w)) * 4);
            SDL_UnlockSurface(surface);
            SDL_UpdateWindowSurface(window);
        }
        const Uint64 next = start + static_cast<Uint64>(frames * kFrameMs);
        SDL_Event e;
        for (Sint64 wait = Sint64(next) - Sint64(SDL_GetTicks64()); wait > 0;
             wait = Sint64(next) - Sint64(SDL_GetTicks64()))
            if (SDL_WaitEventTimeout(&e, int(wait)) && e.type == SDL_QUIT)
                running = false;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT)
                running = false;
    }
    cairo_surface_destroy(frame);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
