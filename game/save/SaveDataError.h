#pragma once

#include "engine/core/Errors.h"

namespace GameManager {

/// A save record that cannot be read from, or written as, its JSON form.
class SaveDataError : public engine::EngineError {
public:
    using engine::EngineError::EngineError;
};

}  // namespace GameManager
