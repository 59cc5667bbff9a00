#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Errors.h"

namespace engine {

class GameObject;
class Transform;
class Resources;

/// How a kind of resource is found and decoded. Each resource type specialises it with
///   static constexpr std::string_view kind;               // for messages
///   static std::vector<std::string_view> Extensions();    // tried in order
///   static std::shared_ptr<const T> Decode(const std::filesystem::path& file, std::string bytes);
/// Decode runs on worker threads during scene loads: it must not touch scene objects.
template <class T>
struct ResourceTraits;

/// A packaged text file (.txt .xml .json .ini).
struct TextAsset {
    std::string text;
};

/// A packaged picture file (.png .svg) with its pixel size, not yet decoded to pixels.
struct PictureData {
    std::string bytes;
    std::string format;  ///< "png" or "svg"
    int width = 0;
    int height = 0;
};

/// A packaged sound file (.wav .ogg .mp3), not yet decoded to samples.
struct AudioData {
    std::string bytes;
    std::string format;   ///< "wav", "ogg" or "mp3"
    double duration = 0;  ///< seconds; known up front for WAV, else 0 until decoded
};

template <>
struct ResourceTraits<TextAsset> {
    static constexpr std::string_view kind = "text";
    static std::vector<std::string_view> Extensions() { return {".txt", ".xml", ".json", ".ini"}; }
    static std::shared_ptr<const TextAsset> Decode(const std::filesystem::path& file, std::string bytes);
};

template <>
struct ResourceTraits<PictureData> {
    static constexpr std::string_view kind = "picture";
    static std::vector<std::string_view> Extensions() { return {".png", ".svg"}; }
    static std::shared_ptr<const PictureData> Decode(const std::filesystem::path& file, std::string bytes);
};

template <>
struct ResourceTraits<AudioData> {
    static constexpr std::string_view kind = "audio";
    static std::vector<std::string_view> Extensions() { return {".wav", ".ogg", ".mp3"}; }
    static std::shared_ptr<const AudioData> Decode(const std::filesystem::path& file, std::string bytes);
};

/// Builds a fresh object tree into the given detached root.
using TemplateBuilder = std::function<void(GameObject& root)>;

/// Makes the Transform of a template's root (an interface template wants a layout rectangle).
using RootTransformFactory = std::function<std::unique_ptr<Transform>()>;

/// A registered object template.
struct Prefab {
    std::string path;
    TemplateBuilder build;
    RootTransformFactory makeRootTransform;  ///< null: a plain Transform
};

/// One resource a scene asks to have decoded before it activates.
using ResourceRequest = std::function<void(Resources&)>;

/// Packaged content by resource path ("Config/plots", "Texture2D/illustration/1"),
/// read from the resource folders and cached; object templates by path. Load may be
/// called from worker threads; templates are registered and instantiated on the main thread.
class Resources {
public:
    explicit Resources(std::vector<std::filesystem::path> roots);

    /// Raises NotFoundError naming the path when no file of that kind exists, and
    /// EngineError when the file cannot be read or decoded.
    template <class T>
    std::shared_ptr<const T> Load(std::string_view path);

    /// The file a resource path resolves to, or empty. Paths that climb out of the
    /// resource folders ("..", absolute) resolve to nothing.
    std::filesystem::path Locate(std::string_view path,
                                 const std::vector<std::string_view>& extensions) const;

    void RegisterTemplate(std::string path, TemplateBuilder builder,
                          RootTransformFactory rootTransform = nullptr);
    bool HasTemplate(std::string_view path) const;
    /// Raises NotFoundError naming the path.
    std::shared_ptr<const Prefab> LoadTemplate(std::string_view path) const;

    /// Builds the template and attaches it under the parent (nullptr: a root of the
    /// active scene); Awake and OnEnable of its components have run when this returns.
    GameObject& Instantiate(std::string_view templatePath, Transform* parent = nullptr);
    GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);

    const std::vector<std::filesystem::path>& roots() const { return m_roots; }
    void ClearCache();

    /// A request that decodes one resource of type T (for scene definitions).
    template <class T>
    static ResourceRequest Preload(std::string path) {
        return [path = std::move(path)](Resources& resources) { resources.Load<T>(path); };
    }
    /// A request that loads a picture and hands it to the picture preparer on the same (worker)
    /// thread, so that a scene's big pictures are ready to draw when it activates.
    static ResourceRequest PreloadPicture(std::string path);

    /// What the renderer does ahead with a preloaded picture: decode its pixels, returning once
    /// they are ready, so a scene load can tell how far its pictures are. Called on any thread
    /// (a worker's). Set it before scene loads start; nullptr removes it.
    using PicturePreparer = std::function<void(const std::shared_ptr<const PictureData>&)>;
    void SetPicturePreparer(PicturePreparer preparer);
    /// Runs the preparer on the picture, if there is one.
    void PreparePicture(const std::shared_ptr<const PictureData>& picture);

private:
    struct Key {
        std::type_index type;
        std::string path;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const {
            return std::hash<std::string>()(key.path) ^ (key.type.hash_code() * 31);
        }
    };

    std::shared_ptr<const void> Cached(const Key& key) const;
    std::shared_ptr<const void> Store(Key key, std::shared_ptr<const void> value);
    std::string ReadFile(const std::filesystem::path& file) const;

    std::vector<std::filesystem::path> m_roots;
    mutable std::mutex m_mutex;
    std::unordered_map<Key, std::shared_ptr<const void>, KeyHash> m_cache;
    std::unordered_map<std::string, std::shared_ptr<const Prefab>> m_templates;
    PicturePreparer m_picturePreparer;  // guarded by m_mutex
};

template <class T>
std::shared_ptr<const T> Resources::Load(std::string_view path) {
    Key key{std::type_index(typeid(T)), std::string(path)};
    if (auto cached = Cached(key)) return std::static_pointer_cast<const T>(cached);
    const std::filesystem::path file = Locate(path, ResourceTraits<T>::Extensions());
    if (file.empty()) {
        throw NotFoundError("No " + std::string(ResourceTraits<T>::kind) + " resource at '" +
                            std::string(path) + "'");
    }
    std::shared_ptr<const T> decoded = ResourceTraits<T>::Decode(file, ReadFile(file));
    return std::static_pointer_cast<const T>(Store(std::move(key), decoded));
}

}  // namespace engine
