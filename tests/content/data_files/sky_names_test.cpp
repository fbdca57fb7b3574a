// The time-of-day and weather names of the data files: each name stands for the daylight it
// should, an unknown one is refused with its place, and applySky hands the choice to the scene.
#include "content/data_files/sky_names.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "content/data_files/checked_json.h"
#include "content/data_files/data_error.h"
#include "engine/core/engine.h"
#include "engine/render/render_settings.h"
#include "game/mission/level_environment.h"

namespace content {
namespace {

// Different from 0, 90 and -90, so a heading that is passed through can be told from one that the
// time of day sets itself.
constexpr float kHeading = 25.0f;

// The sun's elevation in degrees for SimpleDayNight's time of day.
float sunPitch(float timeOfDay) { return timeOfDay * 180.0f - 90.0f; }

// The name given to the document is what error messages start with. The document lives only for
// this call, and the choice is returned by value.
SkyChoice parsed(const std::string& entry) {
  const checked::Document document(entry, "test.json");
  return readSky(document.root());
}

TEST(SkyNamesTest, EachTimeOfDayPutsTheSunWhereItsNameSays) {
  struct Case {
    const char* name;
    TimeOfDay time;
    float timeOfDay;
    float heading;
  };
  // Dawn and dusk share one height of the sun and bring their own headings; day and night keep the
  // heading they are given.
  const Case cases[] = {
      {"dawn", TimeOfDay::Dawn, 0.58f, 90.0f},
      {"day", TimeOfDay::Day, 0.8f, kHeading},
      {"dusk", TimeOfDay::Dusk, 0.58f, -90.0f},
      {"night", TimeOfDay::Night, 0.15f, kHeading},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SkyChoice sky =
        parsed(std::string(R"({"timeOfDay": ")") + c.name + R"(", "weather": "clear"})");
    EXPECT_EQ(sky.time, c.time);
    // nameOf is checked as the way back, so that reading a name and naming its value agree.
    EXPECT_EQ(nameOf(c.time), c.name);
    const Daylight light = daylightFor(c.time, kHeading);
    EXPECT_FLOAT_EQ(light.timeOfDay, c.timeOfDay);
    EXPECT_FLOAT_EQ(light.sunYRotation, c.heading);
  }
  // High by day, low at dawn and dusk (rising and setting on opposite sides), under at night.
  EXPECT_GT(sunPitch(daylightFor(TimeOfDay::Day, 0.0f).timeOfDay), 45.0f);
  for (TimeOfDay low : {TimeOfDay::Dawn, TimeOfDay::Dusk}) {
    // 0.58 * 180 - 90 = 14.4 degrees, just inside the limit of 15. By the same sum day's 0.8 gives
    // 54 and night's 0.15 gives -63.
    const float pitch = sunPitch(daylightFor(low, 0.0f).timeOfDay);
    EXPECT_GT(pitch, 0.0f);
    EXPECT_LT(pitch, 15.0f);
  }
  // With equal heights, the half turn from 90 to -90 is all that tells sunrise from sunset.
  EXPECT_FLOAT_EQ(std::abs(daylightFor(TimeOfDay::Dawn, 0.0f).sunYRotation -
                           daylightFor(TimeOfDay::Dusk, 0.0f).sunYRotation),
                  180.0f);
  EXPECT_LT(sunPitch(daylightFor(TimeOfDay::Night, 0.0f).timeOfDay), -30.0f);
}

TEST(SkyNamesTest, EachWeatherNameIsTheRenderersWeather) {
  const std::pair<const char*, engine::Weather> cases[] = {
      {"clear", engine::Weather::Clear}, {"overcast", engine::Weather::Overcast},
      {"fog", engine::Weather::Fog},     {"rain", engine::Weather::Rain},
      {"snow", engine::Weather::Snow},
  };
  for (const auto& [name, weather] : cases) {
    // The time of day stays fixed because both fields are required; only the weather name varies.
    const SkyChoice sky =
        parsed(std::string(R"({"timeOfDay": "day", "weather": ")") + name + "\"}");
    EXPECT_EQ(sky.weather, weather) << name;
    EXPECT_EQ(nameOf(weather), name);
  }
}

TEST(SkyNamesTest, UnknownOrMissingNamesAreRefusedWithTheirPlace) {
  // Names are matched by exact case, so "Day" is unknown although "day" is not. Each message gives
  // the document, the JSON pointer of the field and the rule it breaks.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"timeOfDay": "Day", "weather": "clear"})",
       R"(test.json: /timeOfDay: must be one of "dawn", "day", "dusk", "night")"},
      {R"({"timeOfDay": "day", "weather": "storm"})",
       R"(test.json: /weather: must be one of "clear", "overcast", "fog", "rain", "snow")"},
      {R"({"timeOfDay": 0.5, "weather": "clear"})", "test.json: /timeOfDay: must be a string"},
      {R"({"timeOfDay": "day"})", "test.json: /weather: is missing"},
  };
  for (const auto& [text, message] : cases) {
    try {
      // Reaching the next line means that the text was accepted, which is the failure here. An
      // exception of another type is not caught and fails the test too.
      parsed(text);
      ADD_FAILURE() << "accepted: " << text;
    } catch (const DataError& error) {
      EXPECT_EQ(std::string(error.what()), message);
    }
  }
}

TEST(SkyNamesTest, ApplyingASkySetsTheDaylightAndTheScenesWeather) {
  engine::Engine engine;
  engine.log().setEcho(false);
  // applySky puts the weather into this service, so it has to be provided before the call.
  engine.provide(std::make_unique<engine::RenderSettings>());
  auto& daylight = engine.createObject("Environment").addComponent<SimpleDayNight>();
  // The heading of 25 is passed, yet dusk must still turn the sun to -90.
  applySky(engine, daylight, {TimeOfDay::Dusk, engine::Weather::Rain}, kHeading);
  EXPECT_FLOAT_EQ(daylight.timeOfDay, 0.58f);
  EXPECT_FLOAT_EQ(daylight.sunYRotation, -90.0f);
  EXPECT_EQ(engine.service<engine::RenderSettings>().weather, engine::Weather::Rain);
}

}  // namespace
}  // namespace content
