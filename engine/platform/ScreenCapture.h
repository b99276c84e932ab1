#pragma once

#include "engine/assets/Texture.h"

#include <string>
#include <vector>

namespace engine
{

// The screen capture: at the end of a frame (Runtime::CallAtEndOfFrame), as a phone's engine
// writes its capture some time after the request, the screen is drawn (render::ScreenRenderer's
// shared renderer, at the UI root's size) and written as a JPEG file at the path asked for:
// callers poll for the file. Nothing is drawn until then. Tests choose when the file appears: at
// the end of the frame of the request (the default), a number of frame ends later, or never. The
// folder must exist; a file that cannot be written is logged. Main thread only.
class ScreenCapture
{
public:
    enum class Timing
    {
        EndOfFrame, // at the end of the frame the request was made in
        Late,       // that many frame ends later (SetTiming's frames)
        Never,      // the request is recorded, no file is written
    };

    // Asks for the screen to be written to the file at `path` (replacing one that exists).
    static void CaptureScreenshot(const std::string& path);

    static void SetTiming(Timing timing, int lateFrames = 0);
    // Every path asked for since the last reset, in order.
    static const std::vector<std::string>& Requests();
    // Back to EndOfFrame, no requests; captures still waiting are dropped.
    static void ResetForTests();

    // The main camera rendered into a picture of width x height pixels of 24-bit colour (every
    // alpha byte 255). A headless device has no camera image, so the picture is a fixed pattern of
    // the size asked for: a diagonal colour ramp. Empty (invalid) for a size of 0 or below.
    static Texture2D CaptureCamera(int width, int height);

    // The JPEG quality of the files.
    static constexpr int kJpegQuality = 90;
};

} // namespace engine
