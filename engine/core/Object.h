#pragma once

#include <memory>
#include <string>

namespace engine {

/// Shared between an object and every handle to it; outlives the object.
struct Lifetime {
    bool alive = true;
    std::string description;  ///< what the object was, for the dead-handle error
};

/// Base of GameObject and Component: a name and a lifetime that handles observe.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { MarkDead(); }

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    /// False once destruction has begun (OnDestroy is running or done).
    bool IsAlive() const { return m_lifetime->alive; }
    const std::shared_ptr<Lifetime>& lifetime() const { return m_lifetime; }

protected:
    explicit Object(std::string name) : m_name(std::move(name)), m_lifetime(std::make_shared<Lifetime>()) {}

    /// Handles read false from here on.
    void MarkDead() {
        if (!m_lifetime->alive) return;
        m_lifetime->description = Describe();
        m_lifetime->alive = false;
    }
    virtual std::string Describe() const { return "'" + m_name + "'"; }

private:
    std::string m_name;
    std::shared_ptr<Lifetime> m_lifetime;
};

}  // namespace engine
