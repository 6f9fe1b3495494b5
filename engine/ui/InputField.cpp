#include "engine/ui/InputField.h"

#include "engine/core/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/Utf8.h"

#include <cmath>

namespace vb {
namespace {

constexpr double CARET_BLINK_PERIOD = 1.0; ///< seconds: on for the first half, off for the second

bool Printable(char32_t c) { return c >= 0x20 && c != 0x7F && c != 0xFFFD; }

} // namespace

void InputField::SetText(std::string text) { ChangeText(std::move(text), true); }

void InputField::SetTextWithoutNotify(std::string text) { ChangeText(std::move(text), false); }

void InputField::SetCharacterLimit(int limit) {
  _characterLimit = limit < 0 ? 0 : limit;
  ChangeText(_text, true);
}

void InputField::SetTextComponent(Label* label) {
  _textComponent = label;
  Refresh();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
  _placeholder = placeholder;
  Refresh();
}

void InputField::ChangeText(std::string text, bool notify) {
  if (_characterLimit > 0) text = Utf8::Truncate(text, static_cast<size_t>(_characterLimit));
  const bool changed = text != _text;
  _text = std::move(text);
  Refresh();
  if (changed && notify) _onValueChanged.Invoke(_text);
}

void InputField::Refresh() {
  if (Label* label = _textComponent.get()) label->SetLiteralText(_text);
  if (Graphic* placeholder = _placeholder.get()) placeholder->SetEnabled(_text.empty());
}

void InputField::BeginEdit() {
  if (_editing || !IsInteractable()) return;
  _editing = true;
  _editStart = Time::realtimeAsDouble();
}

void InputField::EndEdit() {
  if (!_editing) return;
  _editing = false;
  _onEndEdit.Invoke(_text);
}

void InputField::ApplyTyping(std::string_view typed, int backspaces) {
  if (!_editing) return;
  std::string text = backspaces > 0 ? Utf8::DropLast(_text, static_cast<size_t>(backspaces)) : _text;
  size_t length = Utf8::Length(text);
  for (char32_t c : Utf8::Decode(typed)) {
    if (!Printable(c)) continue;
    if (_characterLimit > 0 && length >= static_cast<size_t>(_characterLimit)) break;
    Utf8::Append(text, c);
    ++length;
  }
  ChangeText(std::move(text), true);
}

void InputField::PopulateCaret(UiPainter& painter) const {
  Label* label = _textComponent.get();
  if (!_editing || !label) return;
  if (std::fmod(Time::realtimeAsDouble() - _editStart, CARET_BLINK_PERIOD) >= CARET_BLINK_PERIOD * 0.5) return;
  const TextLayoutResult& layout = label->Layout();
  painter.AddRect({layout.caretBottom.x, layout.caretBottom.y, _caretWidth, layout.caretHeight}, {}, _caretColor, nullptr);
}

void InputField::OnPointerUp(const Vec2& screenPoint, bool over) {
  if (over) BeginEdit();
}

} // namespace vb
