/*
 * Finds resource files under a list of roots, decodes text, pictures and sounds, and builds
 * objects from registered templates. Decoding reads only the headers needed for format, size or
 * duration and keeps the raw bytes for later use. Decoded results are shared through a cache
 * guarded by m_mutex, which also guards the picture preparer. Templates live in a separate map and
 * are built detached, then attached to a parent or the active scene.
 */
#include "engine/core/Resources.h"

#include <charconv>
#include <cstdint>
#include <fstream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {
namespace {

// The caller must make sure that four bytes exist at the offset. The unsigned cast stops bytes
// above 0x7F from sign-extending into the result: 00 00 07 80 gives 1920.
std::uint32_t BigEndian32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

std::uint32_t LittleEndian32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    // Runs from the last byte to the first; testing before the decrement lets an unsigned index
    // stop after 0. Bytes 44 AC 00 00 give 44100.
    for (std::size_t i = 4; i-- > 0;) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// The number at the start of an SVG length ("1920", "1920px", "12.5").
int SvgLength(std::string_view text) {
    // from_chars stops at the first character that is not part of the number, so units are
    // ignored, and 12.5 rounds to 13. Text without a leading number gives 0, which the picture
    // decoder rejects.
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc()) return 0;
    return static_cast<int>(value + 0.5);
}

// Returns a view into the tag, so the tag's buffer must outlive it; empty when the attribute is
// absent. In <svg stroke-width="2" width="64" the first "width" follows a hyphen and is skipped,
// and the second yields 64.
std::string_view SvgAttribute(std::string_view tag, std::string_view name) {
    std::size_t at = 0;
    while ((at = tag.find(name, at)) != std::string_view::npos) {
        const bool wordStart = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n' || tag[at - 1] == '\t' ||
                                          tag[at - 1] == '\r');
        std::size_t after = at + name.size();
        while (after < tag.size() && tag[after] == ' ') ++after;
        if (wordStart && after < tag.size() && tag[after] == '=') {
            ++after;
            while (after < tag.size() && tag[after] == ' ') ++after;
            if (after < tag.size() && (tag[after] == '"' || tag[after] == '\'')) {
                // The value ends at the same kind of quote that opened it, so the other kind may
                // appear inside.
                const std::size_t end = tag.find(tag[after], after + 1);
                if (end != std::string_view::npos) return tag.substr(after + 1, end - after - 1);
            }
        }
        at = after;
    }
    return {};
}

// Compares whole segments between slashes, so "a/../b" is refused while "a..b" passes.
bool SafeResourcePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        // Without a further slash, min turns npos into the path's length; the last segment is then
        // checked and start moves past the end, which stops the loop.
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

std::string LastSegment(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

std::shared_ptr<const TextAsset> ResourceTraits<TextAsset>::Decode(const std::filesystem::path&,
                                                                   std::string bytes) {
    // Drops a UTF-8 byte order mark, so the text starts with its real content.
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.erase(0, 3);
    return std::make_shared<TextAsset>(TextAsset{std::move(bytes)});
}

std::shared_ptr<const PictureData> ResourceTraits<PictureData>::Decode(const std::filesystem::path& file,
                                                                       std::string bytes) {
    auto picture = std::make_shared<PictureData>();
    if (bytes.starts_with("\x89PNG\r\n\x1a\n")) {
        // Signature 8, chunk length 4, chunk type 4, width 4 and height 4 make the 24 bytes that
        // the reads at 16 and 20 rely on.
        if (bytes.size() < 24 || bytes.compare(12, 4, "IHDR") != 0) {
            throw EngineError("Picture '" + file.string() + "' is a truncated PNG");
        }
        picture->format = "png";
        picture->width = static_cast<int>(BigEndian32(bytes, 16));
        picture->height = static_cast<int>(BigEndian32(bytes, 20));
    } else {
        // Searched for anywhere, since an XML declaration or comment may come before the tag.
        const std::size_t open = bytes.find("<svg");
        // A missing tag passes npos on to close, so one check covers both failures.
        const std::size_t close = open == std::string::npos ? open : bytes.find('>', open);
        if (close == std::string::npos)
            throw EngineError("Picture '" + file.string() + "' is neither PNG nor SVG");
        const std::string_view tag = std::string_view(bytes).substr(open, close - open);
        picture->format = "svg";
        picture->width = SvgLength(SvgAttribute(tag, "width"));
        picture->height = SvgLength(SvgAttribute(tag, "height"));
        // A missing attribute arrives here as 0, so an SVG with only a viewBox is refused.
        if (picture->width <= 0 || picture->height <= 0) {
            throw EngineError("Picture '" + file.string() + "' has no pixel width and height");
        }
    }
    // Must stay after the last use of tag, which points into bytes.
    picture->bytes = std::move(bytes);
    return picture;
}

std::shared_ptr<const AudioData> ResourceTraits<AudioData>::Decode(const std::filesystem::path& file,
                                                                   std::string bytes) {
    auto audio = std::make_shared<AudioData>();
    if (bytes.starts_with("RIFF") && bytes.size() >= 12 && bytes.compare(8, 4, "WAVE") == 0) {
        audio->format = "wav";
        std::uint32_t byteRate = 0;
        // Chunks start after the 12-byte RIFF header, each with a 4-byte name and a 4-byte size.
        for (std::size_t at = 12; at + 8 <= bytes.size();) {
            const std::uint32_t size = LittleEndian32(bytes, at + 4);
            // The byte rate lies 8 bytes into the chunk's body, hence 16 from its start, and needs
            // bytes up to 20.
            if (bytes.compare(at, 4, "fmt ") == 0 && at + 20 <= bytes.size())
                byteRate = LittleEndian32(bytes, at + 16);
            // Uses the declared size: 88200 bytes at 44100 per second give 2.0 seconds. A data
            // chunk before the format chunk is passed over, as the rate is still 0.
            if (bytes.compare(at, 4, "data") == 0 && byteRate > 0) {
                audio->duration = static_cast<double>(size) / byteRate;
                break;
            }
            at += 8 + size + (size & 1);
        }
        if (byteRate == 0) throw EngineError("Sound '" + file.string() + "' is a WAV without a format chunk");
    } else if (bytes.starts_with("OggS")) {
        audio->format = "ogg";
    } else if (bytes.starts_with("ID3") ||
               (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
                (static_cast<unsigned char>(bytes[1]) & 0xE0) == 0xE0)) {
        audio->format = "mp3";
    } else {
        throw EngineError("Sound '" + file.string() + "' is not WAV, OGG or MP3");
    }
    audio->bytes = std::move(bytes);
    return audio;
}

Resources::Resources(std::vector<std::filesystem::path> roots) : m_roots(std::move(roots)) {}

// Earlier roots win, and within a root the extensions are tried in the order given: "ui/logo"
// becomes ui/logo.png, then ui/logo.svg. An empty result means not found.
std::filesystem::path Resources::Locate(std::string_view path,
                                        const std::vector<std::string_view>& extensions) const {
    if (!SafeResourcePath(path)) return {};
    // Makes is_regular_file return false on a file system error instead of throwing.
    std::error_code error;
    for (const auto& root : m_roots) {
        for (std::string_view extension : extensions) {
            std::filesystem::path file = root / (std::string(path) + std::string(extension));
            if (std::filesystem::is_regular_file(file, error)) return file;
        }
        std::filesystem::path exact = root / std::string(path);
        // A path that already names its extension counts only if that extension, dot included, is
        // in the list.
        if (exact.has_extension() && std::filesystem::is_regular_file(exact, error)) {
            for (std::string_view extension : extensions) {
                if (exact.extension() == extension) return exact;
            }
        }
    }
    return {};
}

std::string Resources::ReadFile(const std::filesystem::path& file) const {
    // Binary mode keeps line endings untouched, which the signatures and fixed offsets in the
    // decoders depend on.
    std::ifstream stream(file, std::ios::binary);
    if (!stream) throw EngineError("Cannot open resource file '" + file.string() + "'");
    std::ostringstream content;
    content << stream.rdbuf();
    if (stream.bad()) throw EngineError("Cannot read resource file '" + file.string() + "'");
    return std::move(content).str();
}

// The returned pointer shares ownership, so the value survives a ClearCache by another thread.
std::shared_ptr<const void> Resources::Cached(const Key& key) const {
    std::lock_guard lock(m_mutex);
    const auto found = m_cache.find(key);
    return found == m_cache.end() ? nullptr : found->second;
}

// Callers must go on with the returned value, which may differ from the one they passed in.
std::shared_ptr<const void> Resources::Store(Key key, std::shared_ptr<const void> value) {
    std::lock_guard lock(m_mutex);
    // Two threads may decode the same file at once; the first result wins.
    return m_cache.try_emplace(std::move(key), std::move(value)).first->second;
}

// Nothing is loaded until the returned request is run; it owns its copy of the path.
ResourceRequest Resources::PreloadPicture(std::string path) {
    return [path = std::move(path)](Resources& resources) {
        resources.PreparePicture(resources.Load<PictureData>(path));
    };
}

void Resources::SetPicturePreparer(PicturePreparer preparer) {
    std::lock_guard lock(m_mutex);
    m_picturePreparer = std::move(preparer);
}

// The preparer is copied under the lock and called outside it, so a slow one does not block the
// cache and it may call back into Resources.
void Resources::PreparePicture(const std::shared_ptr<const PictureData>& picture) {
    PicturePreparer preparer;
    {
        std::lock_guard lock(m_mutex);
        preparer = m_picturePreparer;
    }
    if (preparer && picture) preparer(picture);
}

void Resources::ClearCache() {
    std::lock_guard lock(m_mutex);
    m_cache.clear();
}

void Resources::RegisterTemplate(std::string path, TemplateBuilder builder,
                                 RootTransformFactory rootTransform) {
    if (!builder) throw EngineError("Template '" + path + "' has no builder");
    // The path is copied here, not moved, because it is still needed as the key and in the error
    // text.
    auto prefab = std::make_shared<Prefab>(Prefab{path, std::move(builder), std::move(rootTransform)});
    if (!m_templates.try_emplace(path, std::move(prefab)).second) {
        throw EngineError("Template '" + path + "' is registered twice");
    }
}

bool Resources::HasTemplate(std::string_view path) const { return m_templates.contains(std::string(path)); }

// An unknown path throws rather than returning null; check with HasTemplate first where absence is
// expected.
std::shared_ptr<const Prefab> Resources::LoadTemplate(std::string_view path) const {
    const auto found = m_templates.find(std::string(path));
    if (found == m_templates.end()) throw NotFoundError("No object template at '" + std::string(path) + "'");
    return found->second;
}

GameObject& Resources::Instantiate(std::string_view templatePath, Transform* parent) {
    // The temporary pointer lives until the whole expression ends, so the prefab stays valid while
    // it is built.
    return Instantiate(*LoadTemplate(templatePath), parent);
}

GameObject& Resources::Instantiate(const Prefab& prefab, Transform* parent) {
    auto root = std::make_unique<GameObject>(LastSegment(prefab.path),
                                             prefab.makeRootTransform ? prefab.makeRootTransform() : nullptr);
    // The root is still detached, so components added by the builder get no Awake until it is
    // attached below. If the builder throws, root frees the half-built object.
    prefab.build(*root);
    if (parent) return parent->gameObject().AddChild(std::move(root));
    return Engine::Current().scenes().GetActiveScene().AddRoot(std::move(root));
}

}  // namespace engine
