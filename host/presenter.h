#pragma once
// Presenting the 1024 x 768 picture in a window of any size: scaled to fit
// with its aspect kept (black bars), sharp at whole-number factors, and the
// F3 frame-time overlay drawn over it by the runner (never into the picture
// that screenshots capture).
#include <cstdint>
#include <string_view>

enum class ScaleMode {
    Fit,      // as large as fits; nearest sampling at whole factors, smooth otherwise
    Integer,  // the largest whole factor that fits, always sharp
    Sharp,    // as large as fits, always nearest sampling
    Smooth,   // as large as fits, always smooth
};

// "fit", "integer", "sharp", "smooth"; false for anything else.
bool ParseScaleMode(std::string_view name, ScaleMode& mode);
const char* ScaleModeName(ScaleMode mode);

// Where the picture goes in an output of the given pixel size.
struct Viewport {
    int x;
    int y;
    int width;
    int height;
    bool nearest;  // sample the nearest texel (else smooth)
};

Viewport FitViewport(int outputWidth, int outputHeight, ScaleMode mode);

// ---- Presenting (SDL) ----
struct SDL_Renderer;
struct SDL_Texture;

struct OverlayFigures {
    double framesPerSecond;
    double worstFrameMillis;  // the longest frame interval of the last second
    double worstWorkMillis;   // the longest time a frame took to run and draw
    const char* sound = nullptr;  // the sound's state, a line of capitals and digits
};

// Clears the window to black, draws the picture into its viewport and, when
// overlay is given, the frame-time overlay in the top-left corner.
void PresentPicture(SDL_Renderer* renderer, SDL_Texture* picture, ScaleMode mode,
                    const OverlayFigures* overlay);

// Shows the kit's frame in the window: straight into the window's image
// where the kit allows it (KitShowOnWindowSurface), else through
// PresentPicture.
struct SDL_Window;
void ShowKitFrame(SDL_Window* window, SDL_Renderer* renderer, ScaleMode mode, const OverlayFigures* overlay);

// The overlay's figures, measured over whole seconds of presented frames.
class FrameStats {
public:
    // presentNanos: when the frame was presented; workNanos: how long the
    // frame took from its start to its present.
    void Frame(int64_t presentNanos, int64_t workNanos);
    const OverlayFigures& Figures() const { return figures_; }

private:
    int64_t secondStart_ = 0;
    int64_t lastPresent_ = 0;
    int frames_ = 0;
    int64_t worstInterval_ = 0;
    int64_t worstWork_ = 0;
    OverlayFigures figures_{0, 0, 0};
};
