#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Image;
class Text;

/// A control showing one of a list of options. Clicking it (or submitting it) shows the
/// list over everything else on its canvas, below the control (above it when there is no
/// room below); clicking an option chooses it, clicking beside the list or Escape closes it.
/// The value is the chosen option's index; onValueChanged runs only when it changes, so
/// setting the value it already has does nothing.
class Dropdown : public Selectable,
                 public IPointerClickHandler,
                 public ISubmitHandler,
                 public ICancelHandler {
public:
    struct OptionData {
        std::string text;
        std::shared_ptr<const PictureData> image;
    };

    UiEvent<int> onValueChanged;

    const std::vector<OptionData>& options() const { return m_options; }
    void SetOptions(std::vector<OptionData> options);
    /// Removes every option; the value becomes 0 without notice.
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& options);

    int value() const { return m_value; }
    /// Clamped to the options (ignored while there are none); notifies when it changed.
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    /// Shows the chosen option's text (and picture) in the caption.
    void RefreshShownValue();

    Text* captionText() const { return m_captionText.TryGet(); }
    void SetCaptionText(Text* text);
    Image* captionImage() const { return m_captionImage.TryGet(); }
    void SetCaptionImage(Image* image);

    /// Look of the shown list. Item height 0 takes the control's height; item text takes
    /// the caption's font and size.
    float itemHeight = 0;
    int maxVisibleItems = 8;
    Color listColor = Color::White();
    Color itemTextColor{0.196f, 0.196f, 0.196f, 1};
    Color itemHighlightColor{0.85f, 0.85f, 0.85f, 1};
    Color checkColor{0.25f, 0.5f, 1, 1};

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(m_list); }
    /// The shown list ("Dropdown List", a root-canvas child), or nullptr while closed.
    GameObject* list() const { return m_list.TryGet(); }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    void OnCancel(BaseEventData& eventData) override;

protected:
    void OnDisable() override;

private:
    void Set(int value, bool notify);
    void OnItemChosen(int index);

    std::vector<OptionData> m_options;
    int m_value = 0;
    Ref<Text> m_captionText;
    Ref<Image> m_captionImage;
    Ref<GameObject> m_list;
    Ref<GameObject> m_blocker;
};

}  // namespace engine
