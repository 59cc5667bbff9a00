/*
 * Saves the sponsor page's cards as PNG files in the gallery album. Both button methods go through
 * Save, which differs from SavePicture in how it fails: SavePicture throws, and Save turns the
 * exception into a log line so that it doesn't reach the button's event.
 */
#include "game/settings/Setting_Sponsor.h"

#include <exception>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/platform/Gallery.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderTargetCopy.h"
#include "engine/ui/Image.h"

namespace ScenesScripts::Setting {

std::filesystem::path Setting_Sponsor::SavePicture(const engine::Image& img, std::string_view fileName) {
    const auto& picture = img.sprite();
    if (!picture) throw engine::EngineError("The sponsor picture shows no picture to save");
    engine::Gallery& gallery = engine::Gallery::Device();
    const std::filesystem::path file = gallery.AlbumFolder(kAlbum) / std::string(fileName);
    engine::SavePng(engine::CopyThroughRenderTarget(*picture), file);
    // Announced only after the file is written; if SavePng throws, the device isn't told of a
    // picture that wasn't saved.
    gallery.Announce(file);
    return file;
}

void Setting_Sponsor::Save(engine::Image& img, std::string_view fileName) {
    // Nothing is shown to the player either way; the log says what happened.
    try {
        engine::Debug::Log("Saved " + SavePicture(img, fileName).string());
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("The sponsor picture could not be saved: ") + error.what());
    }
}

void Setting_Sponsor::Button_Save_W(engine::Image& img) { Save(img, "WX.png"); }
void Setting_Sponsor::Button_Save_A(engine::Image& img) { Save(img, "ALI.png"); }

}  // namespace ScenesScripts::Setting
