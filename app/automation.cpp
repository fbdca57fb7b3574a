/*
 * Runs the game from a stream of JSON commands, one line in and one line out. run reads a line,
 * and handle parses it, finds the handler in the command table and passes it the whole request
 * plus an answer to fill. Handlers reject bad input by throwing BadRequest, which handle turns
 * into an error answer. Game frames advance through step alone, so a tap is only queued when it
 * arrives and plays out over later steps. The done_ flag, set by quit or after the game asks to
 * quit, ends the loop once the current answer is written.
 */
#include "app/automation.h"

#include <cmath>
#include <functional>
#include <istream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "app/aiming.h"
#include "app/quit_signals.h"
#include "app/state_report.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/ui_events.h"
#include "engine/ui/widgets.h"
#include "game/mission/animal_controller.h"
#include "game/state/scene_names.h"
#include "kits/ads/ads.h"

namespace app {
namespace {

using nlohmann::json;

// A command's arguments were not what it takes.
class BadRequest : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::int64_t intArg(const json& args, const char* name, std::int64_t fallback, std::int64_t min,
                    std::int64_t max) {
  if (!args.contains(name)) return fallback;
  const json& v = args[name];
  if (!v.is_number_integer()) throw BadRequest(std::string(name) + " must be an integer");
  const auto n = v.get<std::int64_t>();
  if (n < min || n > max) {
    throw BadRequest(std::string(name) + " must be between " + std::to_string(min) + " and " +
                     std::to_string(max));
  }
  return n;
}

// Stream formatting keeps limits short in error messages: 10 prints as 10, where std::to_string
// would give 10.000000.
std::string showNumber(double n) {
  std::ostringstream out;
  out << n;
  return out.str();
}

// Integers are accepted as well as fractions. As with intArg, the fallback is returned unchecked.
double numberArg(const json& args, const char* name, double fallback, double min, double max) {
  if (!args.contains(name)) return fallback;
  const json& v = args[name];
  if (!v.is_number()) throw BadRequest(std::string(name) + " must be a number");
  const double n = v.get<double>();
  // NaN compares false against both bounds, so it needs the separate finiteness test.
  if (!std::isfinite(n) || n < min || n > max) {
    throw BadRequest(std::string(name) + " must be between " + showNumber(min) + " and " +
                     showNumber(max));
  }
  return n;
}

// The game reads floats: a number past float's range would turn into infinity there and poison
// whatever it feeds (a look axis stuck at infinity wrecks the aim for the rest of the scene).
float requiredFloat(const json& args, const char* name) {
  if (!args.contains(name)) throw BadRequest(std::string("missing ") + name);
  if (!args[name].is_number()) throw BadRequest(std::string(name) + " must be a number");
  const double n = args[name].get<double>();
  // Written as a negated comparison so that NaN, which fails every ordering test, is rejected
  // along with numbers that are too large.
  if (!(std::abs(n) <= std::numeric_limits<float>::max())) {
    throw BadRequest(std::string(name) + " is beyond what a float holds (about 3.4e38 either way)");
  }
  return static_cast<float>(n);
}

// An optional argument that is absent comes back as an empty string, so callers cannot tell it
// from one given as "". Those that need real text check for empty themselves.
std::string stringArg(const json& args, const char* name, bool required) {
  if (!args.contains(name)) {
    if (required) throw BadRequest(std::string("missing ") + name);
    return {};
  }
  if (!args[name].is_string()) throw BadRequest(std::string(name) + " must be a string");
  return args[name].get<std::string>();
}

// When required is set, a missing argument throws and the fallback is never used.
bool boolArg(const json& args, const char* name, bool fallback, bool required = false) {
  if (!args.contains(name)) {
    if (required) throw BadRequest(std::string("missing ") + name);
    return fallback;
  }
  if (!args[name].is_boolean()) throw BadRequest(std::string(name) + " must be true or false");
  return args[name].get<bool>();
}

// The inverse of toOpArg, with an empty argument shown as null. Each overload returns json because
// std::visit needs one common result type.
json toJson(const engine::OpArg& arg) {
  struct Visitor {
    json operator()(std::monostate) const { return nullptr; }
    json operator()(int v) const { return v; }
    json operator()(float v) const { return v; }
    json operator()(bool v) const { return v; }
    json operator()(const std::string& v) const { return v; }
  };
  return std::visit(Visitor{}, arg);
}

// The JSON spelling picks the stored type: 5 becomes an int, while 5.0 becomes a float. Integers
// must be tested before general numbers, since is_number is true for both and would turn every int
// into a float. Arrays and objects are refused.
engine::OpArg toOpArg(const json& v) {
  if (v.is_null()) return std::monostate{};
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number_integer()) {
    const auto n = v.get<std::int64_t>();
    // The range is checked at 64 bits, before the cast to int could change the value.
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
      throw BadRequest("arg is out of range");
    }
    return static_cast<int>(n);
  }
  if (v.is_number()) {
    const double n = v.get<double>();
    if (!(std::abs(n) <= std::numeric_limits<float>::max()))
      throw BadRequest("arg is out of range");
    return static_cast<float>(n);
  }
  if (v.is_string()) return v.get<std::string>();
  throw BadRequest("arg must be a number, string, bool or null");
}

json vec3(engine::Vec3 v) { return json::array({v.x, v.y, v.z}); }

// Where the painter draws a button: its target image while that shows, else its own rect. Both
// are widget rects the pointer's hit test uses too.
json drawnRect(const engine::Button& button) {
  const engine::Image* image = button.targetImage.get();
  const engine::Rect r =
      image && image->isActiveAndEnabled() ? image->screenRect() : button.screenRect();
  return json::array({r.x, r.y, r.width, r.height});
}

}  // namespace

// The command handlers, each given its arguments and the answer to fill.
struct Commands {
  using Handler = std::function<void(AutomationDriver&, const json&, json&)>;
  static const std::map<std::string, Handler, std::less<>>& table();

  // Asking for 0 frames reports the clock and scene without advancing anything.
  static void step(AutomationDriver& d, const json& args, json& answer) {
    const std::int64_t frames = intArg(args, "frames", 1, 0, 1'000'000);
    const double dt = numberArg(args, "dt", 1.0 / 60.0, 1e-6, 10.0);
    // The quit request is tested before each frame, so a long step stops early. The frame count in
    // the answer then shows how far it really got.
    for (std::int64_t i = 0; i < frames && !d.game_.quitRequested(); ++i) d.stepOneFrame(dt);
    engine::Engine& e = d.game_.engine();
    answer["frame"] = e.time().frameCount;
    answer["time"] = e.time().time;
    answer["scene"] = e.activeSceneName();
  }

  static void scene(AutomationDriver& d, const json&, json& answer) {
    engine::Engine& e = d.game_.engine();
    answer["name"] = e.activeSceneName();
    answer["index"] = e.activeSceneIndex();
    answer["build"] = e.buildName();
  }

  // Lists objects that pass every filter given. Tag, name and component must match exactly, and an
  // empty filter matches everything.
  static void objects(AutomationDriver& d, const json& args, json& answer) {
    const std::string tag = stringArg(args, "tag", false);
    const std::string name = stringArg(args, "name", false);
    const std::string component = stringArg(args, "component", false);
    const bool inactive = boolArg(args, "inactive", false);
    json list = json::array();
    d.game_.engine().forEachObject(
        [&](engine::GameObject& o) {
          if (!tag.empty() && o.tag() != tag) return;
          if (!name.empty() && o.name() != name) return;
          json components = json::array();
          // Starts true when no component was asked for, so the loop below need only look for a
          // match.
          bool hasComponent = component.empty();
          for (const auto& c : o.components()) {
            // Components no longer alive are neither listed nor able to satisfy the filter.
            if (!c->alive()) continue;
            components.push_back(c->typeName());
            if (c->typeName() == component) hasComponent = true;
          }
          // Tested after the loop, so an object that matches still lists all its living components
          // and not just the one asked for.
          if (!hasComponent) return;
          list.push_back({{"path", o.path()},
                          {"name", o.name()},
                          {"tag", o.tag()},
                          {"layer", o.layer()},
                          {"active", o.activeInHierarchy()},
                          {"position", vec3(o.transform().position())},
                          {"rotation", vec3(o.transform().eulerAngles())},
                          {"components", components}});
        },
        inactive);
    answer["objects"] = list;
  }

  // The handlers and args reported here are in the form press accepts, so a caller can pick a
  // button from this list and send its values back.
  static void buttons(AutomationDriver& d, const json&, json& answer) {
    json list = json::array();
    for (const engine::ButtonInfo& b : d.game_.engine().service<engine::UiEvents>().buttons()) {
      json argsList = json::array();
      for (const engine::OpArg& arg : b.args) argsList.push_back(toJson(arg));
      list.push_back({{"path", b.path},
                      {"handlers", b.handlers},
                      {"args", argsList},
                      {"interactable", b.interactable},
                      {"rect", drawnRect(*b.button)}});
    }
    answer["buttons"] = list;
  }

  // A non-empty path takes precedence, and handler, arg and index are then ignored. Without one,
  // handler is required, and index chooses among the matches, counting from 0.
  static void press(AutomationDriver& d, const json& args, json& answer) {
    engine::UiEvents& ui = d.game_.engine().service<engine::UiEvents>();
    const std::string path = stringArg(args, "path", false);
    engine::Button* button = nullptr;
    if (!path.empty()) {
      button = ui.buttonAt(path);
    } else {
      const std::string handler = stringArg(args, "handler", true);
      const auto index = static_cast<int>(intArg(args, "index", 0, 0, 1'000'000));
      // The outer optional separates an absent arg from an explicit null: absent leaves it unset,
      // while null stores an empty OpArg to be matched.
      std::optional<engine::OpArg> arg;
      if (args.contains("arg")) arg = toOpArg(args["arg"]);
      button = ui.findButton(handler, arg, index);
    }
    if (!button) throw BadRequest("no active button matches");
    // Read before the press, so the answer needs nothing from the button after its handlers may
    // have run.
    const std::string pressedPath = button->gameObject().path();
    if (!ui.press(*button)) throw BadRequest("button " + pressedPath + " is not interactable");
    answer["path"] = pressedPath;
  }

  // Only queues the tap and answers at once. The pointer goes down on a later stepped frame, after
  // any taps queued earlier have finished.
  static void tap(AutomationDriver& d, const json& args, json&) {
    AutomationDriver::PendingTap t;
    t.x = requiredFloat(args, "x");
    t.y = requiredFloat(args, "y");
    t.holdFrames = intArg(args, "frames", 1, 1, 100'000);
    d.taps_.push_back(t);
  }

  static void texts(AutomationDriver& d, const json& args, json& answer) {
    const std::string prefix = stringArg(args, "path", false);
    json list = json::array();
    for (const engine::TextInfo& t : d.game_.engine().service<engine::UiEvents>().texts(prefix)) {
      list.push_back({{"path", t.path}, {"text", t.text}});
    }
    answer["texts"] = list;
  }

  static void state(AutomationDriver& d, const json&, json& answer) {
    answer["state"] = describeGameState(d.game_.engine());
  }

  static void prefs(AutomationDriver& d, const json&, json& answer) {
    json all = json::object();
    for (const auto& [key, value] : d.game_.engine().service<engine::Prefs>().all())
      all[key] = value;
    answer["prefs"] = all;
  }

  // Stores a whole number that fits in 32 bits. Nothing is written until both key and value have
  // passed their checks.
  static void prefsSet(AutomationDriver& d, const json& args, json&) {
    const std::string key = stringArg(args, "key", true);
    if (key.empty()) throw BadRequest("key must not be empty");
    const std::int64_t value = intArg(args, "value", 0, std::numeric_limits<std::int32_t>::min(),
                                      std::numeric_limits<std::int32_t>::max());
    // A missing value passes intArg as the fallback 0, so presence is tested separately to keep 0
    // from being stored by accident.
    if (!args.contains("value")) throw BadRequest("missing value");
    d.game_.engine().service<engine::Prefs>().setInt(key, static_cast<int>(value));
  }

  // Sets one control per command. If several are named, axis wins over button and button over key.
  // The down flag has no default, so leaving it out is an error and not a silent release.
  static void input(AutomationDriver& d, const json& args, json&) {
    engine::Input& in = d.game_.engine().service<engine::Input>();
    if (args.contains("axis")) {
      in.setAxis(stringArg(args, "axis", true), requiredFloat(args, "value"));
    } else if (args.contains("button")) {
      in.setButton(stringArg(args, "button", true), boolArg(args, "down", false, true));
    } else if (args.contains("key")) {
      in.setKey(stringArg(args, "key", true), boolArg(args, "down", false, true));
    } else {
      throw BadRequest("input needs axis, button or key");
    }
  }

  // The answer carries next along with the lines, giving a polling caller a number to continue
  // from in its following request.
  static void log(AutomationDriver& d, const json& args, json& answer) {
    const std::int64_t since =
        intArg(args, "since", 0, 0, std::numeric_limits<std::int64_t>::max());
    engine::Log& l = d.game_.engine().log();
    json lines = json::array();
    for (const engine::LogLine& line : l.since(since)) {
      lines.push_back({{"n", line.n}, {"kind", engine::toString(line.kind)}, {"text", line.text}});
    }
    answer["lines"] = lines;
    answer["next"] = l.next();
  }

  // Distance is measured from the player object, but sight from the weapon eye. Each is null when
  // its own starting point is absent, so a tagged player without a first-person controller gives a
  // distance and a null inSight.
  static void animals(AutomationDriver& d, const json&, json& answer) {
    engine::Engine& e = d.game_.engine();
    const engine::GameObject* player = e.findWithTag(game::names::tags::kPlayer);
    const std::optional<engine::Vec3> eye = weaponEye(e);
    json list = json::array();
    for (AnimalController* animal : e.findObjectsOfType<AnimalController>(true)) {
      const engine::Vec3 position = animal->transform().position();
      json distance = nullptr;
      if (player) distance = glm::distance(position, player->transform().position());
      json clear = nullptr;  // beyond the protocol's fields: whether a shot from the eye reaches it
      if (eye) clear = inSight(e, *eye, animal->gameObject());
      list.push_back({{"path", animal->gameObject().path()},
                      {"AnimalType", toString(animal->AnimalType)},
                      {"IsDead", animal->IsDead},
                      {"IsFlying", animal->IsFlying},
                      {"IsAttackable", animal->IsAttackable},
                      {"position", vec3(position)},
                      {"distance", distance},
                      {"inSight", clear}});
    }
    answer["animals"] = list;
  }

  // Sets what it is given first, then ends the ad on screen, then answers the state after both.
  static void ads(AutomationDriver& d, const json& args, json& answer) {
    // Either SDK may be absent from a build. That is an error only when the request tries to
    // change it; a plain query still gets an answer.
    engine::Engine& e = d.game_.engine();
    auto* zone = e.findService<kit::ZoneVideoSdk>();
    auto* main = e.findService<kit::MainAdSdk>();
    // The steps run in order and are not undone. If the action fails, the answer is an error but
    // the zones and loaded changes before it stay in force.
    if (args.contains("zones")) setZonesReady(zone, args["zones"]);
    if (args.contains("loaded")) setAdsLoaded(main, args["loaded"]);
    if (args.contains("action")) endShowingAd(e, stringArg(args, "action", true));
    answerAdState(e, zone, main, answer);
  }

  // Entries are applied one at a time, so a bad entry stops the command with the earlier ones
  // already set.
  static void setZonesReady(kit::ZoneVideoSdk* zone, const json& zones) {
    if (!zones.is_object()) throw BadRequest("zones must be an object of zone name to bool");
    if (!zone) throw BadRequest("no zone video SDK in this build");
    for (const auto& [name, ready] : zones.items()) {
      if (!ready.is_boolean()) throw BadRequest("zones." + name + " must be true or false");
      if (!zone->setReady(name, ready.get<bool>())) throw BadRequest("unknown zone: " + name);
    }
  }

  // Like setZonesReady, keeps the entries applied before a bad one. A known kind can still fail
  // when setLoaded reports that there is no ad to change.
  static void setAdsLoaded(kit::MainAdSdk* main, const json& kinds) {
    if (!kinds.is_object()) throw BadRequest("loaded must be an object of ad kind to bool");
    if (!main) throw BadRequest("no main ad SDK in this build");
    for (const auto& [name, loaded] : kinds.items()) {
      const auto format = kit::adFormatFrom(name);
      if (!format) throw BadRequest("unknown ad kind: " + name);
      if (!loaded.is_boolean()) throw BadRequest("loaded." + name + " must be true or false");
      if (!main->setLoaded(*format, loaded.get<bool>()))
        throw BadRequest("no current " + name + " ad");
    }
  }

  // The action word is checked before any ad is touched, so a misspelt one changes nothing.
  static void endShowingAd(engine::Engine& e, const std::string& action) {
    const auto ending = kit::adEndingFrom(action);
    if (!ending) throw BadRequest("action must be finish, skip or fail");
    if (!kit::endTopShowingAd(e, *ending)) throw BadRequest("no ad is on screen");
  }

  // The answer has the same fields in every build: a missing SDK gives an empty object, and
  // showing is null when no ad is up.
  static void answerAdState(engine::Engine& e, const kit::ZoneVideoSdk* zone,
                            const kit::MainAdSdk* main, json& answer) {
    json showing = nullptr;
    if (const auto top = kit::topShowingAd(e)) showing = {{"sdk", top->sdk}, {"kind", top->kind}};
    json zones = json::object();
    if (zone) {
      for (const auto& [name, ready] : zone->zones()) zones[name] = ready;
    }
    json loaded = json::object();
    if (main) {
      // A format added to the enum must be added to this list too, or its state will not be
      // reported.
      for (const auto format :
           {kit::AdFormat::Banner, kit::AdFormat::Interstitial, kit::AdFormat::Rewarded}) {
        loaded[std::string(kit::toString(format))] = main->isLoaded(format);
      }
    }
    answer["showing"] = showing;
    answer["zones"] = zones;
    answer["loaded"] = loaded;
    answer["bannerShown"] = main && main->bannerShown();
  }

  // Aims at the centre of the target's colliders where it has them, not at its origin, which may
  // lie elsewhere on the object. The answer's distance is measured to that same centre.
  static void aim(AutomationDriver& d, const json& args, json& answer) {
    engine::Engine& e = d.game_.engine();
    const std::string path = stringArg(args, "path", true);
    engine::GameObject* target = e.objectAtPath(path);
    if (!target) throw BadRequest("no object at " + path);
    const auto distance = aimAt(e, centreOf(*target));
    if (!distance) throw BadRequest("no player with a weapon camera in this scene");
    answer["distance"] = *distance;
  }

  // Only raises the flag. handle still returns an ok answer, and run writes it before its loop
  // condition sees the change.
  static void quit(AutomationDriver& d, const json&, json&) { d.done_ = true; }

  static void screenshot(AutomationDriver& d, const json& args, json& answer) {
    const std::string path = stringArg(args, "path", true);
    if (path.empty()) throw BadRequest("path must not be empty");
    std::string error;
    // The game fills in the error text on failure, and it is passed on as the command's error.
    if (!d.game_.screenshot(path, error)) throw BadRequest(error);
    answer["path"] = path;
  }
};

// Built on the first call and shared from then on. A new handler can be reached only once it has
// an entry here, and the key is the exact text of cmd.
const std::map<std::string, Commands::Handler, std::less<>>& Commands::table() {
  static const std::map<std::string, Handler, std::less<>> commands = {
      {"step", step},
      {"scene", scene},
      {"objects", objects},
      {"buttons", buttons},
      {"press", press},
      {"tap", tap},
      {"texts", texts},
      {"state", state},
      {"prefs", prefs},
      {"prefs.set", prefsSet},
      {"input", input},
      {"log", log},
      {"quit", quit},
      {"animals", animals},
      {"aim", aim},
      {"ads", ads},
      {"screenshot", screenshot},
  };
  return commands;
}

// Moves the front tap on by one step, then runs the frame. Taps play strictly one after another,
// so a second tap is not pressed until the frame after the first is released.
void AutomationDriver::stepOneFrame(double dt) {
  engine::Input& in = game_.engine().service<engine::Input>();
  if (!taps_.empty()) {
    PendingTap& t = taps_.front();
    // With holdFrames 2, the first frame presses and sets heldFor to 0, the second raises it to 1,
    // and the third reaches 2 and releases. The pointer is thus down for exactly two game frames.
    if (t.heldFor < 0) {
      in.setPointer({t.x, t.y}, true);
      t.heldFor = 0;
    } else if (++t.heldFor >= t.holdFrames) {
      in.setPointer({t.x, t.y}, false);
      // The reference t is invalid after this erase, so it must stay the last use of the tap.
      taps_.erase(taps_.begin());
    }
  }
  // Runs after the pointer is set, so this frame already sees the press or release.
  game_.stepFrame(dt);
}

std::string AutomationDriver::handle(std::string_view line) {
  json answer = json::object();
  // Exceptions are switched off for parsing, which happens outside the try block. Bad text gives a
  // discarded value that is rejected below.
  const json request = json::parse(line, nullptr, false);
  try {
    if (request.is_discarded()) throw BadRequest("malformed JSON");
    if (!request.is_object()) throw BadRequest("a command is a JSON object");
    if (!request.contains("cmd") || !request["cmd"].is_string()) throw BadRequest("missing cmd");
    const std::string cmd = request["cmd"].get<std::string>();
    const auto& commands = Commands::table();
    auto it = commands.find(cmd);
    if (it == commands.end()) throw BadRequest("unknown command: " + cmd);
    it->second(*this, request, answer);
    // Set only after the handler returns, so ok is true just when the whole command succeeded.
    answer["ok"] = true;
    if (game_.quitRequested()) done_ = true;
  } catch (const std::exception& error) {
    // Replaces the answer entirely, dropping any fields the handler had filled in before it threw.
    answer = json{{"ok", false}, {"error", error.what()}};
  }
  // An indent of -1 keeps the answer on one line, as the protocol needs. Invalid UTF-8, which
  // object names or texts might contain, is replaced, where the default setting would throw.
  return answer.dump(-1, ' ', false, json::error_handler_t::replace);
}

void AutomationDriver::run(std::istream& in, std::ostream& out) {
  std::string line;
  // A quit signal ends the run at once when it interrupts the read, else at the next command.
  while (!done_ && !quitSignalled() && std::getline(in, line)) {
    // The signal may arrive while a line is being read. That line is then dropped without an
    // answer.
    if (quitSignalled()) break;
    // getline strips only the newline, so input with CRLF endings leaves a carriage return to
    // remove.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Flushed each time so that a caller waiting on a pipe gets its answer before sending the next
    // command. An empty line is answered too, as malformed JSON.
    out << handle(line) << '\n' << std::flush;
  }
}

}  // namespace app
