/*
 * Builds a plain-text listing of the stage by reading the live state of the engine's services,
 * changing nothing. DumpStage owns one string that the helpers append to: backgrounds first, then
 * characters, printers and placed props. Within a kind, actors keep the order their manager gives
 * them. Each helper ends its own lines, so the parts join without separators.
 */
#include "engine/vn/StageDump.h"

#include "engine/runtime/SceneObject.h"
#include "engine/vn/Engine.h"
#include "engine/vn/Services.h"
#include "engine/vn/StageProp.h"

#include <cstdio>

namespace engine::vn
{

namespace
{

// Two decimals always: 1.5 gives "1.50" and -0.001 gives "-0.00". Output past 31 characters is
// cut, not overrun.
std::string Number(float value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "%.2f", static_cast<double>(value));
    return buffer;
}

// Channels 255, 128, 0, 255 give "#FF8000FF", alpha last.
std::string ColorHex(const Color& color)
{
    Rgba32 c = color.ToRgba32();
    char buffer[16];
    std::snprintf(buffer, sizeof(buffer), "#%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
    return buffer;
}

// A null manager adds nothing, so the other kinds are still listed.
void DumpActors(std::string& out, const char* role, const ActorManager* manager)
{
    if (manager == nullptr)
        return;
    for (const Actor* actor : manager->GetAllActors())
    {
        out += std::string("story ") + role + " " + actor->KindName() + " " + actor->Id();
        // Printers have a line format of their own and skip the picture fields below.
        if (const auto* printer = dynamic_cast<const TextPrinterActor*>(actor))
        {
            out += std::string(" visible=") + (printer->IsVisible() ? "true" : "false");
            out += " speaker=\"" + printer->AuthorName() + "\" text=\"" + printer->RevealedText() + "\"\n";
            // The continue object takes a tap while the printer shows.
            SceneObject* object = printer->GameObject();
            SceneObject* root = Engine::RootObject();
            if (printer->IsVisible() && object != nullptr && root != nullptr &&
                object->Find("Continue") != nullptr)
                out += "tap " + root->Name() + "/" + object->Name() + "/Continue\n";
            continue;
        }
        const std::string texture = actor->TextureName();
        // The dash keeps the field from being blank when the actor has no texture name.
        out += " texture=" + (texture.empty() ? std::string("-") : texture);
        out += std::string(" visible=") + (actor->IsVisible() ? "true" : "false");
        out += " tint=" + ColorHex(actor->TintColor());
        out += " pos=(" + Number(actor->Position().x) + "," + Number(actor->Position().y) + ")";
        out += " scale=(" + Number(actor->Scale().x) + "," + Number(actor->Scale().y) + ")\n";
    }
}

// The props scripts placed below the root, depth first, each with its path below the root.
void DumpProps(std::string& out, SceneObject& root)
{
    for (StageProp* prop : root.GetComponentsInChildren<StageProp>(true))
    {
        SceneObject* object = prop->Owner();
        if (object == nullptr || object->IsDestroying())
            continue;
        std::string path = object->Name();
        // Climbs to the root, putting each parent's name in front: "Spark" under "Effects" becomes
        // "Effects/Spark". The root's own name is left out here because the line below writes it.
        for (SceneObject* up = object->Parent(); up != nullptr && up != &root; up = up->Parent())
            path = up->Name() + "/" + path;
        const Vector3 position = object->Position();
        out += "story prop " + root.Name() + "/" + path;
        out += std::string(" active=") + (object->ActiveInHierarchy() ? "true" : "false");
        out += " layer=" + std::to_string(object->Layer());
        out += " pos=(" + Number(position.x) + "," + Number(position.y) + ")";
        // The scale is the object's own, without its parents' scales.
        out += " scale=(" + Number(object->LocalScale().x) + "," + Number(object->LocalScale().y) + ")\n";
    }
}

} // namespace

std::string DumpStage()
{
    // DumpProps takes the root by reference, so it must exist before that call.
    if (Engine::RootObject() == nullptr)
        return {};
    std::string out;
    DumpActors(out, "background", Engine::GetService<BackgroundManager>());
    DumpActors(out, "character", Engine::GetService<CharacterManager>());
    DumpActors(out, "printer", Engine::GetService<TextPrinterManager>());
    DumpProps(out, *Engine::RootObject());
    return out;
}

} // namespace engine::vn
