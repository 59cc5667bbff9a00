/*
 * Edits a string at a caret and shows it through a separate text component. The text is held
 * twice, as code points in m_chars, which m_caret indexes, and as UTF-8 in m_text; edits change
 * the first and re-encode the second. Typed input runs from OnUpdateSelected through Insert or
 * Erase to Changed, which refreshes the display and then notifies listeners. UpdateDisplay picks
 * what is visible, for a single line just a window of it, and LateUpdate places the caret bar over
 * that. ActivateInputField and Deactivate bracket an edit, during which m_focused is true.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/text/RichText.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputCaret.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// Everything from 0x80 up counts as a letter, so é (0xE9) passes without a Unicode table.
bool IsLetter(char32_t c) { return IsAsciiLetter(c) || c >= 0x80; }

constexpr std::u32string_view kEmailSpecial = U"!#$%&'*+-/=?^_`{|}~";

// Unscaled time, so the caret goes on blinking while game time is slowed or stopped.
double Now() { return Engine::Current().time().unscaledTime; }

}  // namespace

// ---- text and rules -------------------------------------------------------------------

bool InputField::Accepts(const std::u32string& text, char32_t c, int index) const {
    if ((c < 0x20 && c != '\n') || c == 0x7F) return false;
    if (c == '\n' && m_lineType != LineType::MultiLineNewline) return false;
    const int length = static_cast<int>(text.size());
    // The neighbours of the insertion point; U'\0' stands for no neighbour at either end of the
    // text.
    const char32_t before = index > 0 && index <= length ? text[static_cast<std::size_t>(index - 1)] : U'\0';
    const char32_t after = index >= 0 && index < length ? text[static_cast<std::size_t>(index)] : U'\0';
    const bool already = text.find(c) != std::u32string::npos;
    const bool signFirst = !text.empty() && text.front() == '-';
    switch (m_contentType) {
        case ContentType::Standard:
        case ContentType::Password:
            return true;
        case ContentType::Pin:
            return IsDigit(c);
        case ContentType::IntegerNumber:
            // Nothing may go in front of a leading minus: with "-5" and the caret at 0, a 7 is
            // refused, but at 1 it gives "-75".
            if (IsDigit(c)) return !(index == 0 && signFirst);
            return c == '-' && index == 0 && !already;
        case ContentType::DecimalNumber:
            if (IsDigit(c)) return !(index == 0 && signFirst);
            if (c == '-') return index == 0 && !already;
            return c == '.' && !already && !(index == 0 && signFirst);
        case ContentType::Alphanumeric:
            return IsDigit(c) || IsAsciiLetter(c);
        case ContentType::Name:
            if (IsLetter(c)) return true;
            // A space or apostrophe needs a character before it that is neither, so a name can't
            // begin with one or hold two in a row.
            return (c == ' ' || c == '\'') && index > 0 && before != ' ' && before != '\'';
        case ContentType::EmailAddress:
            if (IsDigit(c) || IsAsciiLetter(c)) return true;
            if (c == '@') return !already;
            // Both neighbours are checked because the caret may stand in front of an existing dot.
            if (c == '.') return index > 0 && before != '.' && after != '.';
            return kEmailSpecial.find(c) != std::u32string_view::npos;
    }
    return false;
}

std::u32string InputField::Filter(std::u32string_view text) const {
    // A text set from code obeys the same rules as typing, character by character.
    std::u32string filtered;
    // Refused characters are skipped and the rest moves up: "1-2" as an integer becomes "12",
    // since the minus arrives at index 1. Reaching the limit ends the loop, and a limit of 0 means
    // none. Dropping '\r' turns "\r\n" into a single newline where newlines are accepted.
    for (char32_t c : text) {
        if (c == '\r') continue;
        if (m_characterLimit > 0 && static_cast<int>(filtered.size()) >= m_characterLimit) break;
        if (Accepts(filtered, c, static_cast<int>(filtered.size()))) filtered.push_back(c);
    }
    return filtered;
}

void InputField::SetTextWithoutNotify(std::string text) {
    m_chars = Filter(DecodeUtf8(text));
    m_text = EncodeUtf8(m_chars);
    // The new text may be shorter, and m_caret must stay within 0 and the size of m_chars for
    // later inserts.
    m_caret = std::min(m_caret, static_cast<int>(m_chars.size()));
    UpdateDisplay();
}

void InputField::SetText(std::string text) {
    const std::string old = m_text;
    SetTextWithoutNotify(std::move(text));
    // Compared after filtering, so a text whose additions were all refused raises no event.
    if (m_text != old) onValueChanged.Invoke(m_text);
}

void InputField::SetCharacterLimit(int limit) {
    m_characterLimit = std::max(0, limit);
    // Runs the present text through the filter again, so a lower limit cuts it at once and
    // listeners hear of the cut.
    SetText(m_text);
}

void InputField::SetContentType(ContentType type) {
    m_contentType = type;
    SetText(m_text);
}

void InputField::SetCaretPosition(int position) {
    m_caret = std::clamp(position, 0, static_cast<int>(m_chars.size()));
    // Restarting the blink keeps the caret lit just after a move.
    m_blinkStart = Now();
    UpdateDisplay();
}

void InputField::Insert(std::u32string_view typed) {
    bool changed = false;
    for (char32_t c : typed) {
        if (c == '\r') c = '\n';
        if (m_characterLimit > 0 && static_cast<int>(m_chars.size()) >= m_characterLimit) break;
        // Tested against the text as it stands after the characters already inserted, so two dots
        // typed together into a decimal number leave one.
        if (!Accepts(m_chars, c, m_caret)) continue;
        if (onValidateInput) {
            // Called after the built-in rules; it may replace the character, or drop it by
            // returning 0.
            c = onValidateInput(m_text, m_caret, c);
            if (c == 0) continue;
        }
        m_chars.insert(m_chars.begin() + m_caret, c);
        ++m_caret;
        // Encoded inside the loop so that onValidateInput sees the current text for the next
        // character. Listeners are told once, after the whole batch.
        m_text = EncodeUtf8(m_chars);
        changed = true;
    }
    if (changed) Changed();
}

void InputField::Erase(int from, int to) {
    from = std::clamp(from, 0, static_cast<int>(m_chars.size()));
    to = std::clamp(to, 0, static_cast<int>(m_chars.size()));
    if (from >= to) return;
    m_chars.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
    // The range excludes `to`. With the caret at 3, Backspace erases [2, 3) and leaves it at 2;
    // Delete erases [3, 4) and leaves it at 3.
    m_caret = from;
    Changed();
}

void InputField::Changed() {
    m_text = EncodeUtf8(m_chars);
    m_blinkStart = Now();
    // The display is brought up to date before listeners run, so they find the field consistent.
    UpdateDisplay();
    onValueChanged.Invoke(m_text);
}

std::string InputField::displayedText() const {
    std::u32string shown = m_chars;
    if (m_contentType == ContentType::Password || m_contentType == ContentType::Pin) {
        shown.assign(m_chars.size(), asteriskChar);
    }
    if (m_focused && Engine::TryCurrent()) {
        const std::string& composition = InputSystem::Current().compositionString();
        // Uncommitted input-method text is shown at the caret but stays out of m_chars, so the
        // field's value doesn't change until it is committed.
        if (!composition.empty()) shown.insert(static_cast<std::size_t>(m_caret), DecodeUtf8(composition));
    }
    return EncodeUtf8(shown);
}

// ---- display --------------------------------------------------------------------------

void InputField::SetTextComponent(Text* text) {
    m_textComponent = text;
    if (text) {
        text->SetSupportRichText(false);  // what is typed is shown as typed
        // UpdateDisplay cuts a single line to fit, so the text component must not wrap it as well.
        if (m_lineType == LineType::SingleLine) text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    }
    // The old caret belongs to the previous text's object; clearing the reference makes
    // EnsureCaret create one under the new text.
    m_caretGraphic.Reset();
    UpdateDisplay();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    m_placeholder = placeholder;
    UpdateDisplay();
}

void InputField::SetLineType(LineType type) {
    m_lineType = type;
    if (Text* text = m_textComponent.TryGet()) {
        text->SetHorizontalOverflow(type == LineType::SingleLine ? HorizontalWrapMode::Overflow
                                                                 : HorizontalWrapMode::Wrap);
    }
    UpdateDisplay();
}

int InputField::DisplayCaret() const {
    int shown = m_caret;
    if (m_focused && Engine::TryCurrent()) {
        const InputSystem& input = InputSystem::Current();
        const std::string& composition = input.compositionString();
        if (!composition.empty()) {
            const int length = static_cast<int>(DecodeUtf8(composition).size());
            const int cursor = input.compositionCursor();
            // A cursor that is negative or past the end means the end of the composition: with
            // m_caret 2 and three composed characters, cursor 1 gives 3 and cursor -1 gives 5.
            shown += cursor < 0 || cursor > length ? length : cursor;
        }
    }
    return shown;
}

void InputField::FitDrawWindow(const Text& text, const std::u32string& shown, int caret) {
    const int length = static_cast<int>(shown.size());
    caret = std::clamp(caret, 0, length);
    // Room for the caret bar after the last character.
    const float width = text.rectTransform().rect().width - caretWidth;
    const std::shared_ptr<const Font> font = text.font();
    if (width <= 0 || !font) {  // not laid out yet: everything, clipped by the box
        m_drawStart = 0;
        m_drawEnd = length;
        return;
    }
    const float size = static_cast<float>(text.fontSize());
    const bool bold = text.fontStyle() == FontStyle::Bold || text.fontStyle() == FontStyle::BoldAndItalic;
    const auto advance = [&](int index) {
        return font->Advance(shown[static_cast<std::size_t>(index)], size, bold);
    };
    // Starting from the last window keeps the view still while the caret moves inside it; a caret
    // left of the window pulls the start back to itself.
    int start = std::clamp(m_drawStart, 0, length);
    if (caret < start) start = caret;
    float used = 0;
    // With room for 50 and characters 10 wide, eight characters, caret 7 and start 0 measure 70,
    // so start moves to 2 and the window is [2, 7).
    for (int i = start; i < caret; ++i) used += advance(i);
    // The caret stays in view: characters leave on the left until those before it fit.
    while (start < caret && used > width) used -= advance(start++);
    // Room not used up to the caret goes to the characters after it.
    int end = caret;
    while (end < length && used + advance(end) <= width) used += advance(end++);
    // With the end of the text in view, the room left over goes to the characters before, so a
    // deletion brings them back instead of leaving the box half empty.
    if (end == length) {
        while (start > 0 && used + advance(start - 1) <= width) used += advance(--start);
    }
    // Kept for the next call, and used to convert between positions in the whole text and in the
    // visible part.
    m_drawStart = start;
    m_drawEnd = end;
}

void InputField::UpdateDisplay() {
    const std::string display = displayedText();
    // Remembered so that OnUpdateSelected can tell whether the composition has changed what should
    // be shown.
    m_shownDisplay = display;
    if (Graphic* placeholder = m_placeholder.TryGet()) placeholder->SetEnabled(display.empty());
    Text* text = m_textComponent.TryGet();
    if (!text) return;
    std::string shown = display;
    if (m_lineType == LineType::SingleLine) {
        const std::u32string characters = DecodeUtf8(display);
        // Away from the caret the text is read from its start.
        FitDrawWindow(*text, characters, m_focused ? DisplayCaret() : 0);
        shown = EncodeUtf8(std::u32string_view(characters)
                               .substr(static_cast<std::size_t>(m_drawStart),
                                       static_cast<std::size_t>(m_drawEnd - m_drawStart)));
    } else {
        m_drawStart = 0;
        m_drawEnd = static_cast<int>(DecodeUtf8(display).size());
    }
    // This runs each frame while editing; the comparison spares the text component a needless
    // update.
    if (text->text() != shown) text->SetText(std::move(shown));
}

void InputField::EnsureCaret() {
    if (m_caretGraphic) return;
    Text* text = m_textComponent.TryGet();
    if (!text) return;
    GameObject& object = CreateUiObject(text->gameObject(), "Caret");
    // Stretched over the text with no size difference, the caret can use positions in the text's
    // local space as they are.
    RectOf(object).SetAnchors({0, 0}, {1, 1});
    RectOf(object).SetSizeDelta({0, 0});
    InputCaret& caret = object.AddComponent<InputCaret>();
    m_caretGraphic = caret;
}

void InputField::LateUpdate() {
    // The composition can change without a key event reaching this field, and the box's width
    // with the layout: both move what a single line shows.
    if (m_focused) UpdateDisplay();
    Text* text = m_textComponent.TryGet();
    if (!m_focused || !text) {
        if (InputCaret* caret = m_caretGraphic.TryGet()) caret->Place({}, 0, 0, false);
        return;
    }
    EnsureCaret();
    InputCaret* caret = m_caretGraphic.TryGet();
    if (!caret) return;
    // From the whole text to the visible part: display caret 7 with the window starting at 2 is
    // position 5 there.
    const int shownCaret = std::clamp(DisplayCaret() - m_drawStart, 0, text->visibleCharacterCount());
    float lineHeight = 0;
    const Vector2 top = text->CaretPosition(shownCaret, &lineHeight);
    // Blinks per second: a rate of 2 gives a period of 0.5 s, lit for the first 0.25 s. A rate of
    // 0 or less leaves the caret steadily lit.
    const double period = caretBlinkRate > 0 ? 1.0 / caretBlinkRate : 0;
    const bool on = period <= 0 || std::fmod(Now() - m_blinkStart, period) < period / 2;
    caret->SetColor(caretColor);
    caret->Place(top, lineHeight, caretWidth, on);

    // Tell the window where the input method's candidate window belongs.
    InputSystem& input = InputSystem::Current();
    const RectTransform& rect = text->rectTransform();
    const Vector2 a = RectTransformUtility::LocalPointToScreenPoint(rect, top);
    const Vector2 b = RectTransformUtility::LocalPointToScreenPoint(rect, {top.x, top.y - lineHeight});
    // Window pixels run down while local y runs up, so the smaller y of the two converted ends is
    // the top of the area.
    input.SetTextInputArea(PixelRect{a.x, std::min(a.y, b.y), 1, std::fabs(b.y - a.y)});
    // Lets Deactivate clear the input area just when this field has set it.
    m_ownsTextInput = true;
}

// ---- focus ----------------------------------------------------------------------------

void InputField::ActivateInputField() {
    if (m_focused || !isActiveAndEnabled() || !IsInteractable()) return;
    // Set before the selection below, which can lead back here through OnSelect; that second call
    // then returns at once.
    m_focused = true;
    // What Escape brings back.
    m_originalText = m_text;
    m_caret = static_cast<int>(m_chars.size());
    m_blinkStart = Now();
    if (EventSystem* events = EventSystem::current()) {
        if (events->currentSelectedGameObject() != &gameObject())
            events->SetSelectedGameObject(&gameObject());
    }
    UpdateDisplay();
}

void InputField::Deactivate(bool restore) {
    if (!m_focused) return;
    // Cleared first, so a nested call from a listener or a deselection returns at once and
    // onEndEdit fires once per edit. It also makes the display fall back to the start of the text.
    m_focused = false;
    if (m_ownsTextInput && Engine::TryCurrent()) {
        InputSystem::Current().SetTextInputArea(std::nullopt);
        m_ownsTextInput = false;
    }
    if (InputCaret* caret = m_caretGraphic.TryGet()) caret->Place({}, 0, 0, false);
    if (restore && m_text != m_originalText) {
        // Restoring raises onValueChanged, and it does so before onEndEdit.
        SetText(m_originalText);
    } else {
        UpdateDisplay();
    }
    onEndEdit.Invoke(m_text);
}

void InputField::DeactivateInputField() { Deactivate(false); }

void InputField::OnEnable() {
    Selectable::OnEnable();
    if (m_textComponent) m_textComponent->SetSupportRichText(false);
    UpdateDisplay();
}

void InputField::OnDisable() {
    // Ends the edit first, so disabling the field while it is being edited still raises onEndEdit
    // and releases the input area.
    Deactivate(false);
    Selectable::OnDisable();
}

void InputField::OnSelect(BaseEventData& eventData) {
    Selectable::OnSelect(eventData);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& eventData) {
    Deactivate(false);
    Selectable::OnDeselect(eventData);
}

// ---- pointer --------------------------------------------------------------------------

int InputField::CaretIndexFromPointer(const PointerEventData& eventData) {
    Text* text = m_textComponent.TryGet();
    if (!text) return static_cast<int>(m_chars.size());
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(text->rectTransform(), eventData.position,
                                                                  local)) {
        // -1 says the point could not be converted; callers then leave the caret where it is.
        return -1;
    }
    // The text component knows just the visible part: index 3 in a window starting at 2 is 5 in
    // the whole text.
    return std::min(text->CaretIndexAt(local) + m_drawStart, static_cast<int>(m_chars.size()));
}

void InputField::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    // Read against what the box shows now: starting the edit may show another part of the text.
    const int pressed = CaretIndexFromPointer(eventData);
    Selectable::OnPointerDown(eventData);
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    ActivateInputField();
    // Comes after activation, which puts the caret at the end of the text.
    if (m_focused && pressed >= 0) SetCaretPosition(pressed);
}

void InputField::OnPointerClick(PointerEventData&) {}

// Nothing to prepare: the press has placed the caret and OnDrag moves it from there.
void InputField::OnBeginDrag(PointerEventData&) {}

void InputField::OnDrag(PointerEventData& eventData) {
    if (!m_focused || eventData.button != InputButton::Left) return;
    const int index = CaretIndexFromPointer(eventData);
    if (index >= 0) SetCaretPosition(index);
}

// ---- keyboard -------------------------------------------------------------------------

void InputField::OnSubmit(BaseEventData&) {
    // Enter during an edit is handled in OnUpdateSelected; this starts one on a field that is
    // selected but idle.
    if (!m_focused) ActivateInputField();
}

void InputField::OnUpdateSelected(BaseEventData& eventData) {
    if (!m_focused) return;
    InputSystem& input = InputSystem::Current();
    const bool composing = !input.compositionString().empty();
    for (const KeyboardEvent& event : input.keyboardEvents()) {
        // Enter, Escape or a listener may end the edit halfway through the frame's events; the
        // rest must not change the text.
        if (!m_focused) break;
        // Events without a key carry text. They are taken even during composition, unlike the keys
        // below.
        if (event.key == KeyCode::None) {
            if (!m_readOnly) Insert(DecodeUtf8(event.text));
            continue;
        }
        // While the input method composes, the keys are its own.
        if (composing) continue;
        // Read again for each event, since earlier ones may have changed the text.
        const int length = static_cast<int>(m_chars.size());
        switch (event.key) {
            case KeyCode::Backspace:
                if (!m_readOnly && m_caret > 0) Erase(m_caret - 1, m_caret);
                break;
            case KeyCode::Delete:
                if (!m_readOnly && m_caret < length) Erase(m_caret, m_caret + 1);
                break;
            case KeyCode::LeftArrow:
                // SetCaretPosition clamps, so the arrows need no check at either end. Moving stays
                // possible in a read-only field.
                SetCaretPosition(m_caret - 1);
                break;
            case KeyCode::RightArrow:
                SetCaretPosition(m_caret + 1);
                break;
            case KeyCode::Home:
                SetCaretPosition(0);
                break;
            case KeyCode::End:
                SetCaretPosition(length);
                break;
            case KeyCode::Return:
            case KeyCode::KeypadEnter:
                if (m_lineType == LineType::MultiLineNewline) {
                    if (!m_readOnly) Insert(U"\n");
                } else if (!event.repeat) {
                    // The field stays selected but stops editing: another Enter edits again.
                    const std::string submitted = m_text;
                    // onEndEdit runs in here, before onSubmit; the copy taken above keeps the
                    // submitted text even if its listeners change the field.
                    Deactivate(false);
                    onSubmit.Invoke(submitted);
                }
                break;
            case KeyCode::Escape:
                Deactivate(true);
                break;
            default:
                break;
        }
    }
    // Catches a composition that changed without an edit or caret move having refreshed the
    // display.
    if (m_focused && displayedText() != m_shownDisplay) UpdateDisplay();
    eventData.Use();
}

}  // namespace engine
