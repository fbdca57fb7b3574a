// The checked reading every data file of content/data shares: a JSON value that knows its file
// and JSON pointer, so every refusal names its place ("missions.json: /missions/2/time: must be
// a positive number"). For the data-file parsers; only the forward declarations of nlohmann-json
// are seen here.
//
//   const checked::Document document(text, "weapons.json");
//   const checked::Field root = document.root();
//   root.allowOnly({"sniperRifles", "assaultRifles"});
//   for (const checked::Field& entry : root["sniperRifles"].list(false)) ...
#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace content::checked {

class Field {
 public:
  Field(const nlohmann::json& value, std::string_view file, std::string pointer)
      : value_(&value), file_(file), pointer_(std::move(pointer)) {}

  [[noreturn]] void fail(std::string_view problem) const;

  bool has(std::string_view key) const;
  Field operator[](std::string_view key) const;  // a member that must be there

  void expectObject() const;
  // Refuses members not in `known`, so a misspelt field is never silently ignored.
  void allowOnly(std::initializer_list<std::string_view> known) const;
  std::vector<Field> list(bool mayBeEmpty) const;

  std::string string() const;
  std::string text() const;  // a string that is not empty
  bool boolean() const;
  double positive() const;
  // A positive number in least..most ("must be between 50 and 2000" otherwise).
  double within(double least, double most) const;
  // Any number in least..most, zero and negatives too ("must be a number from 0 to 15").
  double number(double least, double most) const;
  int count(int most) const;             // a positive whole number up to `most`
  int whole(int least, int most) const;  // a whole number in least..most

 private:
  bool isWholeNumber() const;

  const nlohmann::json* value_;
  std::string_view file_;
  std::string pointer_;
};

// One file's text parsed; a syntax error or a number too large for a double names its line and
// column.
class Document {
 public:
  Document(std::string_view text, std::string_view file);
  ~Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  Field root() const;

 private:
  std::unique_ptr<nlohmann::json> value_;
  std::string_view file_;
};

// The file's whole text; one that cannot be read is refused as "file: /: cannot be read from",
// a folder in its place as "file: /: is a folder, not a file".
std::string readFile(const std::filesystem::path& path, std::string_view file);
std::string inQuotes(std::string_view text);

}  // namespace content::checked
