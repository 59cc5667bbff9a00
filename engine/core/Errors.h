#pragma once

#include <stdexcept>
#include <string>

namespace engine {

/// Base of every error the engine raises on purpose.
class EngineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A handle was used after its object or component was destroyed.
class DeadReferenceError : public EngineError {
public:
    using EngineError::EngineError;
};

/// A resource, template, scene or file path that does not exist.
class NotFoundError : public EngineError {
public:
    using EngineError::EngineError;
};

}  // namespace engine
