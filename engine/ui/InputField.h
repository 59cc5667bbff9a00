#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Graphic;
class InputCaret;
class Text;

/// An editable text box. Clicking it (or selecting it) starts editing: typed and input-
/// method text is inserted at the caret, Backspace/Delete/Left/Right/Home/End edit and move,
/// Enter ends the edit (or breaks the line with MultiLineNewline), Escape ends it and puts
/// back the text it started with, clicking elsewhere ends it. The input method's
/// composition shows at the caret until committed. The text is shown in `textComponent`
/// (as typed, tags included, or masked for passwords); `placeholder` shows while the text
/// is empty. A single-line field keeps its text on one line and, when the text is wider than
/// the box, shows the part around the caret: typing at the end keeps the last characters in
/// view, deleting brings back the ones before.
///
/// onValueChanged runs after every change of the text; onEndEdit when an edit ends;
/// onSubmit when Enter ends it.
class InputField : public Selectable,
                   public IUpdateSelectedHandler,
                   public IPointerClickHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public ISubmitHandler {
public:
    enum class ContentType {
        Standard,
        IntegerNumber,
        DecimalNumber,
        Alphanumeric,
        Name,
        EmailAddress,
        Password,
        Pin
    };
    enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };

    UiEvent<std::string> onValueChanged;
    UiEvent<std::string> onEndEdit;
    UiEvent<std::string> onSubmit;
    /// Called for each character about to be inserted (after the content type's check):
    /// returns the character to insert, or 0 to refuse it.
    std::function<char32_t(const std::string& text, int index, char32_t added)> onValidateInput;

    const std::string& text() const { return m_text; }
    /// Replaces the text (cut to the character limit and the content type); notifies when it changed.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);

    Text* textComponent() const { return m_textComponent.TryGet(); }
    void SetTextComponent(Text* text);
    Graphic* placeholder() const { return m_placeholder.TryGet(); }
    void SetPlaceholder(Graphic* placeholder);

    /// Most characters the text holds; 0 is no limit.
    int characterLimit() const { return m_characterLimit; }
    void SetCharacterLimit(int limit);
    ContentType contentType() const { return m_contentType; }
    void SetContentType(ContentType type);
    LineType lineType() const { return m_lineType; }
    void SetLineType(LineType type);
    bool readOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    char32_t asteriskChar = U'*';
    float caretBlinkRate = 0.85f;  ///< blinks per second; 0 keeps the caret on
    float caretWidth = 2;          ///< canvas units
    Color caretColor{0.196f, 0.196f, 0.196f, 1};

    bool isFocused() const { return m_focused; }
    void ActivateInputField();
    void DeactivateInputField();
    /// The caret, in characters from the start of the text.
    int caretPosition() const { return m_caret; }
    void SetCaretPosition(int position);
    /// The whole text as shown (masking and composition applied). A single-line field whose
    /// text is wider than its box puts only the characters from drawStart() on that fit in its
    /// text component.
    std::string displayedText() const;
    /// The first character of displayedText() that the text component shows.
    int drawStart() const { return m_drawStart; }

    void OnUpdateSelected(BaseEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    bool Accepts(const std::u32string& text, char32_t c, int index) const;
    void Insert(std::u32string_view typed);
    void Erase(int from, int to);
    void Changed();
    void Deactivate(bool restore);
    void UpdateDisplay();
    /// Chooses the characters of a single-line text that fit the box, the caret among them.
    void FitDrawWindow(const Text& text, const std::u32string& shown, int caret);
    /// The caret in displayedText(): after the composition's cursor while composing.
    int DisplayCaret() const;
    void EnsureCaret();
    int CaretIndexFromPointer(const PointerEventData& eventData);
    std::u32string Filter(std::u32string_view text) const;

    std::string m_text;
    std::u32string m_chars;  // the text, a character per element
    std::string m_originalText;
    Ref<Text> m_textComponent;
    Ref<Graphic> m_placeholder;
    Ref<InputCaret> m_caretGraphic;
    int m_characterLimit = 0;
    ContentType m_contentType = ContentType::Standard;
    LineType m_lineType = LineType::SingleLine;
    bool m_readOnly = false;
    bool m_focused = false;
    bool m_ownsTextInput = false;
    int m_caret = 0;
    double m_blinkStart = 0;
    std::string m_shownDisplay;
    int m_drawStart = 0;  // in displayedText(), single-line only
    int m_drawEnd = 0;
};

}  // namespace engine
