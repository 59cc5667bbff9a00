/*
 * Finds the folder for saved pictures and holds the one gallery the process uses. Device creates a
 * DesktopGallery on first use unless SetDevice has put another in place; both work on the same
 * state under its mutex. AlbumFolder asks PicturesFolder anew on each call, which runs the
 * external program again.
 */
#include "engine/platform/Gallery.h"

#include <mutex>
#include <system_error>
#include <utility>

#include "engine/core/Errors.h"
#include "engine/platform/ChildProcess.h"

namespace engine {

namespace {

struct DeviceState {
    std::mutex mutex;
    std::shared_ptr<Gallery> gallery;
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return text;
}

}  // namespace

Gallery& Gallery::Device() {
    DeviceState& state = State();
    std::lock_guard lock(state.mutex);
    if (!state.gallery) state.gallery = std::make_shared<DesktopGallery>(ProcessEnvironment());
    // The reference carries no ownership: after SetDevice, the old gallery lives only as long as
    // someone keeps the returned pointer.
    return *state.gallery;
}

std::shared_ptr<Gallery> Gallery::SetDevice(std::shared_ptr<Gallery> gallery) {
    DeviceState& state = State();
    std::lock_guard lock(state.mutex);
    // Setting null makes the next Device call build a fresh DesktopGallery.
    return std::exchange(state.gallery, std::move(gallery));
}

DesktopGallery::DesktopGallery(Environment environment, std::string program)
    : m_environment(std::move(environment)), m_program(std::move(program)) {}

std::filesystem::path DesktopGallery::PicturesFolder() const {
    const std::optional<std::string> home = EnvironmentValue(m_environment, "HOME");
    const std::filesystem::path homeFolder = home ? std::filesystem::path(*home) : std::filesystem::path();
    if (const auto answer = ChildProcess::Output(m_program, {"PICTURES"})) {
        // The program's answer ends in a newline, which would otherwise become part of the folder
        // name.
        const std::filesystem::path folder = Trimmed(*answer);
        // With HOME unset, homeFolder is empty and differs from any absolute answer, so the answer
        // is taken.
        if (folder.is_absolute() && folder.lexically_normal() != homeFolder.lexically_normal()) return folder;
    }
    if (!home) throw EngineError("No pictures folder: xdg-user-dir gave none and HOME is not set");
    return homeFolder / "Pictures";
}

std::filesystem::path DesktopGallery::AlbumFolder(std::string_view album) {
    const std::filesystem::path folder = PicturesFolder() / std::filesystem::path(std::string(album));
    std::error_code error;
    // A folder that already exists is not an error here.
    std::filesystem::create_directories(folder, error);
    if (error)
        throw EngineError("Cannot create the album folder '" + folder.string() + "': " + error.message());
    return folder;
}

}  // namespace engine
