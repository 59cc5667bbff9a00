/*
 * Builds audio clips from encoded bytes, reading only the headers and keeping the bytes as they
 * came. The resource decoder, files, byte strings and arriving bytes all pass through Make, which
 * inspects the headers and refuses a type the caller did not expect. Arriving bytes then get a
 * second clip, whose length may be scaled up and which holds on to its source while more data is
 * due.
 */
#include "engine/audio/AudioClip.h"

#include <fstream>
#include <sstream>

#include "engine/audio/ArrivingBytes.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"

namespace engine {

AudioClip::AudioClip(std::string name, AudioFileInfo info, std::shared_ptr<const std::string> bytes)
    : m_name(std::move(name)), m_info(info), m_bytes(std::move(bytes)) {
    // Tests the member, because the parameter has already been moved from.
    if (!m_bytes) throw EngineError("Audio clip '" + m_name + "' has no bytes");
}

std::shared_ptr<const AudioClip> AudioClip::Make(std::string bytes, std::string name, std::string_view source,
                                                 AudioType expected) {
    const AudioFileInfo info = InspectAudio(bytes, source);
    if (expected != AudioType::Unknown && info.type != expected) {
        throw EngineError("Cannot decode sound '" + std::string(source) + "' as " +
                          std::string(AudioTypeName(expected)) + ": it is " +
                          std::string(AudioTypeName(info.type)) + " audio");
    }
    return std::make_shared<const AudioClip>(std::move(name), info,
                                             std::make_shared<const std::string>(std::move(bytes)));
}

std::shared_ptr<const AudioClip> AudioClip::FromResource(std::string_view path) {
    return Engine::Current().resources().Load<AudioClip>(path);
}

std::shared_ptr<const AudioClip> AudioClip::FromFile(const std::filesystem::path& file, AudioType expected) {
    // With an error code, a failing file system query yields false and ends in NotFoundError, as a
    // directory does, instead of a filesystem exception.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        throw NotFoundError("No sound file at '" + file.string() + "'");
    }
    std::ifstream stream(file, std::ios::binary);
    if (!stream) throw EngineError("Cannot open sound file '" + file.string() + "'");
    std::ostringstream content;
    content << stream.rdbuf();
    if (stream.bad()) throw EngineError("Cannot read sound file '" + file.string() + "'");
    return Make(std::move(content).str(), file.stem().string(), file.string(), expected);
}

std::shared_ptr<const AudioClip> AudioClip::FromBytes(std::string bytes, std::string name,
                                                      AudioType expected) {
    // Make takes the source as a view, so it needs a string of its own: `name` is moved away in
    // the same call.
    const std::string source = name;
    return Make(std::move(bytes), std::move(name), source, expected);
}

std::shared_ptr<const AudioClip> AudioClip::FromArrivingBytes(std::shared_ptr<const ArrivingBytes> arriving,
                                                              std::string name, AudioType expected) {
    if (!arriving) throw EngineError("Audio clip '" + name + "' has no bytes");
    // Read before the snapshot. If the data finishes between the two calls, the clip merely keeps
    // its source; the other order could take a partial snapshot for the whole sound.
    const bool complete = arriving->finished() && arriving->error().empty();
    std::string bytes = arriving->Snapshot();
    // Passes a copy of the bytes, since their size and content are still needed below.
    auto clip = Make(bytes, name, name, expected);
    AudioFileInfo info{clip->type(), clip->length(), clip->frequency(), clip->channels()};
    const std::optional<std::uint64_t> announced = arriving->expectedSize();
    // Assumes that playing time grows with size: if 100,000 of 400,000 announced bytes measure 5
    // s, the clip reports 20 s.
    if (!complete && announced && !bytes.empty() && *announced > bytes.size())
        info.length = clip->length() * static_cast<double>(*announced) / static_cast<double>(bytes.size());
    auto streamed = std::make_shared<AudioClip>(std::move(name), info,
                                                std::make_shared<const std::string>(std::move(bytes)));
    if (!complete) streamed->m_arriving = std::move(arriving);
    return streamed;
}

std::shared_ptr<const AudioClip> ResourceTraits<AudioClip>::Decode(const std::filesystem::path& file,
                                                                   std::string bytes) {
    return AudioClip::Make(std::move(bytes), file.stem().string(), file.string(), AudioType::Unknown);
}

}  // namespace engine
