#pragma once

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace AI {

/// A diagnostic: as it starts, asks the chat service one fixed question (how to call her) and
/// shows the answer, whatever it is, in `text`.
class TestScript : public engine::Component {
public:
    engine::Ref<engine::Text> text;

protected:
    void Start() override;

private:
    engine::Task<void> Run();
};

}  // namespace AI
