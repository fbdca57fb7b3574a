/*
 * Installs the source tree's sounds into a fresh engine and looks up each shipped name in its
 * SoundBank, then installs a temporary copy lacking one file and expects a SoundFileError with the
 * exact message.
 */
#include "content/art/sounds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/audio/sound_bank.h"
#include "engine/audio/sound_file.h"
#include "engine/core/engine.h"

namespace content::art {
namespace {

namespace fs = std::filesystem;
const fs::path kSounds = fs::path(WILDSCOPE_SOURCE_CONTENT_DIR) / "sounds";

TEST(SoundsTest, EveryShippedSoundIsInTheFolder) {
  engine::Engine engine;
  installSounds(engine, kSounds);
  const auto& bank = engine.service<engine::SoundBank>();
  for (std::string_view name : shippedSounds()) EXPECT_TRUE(bank.has(name)) << name;
}

TEST(SoundsTest, AShippedSoundWithoutAFileStopsStartUpNamingIt) {
  const fs::path folder = fs::temp_directory_path() / "sounds_without_timer_beep";
  // Cleared first, because fs::copy with default options fails on files a stopped run left behind.
  fs::remove_all(folder);
  fs::copy(kSounds, folder);
  fs::remove(folder / "timer_beep.wav");
  engine::Engine engine;
  try {
    installSounds(engine, folder);
    ADD_FAILURE() << "no throw";
  } catch (const engine::SoundFileError& e) {
    EXPECT_STREQ(e.what(), "timer_beep.wav: missing");
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace content::art
