#pragma once

#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

/// A whole picture (or any region given as texture coordinates) stretched over the rectangle.
class RawImage : public Graphic {
public:
    const std::shared_ptr<const PictureData>& texture() const { return m_texture; }
    void SetTexture(std::shared_ptr<const PictureData> texture);
    /// Texture coordinates shown, (0, 0) at the picture's lower-left.
    UvRect uvRect() const { return m_uvRect; }
    void SetUvRect(UvRect uv);

    std::shared_ptr<const PictureData> mainTexture() const override { return m_texture; }

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    std::shared_ptr<const PictureData> m_texture;
    UvRect m_uvRect;
};

}  // namespace engine
