// How a designer's data file is refused at start-up: one message naming the file, the JSON
// pointer of the offending value ("/" for the whole document) and what is wrong with it:
//
//   missions.json: /missions/2/time: must be a positive number
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace content {

class DataError : public std::runtime_error {
 public:
  DataError(std::string_view file, std::string_view pointer, std::string_view problem)
      : std::runtime_error(std::string(file) + ": " + std::string(pointer) + ": " +
                           std::string(problem)) {}
};

}  // namespace content
