// The sound bank: the game's sounds by name, read once at start-up from the sound files of a
// folder (sound_file.h) and shared from then on. The content provides it as an engine service.
//
//   engine.provide(std::make_unique<engine::SoundBank>("content/sounds", 48000));
//   source.playOneShot(engine::sharedSoundClip(engine, "shot"));
//   music.setClip(engine::sharedSoundClip(engine, "menu_music"));  // loops without a seam
//
// A sound is named by its file's stem ("content/sounds/shot.wav" is "shot"). When a folder
// holds both "shot.ogg" and "shot.wav" the .ogg wins: it is the recording put beside the
// generated file.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

class Engine;

class SoundBank {
 public:
  SoundBank() = default;
  // Reads the folder's .wav and .ogg files at `sampleRate`, stopping at the first bad one with
  // SoundFileError "file: problem"; a missing folder is one too. Other files are ignored.
  explicit SoundBank(const std::filesystem::path& folder, int sampleRate = kDefaultSampleRate);

  void add(std::shared_ptr<const AudioClip> clip);  // by the clip's name, replacing
  bool has(std::string_view name) const;
  // Throws EngineError("missing sound: <name>") for a name the bank does not have.
  std::shared_ptr<const AudioClip> get(std::string_view name) const;
  std::vector<std::string_view> names() const;  // in name order
  std::size_t size() const { return clips_.size(); }

 private:
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
};

// The engine's SoundBank service's clip; EngineError when either is missing.
std::shared_ptr<const AudioClip> sharedSoundClip(const Engine& engine, std::string_view name);
const AudioClip& soundClip(const Engine& engine, std::string_view name);

}  // namespace engine
