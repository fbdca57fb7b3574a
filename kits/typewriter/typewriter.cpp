/*
 * Reveals a text by computing, from the time since typing began, how many code points are due, and
 * then cutting the text at that byte. Setting, typing and skipping all pass through show(), which
 * keeps the visible prefix and tells the sink when its size changes. Setting a text does not start
 * it; startTyping() does, and calling it again starts from the beginning.
 */
#include "kits/typewriter/typewriter.h"

#include <cmath>
#include <utility>

#include "engine/core/engine.h"

namespace kit {
namespace {

// In UTF-8 the bytes after the first of a character have the form 10xxxxxx; the mask tests those
// top two bits.
bool continuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t codePoints(const std::string& text) {
  std::size_t count = 0;
  for (char c : text) count += continuationByte(c) ? 0 : 1;
  return count;
}

// Bytes taken by the first `characters` code points of `text`.
std::size_t prefixBytes(const std::string& text, std::size_t characters) {
  // For "né", which takes three bytes, one character gives 1 and two give 3: the loop stops at the
  // lead byte of the first character not wanted, or at the end of the text.
  std::size_t bytes = 0;
  for (std::size_t seen = 0; bytes < text.size(); ++bytes) {
    if (!continuationByte(text[bytes]) && seen++ == characters) break;
  }
  return bytes;
}

}  // namespace

void Typewriter::setText(std::string text) {
  text_ = std::move(text);
  characters_ = codePoints(text_);
  typing_ = false;
  finished_ = false;
  // show() compares sizes only, so going through the empty prefix here is what makes a new text of
  // equal length count as a change.
  show(0);
}

void Typewriter::startTyping() {
  elapsed_ = 0.0;
  typing_ = true;
  finished_ = false;
  show(0);
  if (charactersPerSecond <= 0.0f || characters_ == 0) finish();
}

void Typewriter::skipToEnd() { finish(); }

void Typewriter::everyFrame() {
  if (!typing_) return;
  // The rate is public and may drop to zero while typing is under way.
  if (charactersPerSecond <= 0.0f) {
    finish();
    return;
  }
  // The count comes from the total time, so a long frame reveals several characters at once: at 20
  // per second, 0.26 seconds makes 5 due.
  elapsed_ += engine().time().deltaTime;
  // The small allowance keeps a sum of frame durations from landing just short of a whole
  // character.
  const double due = std::floor(elapsed_ * charactersPerSecond + 1e-6);
  if (due >= static_cast<double>(characters_)) {
    finish();
    return;
  }
  show(prefixBytes(text_, static_cast<std::size_t>(due)));
}

void Typewriter::show(std::size_t bytes) {
  if (bytes == shown_.size()) return;
  shown_.assign(text_, 0, bytes);
  if (onShownTextChanged) onShownTextChanged(shown_);
}

void Typewriter::finish() {
  // The flags are set before show() calls the sink, so a sink that starts another text from there
  // does not have its state overwritten.
  typing_ = false;
  finished_ = true;
  show(text_.size());
}

}  // namespace kit
