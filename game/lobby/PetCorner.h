#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace ScenesScripts::Lobby {

/// The adopted pet on its bed in the lobby's pet corner (component of the room's "Pet"). It
/// follows the save record: nothing while no pet is adopted, the new pet as soon as one is.
class PetCorner : public engine::Component {
public:
    /// The pet's picture; its object is hidden while there is no pet.
    engine::Ref<engine::SpriteRenderer> Body;

    /// The PetSelect shown now ("" for none).
    const std::string& shown() const { return m_shown; }

protected:
    void Start() override { Follow(); }
    void Update() override { Follow(); }

private:
    void Follow();

    std::string m_shown;
    bool m_started = false;
};

}  // namespace ScenesScripts::Lobby
