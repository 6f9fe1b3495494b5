#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

#include <string>
#include <string_view>

namespace vb {

class UiPainter;

/// A one-line text the player types into. A click or submit starts editing; typed characters and backspaces
/// change the text (up to the character limit, counted in characters); Enter, pad A, cancel or moving the focus
/// away ends editing and tells the end-of-edit listeners (Space is typed, not a submit, while editing). The text
/// label shows it as written, never as markup; the placeholder shows while the text is empty.
class InputField final : public Selectable {
public:
  /// The text as typed.
  const std::string& text() const { return _text; }
  /// Sets the text (cut to the limit); value listeners hear of a change.
  void SetText(std::string text);
  /// Sets the text without telling the listeners.
  void SetTextWithoutNotify(std::string text);
  /// Most characters the text may hold (0: no limit).
  int characterLimit() const { return _characterLimit; }
  void SetCharacterLimit(int limit);
  /// The label that shows the text.
  Label* textComponent() const { return _textComponent.get(); }
  void SetTextComponent(Label* label);
  /// What shows while the text is empty.
  Graphic* placeholder() const { return _placeholder.get(); }
  void SetPlaceholder(Graphic* placeholder);
  /// Colour of the caret.
  const Color& caretColor() const { return _caretColor; }
  void SetCaretColor(const Color& color) { _caretColor = color; }
  /// Caret width in canvas units.
  float caretWidth() const { return _caretWidth; }
  void SetCaretWidth(float width) { _caretWidth = width; }

  /// Listeners called with the text after each change while editing or by SetText.
  UiEvent<const std::string&>& onValueChanged() { return _onValueChanged; }
  /// Listeners called with the text when editing ends.
  UiEvent<const std::string&>& onEndEdit() { return _onEndEdit; }

  /// True while typing goes into this field.
  bool isEditing() const { return _editing; }
  /// Starts editing (when interactable).
  void BeginEdit();
  /// Ends editing and calls the end-of-edit listeners (nothing when not editing).
  void EndEdit();
  /// Applies one frame of typing while editing: characters typed and characters erased before the caret.
  void ApplyTyping(std::string_view typed, int backspaces);
  /// Draws the blinking caret after the text; the painter is set up with the text label's matrix.
  void PopulateCaret(UiPainter& painter) const;

protected:
  void OnPointerUp(const Vec2& screenPoint, bool over) override;
  void OnSubmit() override { BeginEdit(); }
  void OnDeselect() override { EndEdit(); }
  /// Deactivation drops editing without the end-of-edit event (the listeners may be going away too).
  void OnDisable() override { _editing = false; }

private:
  void ChangeText(std::string text, bool notify);
  void Refresh();

  std::string _text;
  int _characterLimit = 0;
  Ref<Label> _textComponent;
  Ref<Graphic> _placeholder;
  Color _caretColor = Color::white();
  float _caretWidth = 3;
  bool _editing = false;
  double _editStart = 0;
  UiEvent<const std::string&> _onValueChanged;
  UiEvent<const std::string&> _onEndEdit;
};

} // namespace vb
