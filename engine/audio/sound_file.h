// Reading sounds from files: WAV (8- or 16-bit PCM, mono or stereo, any rate) and Ogg Vorbis.
// Every sound becomes a mono clip at the rate asked for: positional voices are panned by the
// mixer, and a clip already at the device's rate needs no resampling while it plays.
//
//   auto shot = engine::loadSoundFile("content/sounds/shot.wav", 48000);
//
// A file that cannot be used throws SoundFileError "<file>: <problem>", e.g.
// "shot.wav: 24-bit samples are not supported".
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace engine {

class SoundFileError : public std::runtime_error {
 public:
  SoundFileError(std::string_view file, std::string_view problem)
      : std::runtime_error(std::string(file) + ": " + std::string(problem)) {}
};

// `file` names the sound in errors; the clip is named `name`.
std::shared_ptr<const AudioClip> decodeWav(std::span<const std::uint8_t> bytes,
                                           std::string_view file, std::string name, int sampleRate);
std::shared_ptr<const AudioClip> decodeOgg(std::span<const std::uint8_t> bytes,
                                           std::string_view file, std::string name, int sampleRate);
// By the extension (.wav or .ogg); the clip is named by the file's stem.
std::shared_ptr<const AudioClip> loadSoundFile(const std::filesystem::path& path, int sampleRate);

// Linear interpolation from one rate to another; the same samples when the rates agree.
std::vector<float> resample(const std::vector<float>& samples, int fromRate, int toRate);

}  // namespace engine
