/*
 * Turns the time-of-day and weather words of a data file into enum values and puts them into a
 * scene. Two tables pair each word with its value and serve both directions, reading a field and
 * naming a value, so a new choice needs a row there, and a new time also a case in daylightFor.
 * readSky yields the SkyChoice that applySky later writes into the scene's SimpleDayNight and the
 * engine's RenderSettings.
 */
#include "content/data_files/sky_names.h"

#include <array>
#include <string>
#include <utility>

#include "content/data_files/checked_json.h"
#include "engine/core/engine.h"
#include "game/mission/level_environment.h"

namespace content {
namespace {

constexpr std::array<std::pair<std::string_view, TimeOfDay>, 4> kTimes{{
    {"dawn", TimeOfDay::Dawn},
    {"day", TimeOfDay::Day},
    {"dusk", TimeOfDay::Dusk},
    {"night", TimeOfDay::Night},
}};

constexpr std::array<std::pair<std::string_view, engine::Weather>, 5> kWeathers{{
    {"clear", engine::Weather::Clear},
    {"overcast", engine::Weather::Overcast},
    {"fog", engine::Weather::Fog},
    {"rain", engine::Weather::Rain},
    {"snow", engine::Weather::Snow},
}};

template <class T, std::size_t N>
T named(const checked::Field& field, const std::array<std::pair<std::string_view, T>, N>& names) {
  // The match is exact, so "Dawn" is refused where "dawn" is accepted.
  const std::string word = field.string();
  std::string choices;
  for (const auto& [name, value] : names) {
    if (word == name) return value;
    choices += (choices.empty() ? "" : ", ") + checked::inQuotes(name);
  }
  // Reached only after every name has failed to match, so the list of choices is complete. fail
  // must not return, as no value follows it.
  field.fail("must be one of " + choices);
}

template <class T, std::size_t N>
std::string_view nameIn(T value, const std::array<std::pair<std::string_view, T>, N>& names) {
  for (const auto& [name, entry] : names) {
    if (entry == value) return name;
  }
  return "?";
}

}  // namespace

Daylight daylightFor(TimeOfDay time, float dayHeading) {
  switch (time) {
    case TimeOfDay::Dawn:
      return {0.58f, 90.0f};  // about 14 degrees up
    case TimeOfDay::Day:
      return {0.8f, dayHeading};  // 54 degrees up
    case TimeOfDay::Dusk:
      return {0.58f, -90.0f};
    case TimeOfDay::Night:
      return {0.15f, dayHeading};  // well below the horizon
  }
  // Only a value outside the enum gets here; it takes Daylight's defaults, 0.8 and heading 0.
  return {};
}

TimeOfDay timeOfDayNamed(const checked::Field& field) { return named(field, kTimes); }
engine::Weather weatherNamed(const checked::Field& field) { return named(field, kWeathers); }

SkyChoice readSky(const checked::Field& entry) {
  return {timeOfDayNamed(entry["timeOfDay"]), weatherNamed(entry["weather"])};
}

std::string_view nameOf(TimeOfDay time) { return nameIn(time, kTimes); }
std::string_view nameOf(engine::Weather weather) { return nameIn(weather, kWeathers); }

void lightOutdoors(SimpleDayNight& daylight) {
  daylight.maxSkysphereExposure = 1.0f;
  // Night's 0.15 falls in the stretch held at zero, while dawn and dusk, at 0.58, sit just before
  // the 0.7 key.
  daylight.lightIntensityCurve =
      KeyframeCurve({{0.0f, 0.0f}, {0.45f, 0.0f}, {0.6f, 0.7f}, {0.8f, 1.0f}, {1.0f, 1.0f}});
  daylight.ambientIntensityCurve =
      KeyframeCurve({{0.0f, 0.15f}, {0.5f, 0.4f}, {0.75f, 1.0f}, {1.0f, 1.0f}});
}

void applySky(engine::Engine& engine, SimpleDayNight& daylight, SkyChoice sky, float dayHeading) {
  const Daylight figures = daylightFor(sky.time, dayHeading);
  daylight.timeOfDay = figures.timeOfDay;
  daylight.sunYRotation = figures.sunYRotation;
  // Without a RenderSettings service the weather is dropped silently, but the daylight is still
  // set.
  if (auto* settings = engine.findService<engine::RenderSettings>())
    settings->weather = sky.weather;
}

}  // namespace content
