#pragma once

#include "engine/runtime/SceneObject.h"
#include "engine/vn/Engine.h"
#include "engine/vn/Services.h"
#include "engine/vn/ui/RevealableTextPrinterPanel.h"
#include "story/StoryFixture.h"
#include "story/ui/RevealableUIText.h"
#include "story/ui/UITextPrinter.h"

// The story engine up with the story's printer, its dialogue box and backlog made from the
// shipped templates.
class StoryTextFixture : public StoryFixture
{
protected:
    void SetUp() override
    {
        StoryFixture::SetUp();
        (void)engine::vn::Engine::InitializeAsync();
        Step();
    }

    static engine::vn::TextPrinterManager* Printers()
    {
        return engine::vn::Engine::GetService<engine::vn::TextPrinterManager>();
    }
    static Quillmere::UITextPrinter* StoryPrinter(const std::string& id = "Dialogue")
    {
        auto* printers = Printers();
        return printers != nullptr ? dynamic_cast<Quillmere::UITextPrinter*>(printers->GetOrAddActor(id))
                                   : nullptr;
    }
    static Quillmere::UI::RevealableUIText* RevealableOf(Quillmere::UITextPrinter& printer)
    {
        engine::vn::RevealableTextPrinterPanel* panel = printer.PrinterPanel();
        return panel != nullptr ? dynamic_cast<Quillmere::UI::RevealableUIText*>(panel->RevealableText())
                                : nullptr;
    }
    // Frames until the routine ends, at most `limit`; how many it took.
    int FramesUntilDone(const engine::Routine& routine, int limit = 600)
    {
        int frames = 0;
        while (!routine.IsDone() && frames < limit)
        {
            Step();
            ++frames;
        }
        return frames;
    }
};
