/*
 * Reads the ad settings JSON into AdSettings, strictly: the first problem throws
 * std::runtime_error naming the file, the place and the problem, and no partly filled settings
 * come back. loadAdSettings reads the file and hands its text to parseAdSettings, which reads the
 * three sections in turn and then checks the ad units against the main SDK's inventory. Each
 * section function gets a Reader standing at its value's path, so a failing check knows where it
 * is. Optional keys left out keep the defaults of the settings structs.
 */
#include "kits/ads/ad_settings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "engine/device/device.h"
#include "engine/json/json_text.h"

namespace kit {
namespace {

using nlohmann::json;

// Walks the document keeping the JSON pointer of where it stands, for the error message.
class Reader {
 public:
  // The file name is kept as a view, so the caller's string must outlive this Reader and those
  // made from it; the path is owned.
  Reader(std::string_view fileName, std::string path)
      : fileName_(fileName), path_(std::move(path)) {}

  [[noreturn]] void fail(std::string_view problem) const {
    throw std::runtime_error(std::string(fileName_) + ": " + (path_.empty() ? "/" : path_) + ": " +
                             std::string(problem));
  }
  // at("zoneSdk").at("retrySeconds") stands at /zoneSdk/retrySeconds; the parent Reader is
  // unchanged.
  Reader at(std::string_view key) const { return Reader(fileName_, path_ + "/" + escaped(key)); }

  const json& object(const json& value) const {
    if (!value.is_object()) fail("must be an object");
    return value;
  }
  // Rejects a misspelt optional key, which would otherwise leave its default in force unnoticed.
  // Call object() first: on an array, items() yields positions as keys.
  void onlyKeys(const json& value, std::initializer_list<std::string_view> known) const {
    for (const auto& [key, ignored] : value.items()) {
      bool isKnown = false;
      for (std::string_view k : known) isKnown = isKnown || key == k;
      if (!isKnown) at(key).fail("unknown setting");
    }
  }
  const json& required(const json& parent, std::string_view key) const {
    if (!parent.contains(key)) at(key).fail("missing");
    return parent.at(std::string(key));
  }
  std::string text(const json& value, bool nonEmpty) const {
    if (!value.is_string()) fail("must be a string");
    auto s = value.get<std::string>();
    if (nonEmpty && s.empty()) fail("must not be empty");
    return s;
  }
  double number(const json& value, double min, double max) const {
    if (!value.is_number()) fail("must be a number");
    const double n = value.get<double>();
    if (!std::isfinite(n) || n < min || n > max) {
      fail("must be between " + figure(min) + " and " + figure(max));
    }
    return n;
  }
  // Empty, or an address the device would open.
  std::string address(const json& value) const {
    std::string url = text(value, false);
    // The problem is looked up even for an empty address but ignored then, as openClickUrl takes
    // empty to mean there is no page to open.
    if (const std::string_view why = engine::webAddressProblem(url); !url.empty() && !why.empty()) {
      fail("the browser would not open it: " + std::string(why));
    }
    return url;
  }
  bool flag(const json& value) const {
    if (!value.is_boolean()) fail("must be true or false");
    return value.get<bool>();
  }

 private:
  // "0.5", "3600": never in exponent form.
  static std::string figure(double value) {
    char text[64];
    // to_chars writes no terminator, so the string ends at result.ptr. The limits passed in reach
    // 1e7, "10000000", well inside 64 characters.
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    return std::string(text, result.ptr);
  }

  // JSON Pointer escapes: "a/b~c" becomes "a~1b~0c", so a slash in an ad's name is not read as a
  // step down. Going character by character keeps an added "~" from being escaped again.
  static std::string escaped(std::string_view key) {
    std::string out;
    for (char c : key) {
      if (c == '~')
        out += "~0";
      else if (c == '/')
        out += "~1";
      else
        out += c;
    }
    return out;
  }

  std::string_view fileName_;
  std::string path_;
};

constexpr double kLongest = 3600.0;  // no delay or video runs longer than an hour
constexpr double kMostReward = 1e7;  // cash: far below what a 32-bit saved balance holds

void readOptional(const Reader& r, const json& parent, std::string_view key, double min, double max,
                  double& into) {
  // An absent key leaves the target as it was, with the struct's default; a null counts as present
  // and fails as not a number.
  if (parent.contains(key)) into = r.at(key).number(parent.at(std::string(key)), min, max);
}

void readOptional(const Reader& r, const json& parent, std::string_view key, std::string& into) {
  if (parent.contains(key)) into = r.at(key).text(parent.at(std::string(key)), false);
}

HouseAd readHouseAd(const Reader& r, const json& value) {
  r.object(value);
  r.onlyKeys(value, {"loadDelaySeconds", "fill", "failureMessage", "videoSeconds", "creative",
                     "clickUrl", "rewardAmount", "rewardType"});
  HouseAd ad;
  readOptional(r, value, "loadDelaySeconds", 0.0, kLongest, ad.loadDelaySeconds);
  readOptional(r, value, "fill", 0.0, 1.0, ad.fill);
  readOptional(r, value, "failureMessage", ad.failureMessage);
  readOptional(r, value, "videoSeconds", 0.0, kLongest, ad.videoSeconds);
  readOptional(r, value, "creative", ad.creative);
  // Read apart from the other texts because it must also pass the address check.
  if (value.contains("clickUrl")) ad.clickUrl = r.at("clickUrl").address(value.at("clickUrl"));
  readOptional(r, value, "rewardAmount", 0.0, kMostReward, ad.rewardAmount);
  readOptional(r, value, "rewardType", ad.rewardType);
  return ad;
}

HouseAds readHouseAds(const Reader& r, const json& value) {
  r.object(value);
  HouseAds ads;
  for (const auto& [name, ad] : value.items()) {
    // Names are free here, so only an empty one is refused. An empty object is accepted, though an
    // empty inventory then fails in checkUnitsServed.
    if (name.empty()) r.at(name).fail("a name must not be empty");
    ads.emplace(name, readHouseAd(r.at(name), ad));
  }
  return ads;
}

AdUnitIds readAdUnits(const Reader& r, const json& value) {
  r.object(value);
  r.onlyKeys(value, {"banner", "interstitial", "rewarded"});
  AdUnitIds ids;
  ids.banner = r.at("banner").text(r.required(value, "banner"), true);
  ids.interstitial = r.at("interstitial").text(r.required(value, "interstitial"), true);
  ids.rewarded = r.at("rewarded").text(r.required(value, "rewarded"), true);
  return ids;
}

MainAdSdkSettings readMainSdk(const Reader& r, const json& value) {
  r.object(value);
  r.onlyKeys(value, {"initializeSeconds", "inventory"});
  MainAdSdkSettings sdk;
  readOptional(r, value, "initializeSeconds", 0.0, kLongest, sdk.initializeSeconds);
  sdk.inventory = readHouseAds(r.at("inventory"), r.required(value, "inventory"));
  return sdk;
}

ZoneVideoSdkSettings readZoneSdk(const Reader& r, const json& value) {
  r.object(value);
  r.onlyKeys(value, {"gameId", "testMode", "retrySeconds", "zones"});
  ZoneVideoSdkSettings sdk;
  sdk.gameId = r.at("gameId").text(r.required(value, "gameId"), true);
  // Takes only a JSON true or false; 1 or "true" fails.
  if (value.contains("testMode")) sdk.testMode = r.at("testMode").flag(value.at("testMode"));
  readOptional(r, value, "retrySeconds", 0.0, kLongest, sdk.retrySeconds);
  sdk.zones = readHouseAds(r.at("zones"), r.required(value, "zones"));
  return sdk;
}

// An ad unit the game asks for but the inventory lacks would fail every load without a word.
void checkUnitsServed(const Reader& r, const AdSettings& settings) {
  const std::pair<const char*, const std::string*> units[] = {
      {"banner", &settings.adUnits.banner},
      {"interstitial", &settings.adUnits.interstitial},
      {"rewarded", &settings.adUnits.rewarded}};
  for (const auto& [kind, id] : units) {
    // A banner id "b1" without an inventory entry of that name is reported at /adUnits/banner. The
    // zones take no part in this check.
    if (!settings.mainSdk.inventory.contains(*id)) {
      r.at("adUnits").at(kind).fail("'" + *id + "' is not in /mainSdk/inventory");
    }
  }
}

}  // namespace

AdSettings parseAdSettings(std::string_view text, std::string_view fileName) {
  const Reader root(fileName, "");
  json document;
  std::string problem;
  if (!engine::parseJson(text, document, problem)) root.fail(problem);
  root.object(document);
  root.onlyKeys(document, {"adUnits", "mainSdk", "zoneSdk"});
  AdSettings settings;
  settings.adUnits = readAdUnits(root.at("adUnits"), root.required(document, "adUnits"));
  settings.mainSdk = readMainSdk(root.at("mainSdk"), root.required(document, "mainSdk"));
  settings.zoneSdk = readZoneSdk(root.at("zoneSdk"), root.required(document, "zoneSdk"));
  // Needs both adUnits and mainSdk filled, so it runs after them.
  checkUnitsServed(root, settings);
  return settings;
}

AdSettings loadAdSettings(const std::filesystem::path& file) {
  // Messages name the file as the designer knows it; where it was looked for follows.
  const std::string name = file.filename().string();
  const Reader root(name, "");
  // With an error code, the folder test gives false for a missing file instead of throwing, and
  // the failed open below reports it.
  std::error_code ec;
  // A folder opens as a stream that reads nothing, which would pass for an empty document.
  if (std::filesystem::is_directory(file, ec)) root.fail("is a folder, not a file");
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  // An empty file sets the failbit on text, not on in, so it passes the next test and reaches the
  // parser as empty text.
  if (in) text << in.rdbuf();
  if (!in) root.fail("cannot be read from " + file.string());
  return parseAdSettings(text.str(), name);
}

}  // namespace kit
