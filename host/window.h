#pragma once
// Where the frames go: a window with the kit drawing on its renderer, or an
// offscreen surface with SDL's software renderer and no video driver at all.
#include <string>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

struct WindowRequest {
    int width = 1024;  // the client area
    int height = 768;
    bool vsync = false;
};

struct Target {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;  // headless
    bool videoStarted = false;
};

bool OpenHeadless(Target& target, std::string& error);
// The window at (200, 100) with the game's title and icon. Fails with a
// message that says how to run headless when no display can be opened.
bool OpenWindow(Target& target, const WindowRequest& request, std::string& error);
void CloseTarget(Target& target);

// Borderless fullscreen on the window's current display, or back.
void SetFullscreen(const Target& target, bool on);
bool IsFullscreen(const Target& target);

// Writes the kit's back buffer (the frame as presented) as a PNG.
bool WriteBackBufferPng(const std::string& path, std::string& error);
