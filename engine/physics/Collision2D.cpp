/*
 * Gives bounds-checked access to a collision's contact points; an exit carries none, so there
 * every index raises.
 */
#include "engine/physics/Collision2D.h"

#include <string>

#include "engine/core/Errors.h"

namespace engine {

const ContactPoint2D& Collision2D::GetContact(int index) const {
    if (index < 0 || index >= contactCount()) {
        throw EngineError("Collision2D: contact " + std::to_string(index) + " of " +
                          std::to_string(contactCount()));
    }
    return contacts[static_cast<std::size_t>(index)];
}

}  // namespace engine
