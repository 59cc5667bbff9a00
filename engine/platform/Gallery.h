#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/Environment.h"

namespace engine {

/// Where the device keeps the player's own pictures, and how a picture saved there is made known
/// to the device. The desktop's is DesktopGallery; a phone's would index the file in its media
/// library (the Android media scanner), which the desktop has no need of.
class Gallery {
public:
    virtual ~Gallery() = default;
    /// The folder of the named album inside the pictures folder, created (with its parents) when
    /// missing. Raises EngineError naming the folder when it cannot be created.
    virtual std::filesystem::path AlbumFolder(std::string_view album) = 0;
    /// Tells the device that `file` was written into an album.
    virtual void Announce(const std::filesystem::path& file) = 0;

    /// The process's gallery: a DesktopGallery over the process environment until one is set.
    static Gallery& Device();
    /// Replaces the process's gallery (tests); returns the one before.
    static std::shared_ptr<Gallery> SetDevice(std::shared_ptr<Gallery> gallery);
};

/// The XDG pictures folder: what `xdg-user-dir PICTURES` prints, else "$HOME/Pictures" (when the
/// program is missing, fails, or answers with the home folder itself, as it does when no pictures
/// folder is configured). Announcing does nothing: file managers see the file as it is.
class DesktopGallery : public Gallery {
public:
    explicit DesktopGallery(Environment environment, std::string program = "xdg-user-dir");

    std::filesystem::path PicturesFolder() const;
    std::filesystem::path AlbumFolder(std::string_view album) override;
    void Announce(const std::filesystem::path&) override {}

private:
    Environment m_environment;
    std::string m_program;
};

}  // namespace engine
