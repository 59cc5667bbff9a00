#pragma once

#include <filesystem>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class Image;
}

namespace ScenesScripts::Setting {

/// The sponsor page: its two thank-you cards can be saved into the device's gallery, album
/// "Gloamery", as "WX.png" and "ALI.png".
class Setting_Sponsor : public engine::Component {
public:
    static constexpr std::string_view kAlbum = "Gloamery";

    void Button_Save_W(engine::Image& img);
    void Button_Save_A(engine::Image& img);

    /// Copies the picture behind `img` through a render target and writes it as PNG into the
    /// album, replacing an earlier file of that name atomically, then announces it to the device.
    /// The path written; raises engine::EngineError when `img` shows no picture or a step fails.
    static std::filesystem::path SavePicture(const engine::Image& img, std::string_view fileName);

private:
    void Save(engine::Image& img, std::string_view fileName);
};

}  // namespace ScenesScripts::Setting
