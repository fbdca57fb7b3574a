// web.json and hints.json: what the main menu opens and what the splash shows.
#include "content/data_files/checked_json.h"
#include "content/data_files/hunt_data.h"
#include "engine/device/device.h"

namespace content {
namespace {

using checked::Field;

constexpr int kMostHints = 100;

// A page the device would refuse is refused here, at start-up, by the device's own rule,
// rather than by a button that then does nothing.
std::string pageAddress(const Field& field) {
  const std::string address = field.text();
  if (const std::string_view why = engine::webAddressProblem(address); !why.empty()) {
    field.fail("the browser would not open it: " + std::string(why));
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
