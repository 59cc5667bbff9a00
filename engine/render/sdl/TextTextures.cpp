/*
 * Turns text into textures and keeps them in a list ordered by last use, with a hash index from
 * key to list position. Get serves a cached run or rasterises a new one and then trims from the
 * old end. GetSettling stands in front of it and may answer with a run of another size while the
 * asked size is still new, judged by the frame number that BeginFrame advances. Returned pointers
 * refer to list entries, so they hold only until Trim drops that entry.
 */
#include "engine/render/sdl/TextTextures.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Debug.h"
#include "engine/render/sdl/FontFaces.h"

namespace engine::sdl {

TextTextures::TextTextures(SDL_Renderer* renderer, const TtfFont& font, std::size_t maximumRuns,
                           std::size_t maximumPixels)
    : m_renderer(renderer),
      m_font(font),
      m_maximumRuns(std::max<std::size_t>(1, maximumRuns)),
      m_maximumPixels(maximumPixels) {}

const TextTextures::Run* TextTextures::Get(const std::string& text, int pixelSize, bool bold) {
    if (text.empty()) return nullptr;
    Key key{text, pixelSize, bold};
    if (const auto found = m_index.find(key); found != m_index.end()) {
        // Splicing relinks the node without moving its contents, so the iterators in the index and
        // pointers to the run stay valid.
        m_runs.splice(m_runs.begin(), m_runs, found->second);
        return found->second->second.texture ? &found->second->second : nullptr;
    }

    Run run;
    try {
        RasterisedRun rasterised = m_font.faces().Rasterise(text, pixelSize, bold);
        ++m_rasterised;
        if (rasterised.surface) {
            run.texture.reset(SDL_CreateTextureFromSurface(m_renderer, rasterised.surface.get()));
            if (!run.texture) throw Failure("Cannot make a texture for text");
            SDL_SetTextureBlendMode(run.texture.get(), SDL_BLENDMODE_BLEND);
            run.width = rasterised.surface->w;
            run.height = rasterised.surface->h;
            run.offsetX = rasterised.offsetX;
            run.pixelSize = pixelSize;
        }
    } catch (const EngineError& error) {
        Debug::LogError("Text '" + text.substr(0, 40) + "' is not drawn: " + error.what());
    }
    // Runs that show nothing are cached too, so they are not rasterised every frame.
    m_pixels += static_cast<std::size_t>(run.width) * run.height;
    m_runs.emplace_front(key, std::move(run));
    m_index.emplace(std::move(key), m_runs.begin());
    Trim();
    const Run& stored = m_runs.front().second;
    return stored.texture ? &stored : nullptr;
}

const TextTextures::Run* TextTextures::GetSettling(const std::string& text, int pixelSize, bool bold) {
    if (text.empty()) return nullptr;
    if (const auto found = m_index.find(Key{text, pixelSize, bold}); found != m_index.end()) {
        return Get(text, pixelSize, bold);
    }
    std::vector<Asked>& sizes = m_asked[Key{text, 0, bold}];
    // Drops sizes missed for a whole frame: in frame 10 a size last asked for in frame 9 stays,
    // one from frame 8 goes and must start counting anew.
    std::erase_if(sizes, [this](const Asked& asked) { return asked.lastFrame + 1 < m_frame; });
    auto seen = std::find_if(sizes.begin(), sizes.end(),
                             [pixelSize](const Asked& asked) { return asked.pixelSize == pixelSize; });
    if (seen == sizes.end()) {
        sizes.push_back(Asked{pixelSize, m_frame, m_frame});
        seen = sizes.end() - 1;
    }
    seen->lastFrame = m_frame;
    // A size first asked for in frame 5 is steady in frame 7, since 7 - 5 + 1 reaches 3. Asking
    // several times in one frame counts once.
    const bool steady = seen->lastFrame - seen->firstFrame + 1 >= kSteadyFrames;
    if (!steady) {
        // The list runs from the most recently used, so of two sizes equally near the one used
        // later wins. If none is cached, the text is rasterised at once rather than left out.
        const Run* nearest = nullptr;
        for (const auto& [key, run] : m_runs) {
            if (key.bold != bold || !run.texture || key.text != text) continue;
            if (!nearest || std::abs(run.pixelSize - pixelSize) < std::abs(nearest->pixelSize - pixelSize)) {
                nearest = &run;
            }
        }
        if (nearest) {
            ++m_unsettled;
            return nearest;
        }
    }
    return Get(text, pixelSize, bold);
}

void TextTextures::BeginFrame() {
    ++m_frame;
    m_unsettled = 0;
    std::erase_if(m_asked, [this](const auto& item) {
        return std::all_of(item.second.begin(), item.second.end(),
                           [this](const Asked& asked) { return asked.lastFrame + 1 < m_frame; });
    });
}

void TextTextures::Trim() {
    // The newest run always stays, however large.
    while (m_runs.size() > 1 && (m_runs.size() > m_maximumRuns || m_pixels > m_maximumPixels)) {
        const auto& oldest = m_runs.back();
        m_pixels -= static_cast<std::size_t>(oldest.second.width) * oldest.second.height;
        // The index entry goes first, because its key is read from the list node that pop_back
        // destroys.
        m_index.erase(oldest.first);
        m_runs.pop_back();
    }
}

}  // namespace engine::sdl
