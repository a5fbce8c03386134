// bare-window: the floor for the desktop game's start-up. Opens the window the game opens
// (SDL2, 90% of the display at 16:9, the same renderer), clears it to the game's outline
// colour, presents one frame and prints the wall clock of that moment in milliseconds since
// 1970 (`epochMs N`), then closes. bench/desktop-start.sh holds the game's "first-frame"
// trace event against it.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "bare-window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Rect usable{0, 0, 1280, 720};
    SDL_GetDisplayUsableBounds(0, &usable);
    const int w = std::max(std::min(usable.w * 9 / 10, usable.h * 9 / 10 * 16 / 9), 480);
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, std::max(w * 9 / 16, 270),
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::fprintf(stderr, "bare-window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_SetRenderDrawColor(renderer, 0x2B, 0x2D, 0x42, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    const double now =
        std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::printf("epochMs %.3f\n", now);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
