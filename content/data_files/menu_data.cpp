// web.json and hints.json: what the main menu opens and what the splash shows.
#include <algorithm>

#include "content/data_files/checked_json.h"
#include "content/data_files/hunt_data.h"

namespace content {
namespace {

using checked::Field;

constexpr int kMostHints = 100;

bool startsWithScheme(const std::string& address, std::string_view scheme) {
  return address.size() > scheme.size() && address.compare(0, scheme.size(), scheme) == 0;
}

bool hasSpaceOrControl(const std::string& address) {
  return std::any_of(address.begin(), address.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7f;
  });
}

// The device opens http and https addresses only; a page it would refuse is refused here, at
// start-up, rather than by a button that then does nothing.
std::string pageAddress(const Field& field) {
  const std::string address = field.text();
  const bool web = startsWithScheme(address, "https://") || startsWithScheme(address, "http://");
  if (!web || hasSpaceOrControl(address)) {
    field.fail("must be an http or https address without spaces");
  }
  return address;
}

}  // namespace

WebPages parseWeb(std::string_view text) {
  const checked::Document document(text, kWebFile);
  const Field root = document.root();
  root.allowOnly({"privacyPolicyPage", "gameStorePage", "developerStorePage"});
  WebPages pages;
  pages.privacyPolicy = pageAddress(root["privacyPolicyPage"]);
  pages.gameStore = pageAddress(root["gameStorePage"]);
  pages.developerStore = pageAddress(root["developerStorePage"]);
  return pages;
}

// The splash draws one hint; with none it would never start the game.
std::vector<std::string> parseHints(std::string_view text) {
  const checked::Document document(text, kHintsFile);
  const Field root = document.root();
  root.allowOnly({"splashHints"});
  const Field list = root["splashHints"];
  const std::vector<Field> entries = list.list(false);
  if (entries.size() > static_cast<std::size_t>(kMostHints)) {
    list.fail("must hold at most " + std::to_string(kMostHints) + " hints");
  }
  std::vector<std::string> hints;
  for (const Field& entry : entries) hints.push_back(entry.text());
  return hints;
}

}  // namespace content
