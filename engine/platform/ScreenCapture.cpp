/*
 * Turns screenshot requests into JPEG files through end-of-frame callbacks, and separately fills a
 * picture with a computed pattern. A request is recorded first, then a chain of callbacks carries
 * its path, the frame ends left and the generation it was made in, until the screen is rendered,
 * encoded and written. Timing is read at the moment of the request, so a later change leaves
 * waiting captures as they were.
 */
#include "engine/platform/ScreenCapture.h"

#include "engine/log/Log.h"
#include "engine/platform/Files.h"
#include "engine/render/ImageEncoder.h"
#include "engine/render/ScreenRenderer.h"
#include "engine/runtime/Runtime.h"

#include <memory>

namespace engine
{
namespace
{
struct CaptureState
{
    ScreenCapture::Timing timing = ScreenCapture::Timing::EndOfFrame;
    int lateFrames = 0;
    std::vector<std::string> requests;
    // Grows with each reset, so captures asked for before it are dropped.
    unsigned generation = 0;
};

CaptureState& State()
{
    static CaptureState state;
    return state;
}

// Failures end in the log, since no caller waits for a result. A failed encode returns before the
// file system is asked to write anything.
void Write(const std::string& path)
{
    const Result<std::string> jpeg = render::ImageEncoder::EncodeJpeg(
        render::ScreenRenderer::Shared().Render(), ScreenCapture::kJpegQuality);
    if (!jpeg)
    {
        Logger::Write(LogLevel::Error, "[ScreenCapture] cannot write '" + path + "': " + jpeg.ErrorMessage());
        return;
    }
    const Result<void> written = Files::Write(path, jpeg.Value());
    if (!written)
        Logger::Write(LogLevel::Error,
                      "[ScreenCapture] cannot write '" + path + "': " + written.ErrorMessage());
}

// Writes after `framesLeft` more frame ends.
void WriteAfter(std::string path, int framesLeft, unsigned generation)
{
    // Each step registers the next one from inside its own callback. With framesLeft 2 the
    // callbacks see 2, 1 and 0, and the third one writes.
    Runtime::Instance().CallAtEndOfFrame(
        [path = std::move(path), framesLeft, generation]() mutable
        {
            // A capture made in generation 0 finds 1 here after a reset, and stops without
            // registering another step.
            if (generation != State().generation)
                return;
            if (framesLeft > 0)
                WriteAfter(std::move(path), framesLeft - 1, generation);
            else
                Write(path);
        });
}
} // namespace

void ScreenCapture::CaptureScreenshot(const std::string& path)
{
    CaptureState& state = State();
    // Recorded before the timing is looked at, so Never still shows up in Requests().
    state.requests.push_back(path);
    switch (state.timing)
    {
    case Timing::EndOfFrame:
        WriteAfter(path, 0, state.generation);
        break;
    case Timing::Late:
        WriteAfter(path, state.lateFrames, state.generation);
        break;
    case Timing::Never:
        break;
    }
}

void ScreenCapture::SetTiming(Timing timing, int lateFrames)
{
    State().timing = timing;
    // A negative count becomes 0, which makes Late write at the same point as EndOfFrame.
    State().lateFrames = lateFrames < 0 ? 0 : lateFrames;
}

const std::vector<std::string>& ScreenCapture::Requests()
{
    // This is the live list: later requests extend it and a reset empties it, so copy it to keep a
    // snapshot.
    return State().requests;
}

void ScreenCapture::ResetForTests()
{
    CaptureState& state = State();
    state.timing = Timing::EndOfFrame;
    state.lateFrames = 0;
    state.requests.clear();
    ++state.generation;
}

} // namespace engine

namespace engine
{

Texture2D ScreenCapture::CaptureCamera(int width, int height)
{
    Texture2D picture;
    picture.name = "ScreenCapture";
    if (width <= 0 || height <= 0)
        return picture;
    picture.width = width;
    picture.height = height;
    // Widened to size_t before multiplying, so the byte count is not computed in int.
    picture.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            uint8_t* pixel = &picture.rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 4];
            // Multiplying before dividing keeps the integer ramp from collapsing to 0. At width 4
            // the columns give 0, 63, 127 and 191, so 255 is not reached.
            pixel[0] = static_cast<uint8_t>(x * 255 / width);
            pixel[1] = static_cast<uint8_t>(y * 255 / height);
            pixel[2] = static_cast<uint8_t>(((x + y) * 255) / (width + height));
            pixel[3] = 255;
        }
    }
    return picture;
}

} // namespace engine
