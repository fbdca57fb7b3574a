// The saved format: every key the game keeps in the preference store, defined once here.
// Every value is a 32-bit int; a key never written reads 0. Keys are case-sensitive ("score"
// and "Score", "music" and "Music" belong to different flows).
//
//   prefs.setInt(game::keys::kScore, prefs.getInt(game::keys::kScore) + 3);
//   bool owned = game::keys::isMarkerSet(prefs, game::keys::sniperKey, 2);   // "Sniper2" reads 2
//
// Ownership markers ("Sniper"/"Ar"/"unlockcar" + index) count as set when they hold their own
// index, so index 0 always counts as owned.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/state/enums.h"

namespace engine {
class Prefs;
}

namespace game::keys {

// --- Current hunting game ---
inline constexpr std::string_view kScore = "score";  // cash
// Story unlock count; readers take the name from SniperMode::Constants::Key_LevelLock.
inline constexpr std::string_view kUnlockLevel = "UnlockLevel";
inline constexpr std::string_view kGun = "Gun";          // equipped weapon index
inline constexpr std::string_view kMusic = "music";      // 1 on, 0 off; tested for presence first
inline constexpr std::string_view kSound = "Sound";      // 1 on, 0 off; tested for presence first
inline constexpr std::string_view kPrivacy = "privacy";  // 1 once the notice was accepted

// --- Classic hunting flow ---
inline constexpr std::string_view kEarnings = "Earnings";  // classic cash
inline constexpr std::string_view kClassicScore = "Score";
inline constexpr std::string_view kLastLevel = "LastLevel";
inline constexpr std::string_view kFx = "FX";               // sound effects, 1 on
inline constexpr std::string_view kClassicMusic = "Music";  // 1 play, 2 stop
inline constexpr std::string_view kSoundFx = "soundfx";     // widget click sound when 1
inline constexpr std::string_view kAnimalSelection = "AnimalSelection";  // browse index
inline constexpr std::string_view kSelectedAnimal = "SelectedAnimal";    // a LevelFlagAnimal
inline constexpr std::string_view kUnlockLevels = "unlocklevels";        // classic level unlock
inline constexpr std::string_view kUnlockLevels1 = "unlocklevels1";      // template level unlock

// --- Look controls (settings overlay) ---
inline constexpr std::string_view kMouseSensitivity = "MouseSensitivity";  // percent; absent: 100
inline constexpr std::string_view kInvertY = "InvertY";  // 1 inverted, 0 (or absent) not
// Percent of the standard right-stick look speed; absent: 100.
inline constexpr std::string_view kGamepadLookSpeed = "GamepadLookSpeed";
// Aim outline colours: 0 (or absent) target green / other red, 1 colour-blind safe.
inline constexpr std::string_view kOutlinePalette = "OutlinePalette";
// UI text size in percent: 100, 125 or 150; absent or anything else reads 100.
inline constexpr std::string_view kTextScale = "TextScale";
// Graphics: quality 0 Low, 1 Medium, 2 High (absent: Medium); the windowed size in pixels
// (absent or not offered: 1280 x 720); full screen 1 on; vsync 0 off (absent: on).
inline constexpr std::string_view kGraphicsQuality = "GraphicsQuality";
inline constexpr std::string_view kScreenWidth = "ScreenWidth";
inline constexpr std::string_view kScreenHeight = "ScreenHeight";
inline constexpr std::string_view kFullscreen = "Fullscreen";
inline constexpr std::string_view kVsync = "Vsync";

// --- Hunter's log: lifetime tallies of the hunt, each written as it happens ---
inline constexpr std::string_view kLogShots = "LogShots";      // rounds fired at animals
inline constexpr std::string_view kLogHits = "LogHits";        // of those, rounds that struck one
inline constexpr std::string_view kLogCleared = "LogCleared";  // story clears, replays included
inline constexpr std::string_view kLogSeconds = "LogSeconds";  // whole seconds of mission play

// --- Stunt-ride template ---
inline constexpr std::string_view kMode = "Mode";  // ride mode, 1 or 2
inline constexpr std::string_view kPrivacyPolicy = "privacypolicy";

// --- Key families: prefix + decimal index ---
std::string sniperKey(int index);       // "Sniper" + index: sniper rifle owned
std::string arKey(int index);           // "Ar" + index: assault rifle owned
std::string unlockCarKey(int index);    // "unlockcar" + index: bike owned
std::string classicGunKey(int number);  // "Gun" + number, 2..7: classic rifle owned (1)

using MarkerKey = std::string (*)(int index);

// True when the marker of `index` holds its own index.
bool isMarkerSet(const engine::Prefs& prefs, MarkerKey keyOf, int index);

// --- Hunter's log, per species: "LogKills.STAG", "LogHeads.STAG", "LogLongest.STAG" ---
std::string logKillsKey(Animals species);
std::string logHeadsKey(Animals species);    // kills through the head zone
std::string logLongestKey(Animals species);  // the kill report's figure, in its metres

// --- Per-animal level flags of the classic flow: 6 animals x levels 1..8 ---
// In the order of "SelectedAnimal".
enum class LevelFlagAnimal { Stag = 0, Rabbit = 1, Wolf = 2, Boar = 3, Eagle = 4, Duck = 5 };
inline constexpr int kLevelFlagAnimals = 6;
inline constexpr int kLevelFlagLevels = 8;

// "Staglevel3", "RabbitLevel3" (the rabbit's keys have a capital L), ...
std::string levelFlagKey(LevelFlagAnimal animal, int level);
// All 48, stag to duck and level 1..8 within each.
std::vector<std::string> allLevelFlagKeys();

}  // namespace game::keys
