// The time of day and the weather a mission, level or scene names in its data file:
//
//   {"timeOfDay": "dawn" | "day" | "dusk" | "night", "weather": "clear" | "overcast" | "fog" |
//    "rain" | "snow"}
//
// An unknown name is refused with its place ("missions.json: /missions/2/weather: must be one
// of ..."). applySky puts the choice into the scene: SimpleDayNight's time and sun heading (it
// lights the scene from them as ever) and the weather the renderer draws.
#pragma once

#include <string_view>

#include "engine/render/render_settings.h"

class SimpleDayNight;

namespace engine {
class Engine;
}

namespace content {

namespace checked {
class Field;
}

enum class TimeOfDay { Dawn, Day, Dusk, Night };

struct SkyChoice {
  TimeOfDay time = TimeOfDay::Day;
  engine::Weather weather = engine::Weather::Clear;
};

// SimpleDayNight's figures for a time of day: timeOfDay on its 0..1 scale (the sun's pitch is
// timeOfDay x 180 - 90) and the sun's heading. Dawn and dusk stand the low sun on opposite
// headings; day and night keep the site's own `dayHeading`.
struct Daylight {
  float timeOfDay = 0.8f;
  float sunYRotation = 0.0f;
};
Daylight daylightFor(TimeOfDay time, float dayHeading);

TimeOfDay timeOfDayNamed(const checked::Field& field);
engine::Weather weatherNamed(const checked::Field& field);
// The entry's "timeOfDay" and "weather" members, both required.
SkyChoice readSky(const checked::Field& entry);

std::string_view nameOf(TimeOfDay time);
std::string_view nameOf(engine::Weather weather);

// The curves every outdoor scene's SimpleDayNight lights by. The sky's exposure goes to 1 by
// day: the renderer's sky colours already follow the sun's height.
void lightOutdoors(SimpleDayNight& daylight);
// Sets the scene's daylight and weather before its first frame.
void applySky(engine::Engine& engine, SimpleDayNight& daylight, SkyChoice sky, float dayHeading);

}  // namespace content
