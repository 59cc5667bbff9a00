/* A bare SDL2 program on the software renderer, the yardstick scripts/measure.sh runs beside
 * velkie. "still" draws one window-filling picture and then only waits for events;
 * "animate" redraws the whole window at 60 frames a second, a picture scaled a little more
 * each frame (as a camera gliding over a room would). Like velkie with VELKIE_REPORT_TIMING=1
 * it writes "first frame: N ms" once its first frame is on screen and about once a second
 * "frames: F (P presented) at N ms" to standard error; SIGTERM ends it. */
#include <SDL.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>

static volatile sig_atomic_t stop_requested = 0;
static void on_term(int signal_number) {
    (void)signal_number;
    stop_requested = 1;
}

static double ms_since(Uint64 start) {
    return (double)(SDL_GetPerformanceCounter() - start) * 1000.0 / (double)SDL_GetPerformanceFrequency();
}

/* A picture with some detail to scale: bands of colour and a grid. */
static SDL_Texture* make_picture(SDL_Renderer* renderer, int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return NULL;
    for (int y = 0; y < height; ++y) {
        Uint32* row = (Uint32*)((Uint8*)surface->pixels + y * surface->pitch);
        for (int x = 0; x < width; ++x) {
            const Uint32 r = (Uint32)(x * 255 / width), g = (Uint32)(y * 255 / height);
            const Uint32 b = ((x / 32 + y / 32) % 2) ? 200u : 90u;
            row[x] = 0xff000000u | (r << 16) | (g << 8) | b;
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    return texture;
}

int main(int argc, char** argv) {
    const Uint64 started = SDL_GetPerformanceCounter();
    if (argc != 2 || (strcmp(argv[1], "still") != 0 && strcmp(argv[1], "animate") != 0)) {
        fprintf(stderr, "usage: sdl-peer still|animate\n");
        return 2;
    }
    const int animate = strcmp(argv[1], "animate") == 0;
    signal(SIGTERM, on_term);
    signal(SIGINT, on_term);
    /* The same presentation path as velkie's software renderer: no GL under the window. */
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        fprintf(stderr, "sdl-peer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("sdl-peer", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1280, 720, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : NULL;
    SDL_Texture* picture = renderer ? make_picture(renderer, 1280, 720) : NULL;
    if (!picture) {
        fprintf(stderr, "sdl-peer: %s\n", SDL_GetError());
        return 1;
    }
    long frame = 0, loops = 0;
    double counted_at = 0;
    while (!stop_requested) {
        ++loops;
        if (frame > 0 && ms_since(started) - counted_at >= 1000) {
            counted_at = ms_since(started);
            fprintf(stderr, "frames: %ld (%ld presented) at %.1f ms\n", loops, frame, counted_at);
        }
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) stop_requested = 1;
        }
        if (animate || frame == 0) {
            const Uint64 frame_start = SDL_GetPerformanceCounter();
            const float zoom = 1.0f + 0.25f * (float)(frame % 120) / 120.0f;
            const SDL_Rect target = {(int)(640 - 640 * zoom), (int)(360 - 360 * zoom), (int)(1280 * zoom),
                                     (int)(720 * zoom)};
            SDL_RenderClear(renderer);
            SDL_RenderCopy(renderer, picture, NULL, &target);
            SDL_RenderPresent(renderer);
            if (frame == 0) {
                counted_at = ms_since(started);
                fprintf(stderr, "first frame: %.1f ms\n", counted_at);
            }
            ++frame;
            if (animate) {
                const double spent = ms_since(frame_start);
                if (spent < 1000.0 / 60) SDL_Delay((Uint32)(1000.0 / 60 - spent));
            }
        } else {
            SDL_WaitEventTimeout(NULL, 100);
        }
    }
    SDL_DestroyTexture(picture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
