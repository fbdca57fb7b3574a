// Typewriter text: reveals a text one character at a time, in game time.
//
//   auto& typer = panel.addComponent<kit::Typewriter>();
//   typer.onShownTextChanged = [label = engine::Ref<Label>(label)](const std::string& s) {
//     if (label) label->text = s;
//   };
//   typer.setText("Hunt two stags");
//   typer.startTyping();
//
// Characters are UTF-8 code points, so a revealed prefix never ends inside one. The sink
// outlives nothing on its own: capture widgets by engine::Ref, not by pointer.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "engine/core/object.h"

namespace kit {

class Typewriter : public engine::Behaviour {
 public:
  float charactersPerSecond = 20.0f;  // 0 or less: the whole text at once
  // Called with the shown text each time it changes.
  std::function<void(const std::string&)> onShownTextChanged;

  // Replaces the text and stops typing; nothing is shown until typing starts or is skipped.
  void setText(std::string text);
  // Types the text from its first character: character k appears k / charactersPerSecond
  // game seconds after this call.
  void startTyping();
  void skipToEnd();  // shows the whole text at once and finishes

  const std::string& text() const { return text_; }
  const std::string& shownText() const { return shown_; }
  bool typing() const { return typing_; }
  bool finished() const { return finished_; }  // the whole text is shown by typing or skipping

  void everyFrame() override;

 private:
  void show(std::size_t bytes);  // shows the first `bytes` of the text (always a prefix of it)
  void finish();

  std::string text_;
  std::string shown_;
  std::size_t characters_ = 0;  // code points in text_
  double elapsed_ = 0.0;        // game seconds since typing started
  bool typing_ = false;
  bool finished_ = false;
};

}  // namespace kit
