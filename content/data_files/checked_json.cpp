/*
 * Turns JSON text into typed values and throws a DataError at the first value that breaks a rule.
 * Document parses and owns the tree; root() gives a Field with an empty pointer, and operator[]
 * and list() derive child Fields whose pointer grows by one token per step. Fields only borrow the
 * tree and the file name, so both must outlive them. The reading methods check the JSON type
 * before converting, which keeps the library's own type exceptions from surfacing.
 */
#include "content/data_files/checked_json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "content/data_files/data_error.h"
#include "engine/json/json_text.h"

namespace content::checked {
namespace {

using json = nlohmann::json;

// JSON Pointer reserves "~" and "/", so the key "a/b~c" becomes "a~1b~0c". Going character by
// character means an escape just written is not escaped again.
std::string pointerToken(std::string_view key) {
  std::string token;
  for (char c : key) {
    if (c == '~') {
      token += "~0";
    } else if (c == '/') {
      token += "~1";
    } else {
      token += c;
    }
  }
  return token;
}

json parse(std::string_view text, std::string_view file) {
  json document;
  std::string problem;
  // Text that does not parse has no value to point at, so the whole document is named.
  if (!engine::parseJson(text, document, problem)) throw DataError(file, "/", problem);
  return document;
}

// "0.05", "2000": a range as a designer writes it, never in exponent form.
std::string figure(double value) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  return std::string(text, result.ptr);
}

}  // namespace

// --- Field -------------------------------------------------------------------------------------

void Field::fail(std::string_view problem) const {
  throw DataError(file_, pointer_.empty() ? "/" : pointer_, problem);
}

bool Field::has(std::string_view key) const { return value_->contains(key); }

Field Field::operator[](std::string_view key) const {
  const std::string pointer = pointer_ + "/" + pointerToken(key);
  auto found = value_->find(key);
  // Fails through a temporary Field that carries the absent member's pointer, so the message names
  // the member and not its parent. A value that is not an object also ends here, since find() then
  // returns end().
  if (found == value_->end()) Field(*value_, file_, pointer).fail("is missing");
  return Field(*found, file_, pointer);
}

void Field::expectObject() const {
  if (!value_->is_object()) fail("must be an object");
}

void Field::allowOnly(std::initializer_list<std::string_view> known) const {
  // Without this check a list would be walked with its indexes as keys and reported as having
  // unknown fields.
  expectObject();
  for (const auto& [key, member] : value_->items()) {
    if (std::find(known.begin(), known.end(), key) == known.end()) {
      Field(member, file_, pointer_ + "/" + pointerToken(key)).fail("unknown field");
    }
  }
}

std::vector<Field> Field::list(bool mayBeEmpty) const {
  if (!value_->is_array()) fail("must be a list");
  if (!mayBeEmpty && value_->empty()) fail("must not be empty");
  std::vector<Field> elements;
  for (std::size_t i = 0; i < value_->size(); ++i) {
    // Elements refer into the document's tree and are not copies. The third element of "/missions"
    // gets the pointer "/missions/2".
    elements.emplace_back((*value_)[i], file_, pointer_ + "/" + std::to_string(i));
  }
  return elements;
}

std::string Field::string() const {
  if (!value_->is_string()) fail("must be a string");
  return value_->get<std::string>();
}

std::string Field::text() const {
  std::string s = string();
  if (s.empty()) fail("must not be empty");
  return s;
}

bool Field::boolean() const {
  if (!value_->is_boolean()) fail("must be true or false");
  return value_->get<bool>();
}

double Field::positive() const {
  if (!value_->is_number()) fail("must be a positive number");
  const double number = value_->get<double>();
  if (!std::isfinite(number) || number <= 0.0) fail("must be a positive number");
  return number;
}

double Field::within(double least, double most) const {
  // Zero and negatives are refused here even if `least` would admit them; number() is the reader
  // for such ranges.
  const double number = positive();
  if (number < least || number > most) {
    fail("must be between " + figure(least) + " and " + figure(most));
  }
  return number;
}

double Field::number(double least, double most) const {
  const std::string range = "must be a number from " + figure(least) + " to " + figure(most);
  if (!value_->is_number()) fail(range);
  const double number = value_->get<double>();
  if (!std::isfinite(number) || number < least || number > most) fail(range);
  return number;
}

bool Field::isWholeNumber() const { return value_->is_number_integer(); }

int Field::count(int most) const {
  const double number = positive();
  // Goes by how the number is written: 3.0 is stored as a floating-point value and refused, though
  // its value is whole.
  if (!isWholeNumber()) fail("must be a whole number");
  // Checked before the cast, so the narrowing to int cannot lose anything.
  if (number > most) fail("must be at most " + std::to_string(most));
  return static_cast<int>(value_->get<std::int64_t>());
}

int Field::whole(int least, int most) const {
  const std::string range =
      "must be a whole number from " + std::to_string(least) + " to " + std::to_string(most);
  if (!isWholeNumber()) fail(range);
  const std::int64_t number = value_->get<std::int64_t>();
  // An unsigned value too big for int64 reads as negative here and is refused all the same.
  if (value_->is_number_unsigned() &&
      value_->get<std::uint64_t>() > static_cast<std::uint64_t>(most)) {
    fail(range);
  }
  if (number < least || number > most) fail(range);
  return static_cast<int>(number);
}

// --- Document and files ------------------------------------------------------------------------

Document::Document(std::string_view text, std::string_view file)
    : value_(std::make_unique<json>(parse(text, file))), file_(file) {}

// Defined here because the header sees only a forward declaration of the JSON type, and unique_ptr
// needs the complete type to delete it.
Document::~Document() = default;

Field Document::root() const { return Field(*value_, file_, ""); }

std::string readFile(const std::filesystem::path& path, std::string_view file) {
  // A folder opens as a stream that reads nothing, which would pass for an empty document.
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec))
    throw DataError(file, "/", "is a folder, not a file");
  // Binary mode keeps the bytes as they are on disk, without newline translation.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  // An empty file sets the fail bit on `text`, not on `in`, so it is returned as an empty string
  // and left to the parser to judge.
  if (!in) throw DataError(file, "/", "cannot be read from " + path.string());
  return text.str();
}

std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace content::checked
