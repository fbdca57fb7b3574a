// Reading JSON text with a plain account of where it is broken: parseJson builds the document
// like nlohmann::json::parse, but on failure gives "not valid JSON (line 2, column 15)" or
// "number too large (line 2, column 15)" instead of the library's own text (which names no
// position at all for a number like 1e400). Data loaders put the file name in front.
//
//   nlohmann::json document;
//   std::string problem;
//   if (!engine::parseJson(text, document, problem)) throw MyError(file + ": /: " + problem);
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace engine {

bool parseJson(std::string_view text, nlohmann::json& into, std::string& problem);

}  // namespace engine
