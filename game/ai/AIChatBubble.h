#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/Text.h"

namespace AI {

/// One speech bubble of the chat list; `Content` shows its text.
class AIChatBubble : public engine::Component {
public:
    engine::Ref<engine::Text> Content;

    void SetText(std::string text) { Content->SetText(std::move(text)); }
};

/// On a bubble's backing: as wide as its text needs, up to `mostWidth`, where the text wraps and
/// the bubble grows downwards instead.
class ChatBubbleWidth : public engine::Component, public engine::ILayoutElement {
public:
    engine::Ref<engine::Text> text;
    float mostWidth = 0;
    /// The backing's room around the text, left and right together.
    float padding = 0;

    float preferredWidth() const override;
    /// Never more than that: the row's spare room stays empty.
    float flexibleWidth() const override { return 0; }
    int layoutPriority() const override { return 2; }
};

}  // namespace AI
