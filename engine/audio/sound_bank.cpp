/*
 * Loads a folder of sounds into a map from name to shared clip and hands them out by name. The
 * constructor decodes the files up front, so a bad one shows at start-up and not when its sound is
 * first played. The free functions reach the bank through the engine's services.
 */
#include "engine/audio/sound_bank.h"

#include <algorithm>

#include "engine/audio/sound_file.h"
#include "engine/core/engine.h"
#include "engine/core/error.h"

namespace engine {
namespace {

bool isSoundFile(const std::filesystem::path& path) {
  // The comparison is case-sensitive, so "shot.WAV" is passed over.
  return path.extension() == ".wav" || path.extension() == ".ogg";
}

}  // namespace

SoundBank::SoundBank(const std::filesystem::path& folder, int sampleRate) {
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error))
    throw SoundFileError(folder.filename().string(), "missing folder");
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.is_regular_file() && isSoundFile(entry.path())) files.push_back(entry.path());
  // Name order puts "x.ogg" before "x.wav"; the .ogg is kept, so the .wav is not even read.
  std::sort(files.begin(), files.end());
  for (const auto& path : files) {
    if (!has(path.stem().string())) add(loadSoundFile(path, sampleRate));
  }
}

void SoundBank::add(std::shared_ptr<const AudioClip> clip) {
  std::string name = clip->name();
  clips_[std::move(name)] = std::move(clip);
}

bool SoundBank::has(std::string_view name) const { return clips_.find(name) != clips_.end(); }

std::shared_ptr<const AudioClip> SoundBank::get(std::string_view name) const {
  auto it = clips_.find(name);
  if (it == clips_.end()) missing("sound", name);
  return it->second;
}

std::vector<std::string_view> SoundBank::names() const {
  std::vector<std::string_view> names;
  // The views point at the map's own keys, so they must not outlive the bank.
  for (const auto& [name, clip] : clips_) names.push_back(name);
  return names;
}

std::shared_ptr<const AudioClip> sharedSoundClip(const Engine& engine, std::string_view name) {
  return engine.service<SoundBank>().get(name);
}

const AudioClip& soundClip(const Engine& engine, std::string_view name) {
  // The temporary shared pointer ends here, so the reference lasts only while the bank or someone
  // else holds the clip; replacing the name with add can free it.
  return *sharedSoundClip(engine, name);
}

}  // namespace engine
