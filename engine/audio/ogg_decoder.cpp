// The one place stb_vorbis is compiled in (Debian's libstb-dev ships the whole decoder in the
// header), so its C code stays out of every other file.
#include <cstdlib>
#include <limits>

#include "engine/audio/sound_file.h"

// Last, and its one-letter macros undone: they would break any header read after it.
// clang-format off
#include <stb/stb_vorbis.h>
#undef L
#undef C
#undef R
// clang-format on

namespace engine {

std::shared_ptr<const AudioClip> decodeOgg(std::span<const std::uint8_t> bytes,
                                           std::string_view file, std::string name,
                                           int sampleRate) {
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
    throw SoundFileError(file, "too large");
  int channels = 0;
  int rate = 0;
  short* decoded = nullptr;
  const int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()),
                                              &channels, &rate, &decoded);
  if (frames < 0 || !decoded || channels <= 0 || rate <= 0) {
    std::free(decoded);
    throw SoundFileError(file, "not an Ogg Vorbis sound");
  }
  std::vector<float> mono(static_cast<std::size_t>(frames));
  for (std::size_t f = 0; f < mono.size(); ++f) {
    float sum = 0.0f;
    for (int c = 0; c < channels; ++c)
      sum += static_cast<float>(
                 decoded[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)]) /
             32768.0f;
    mono[f] = sum / static_cast<float>(channels);
  }
  std::free(decoded);
  return std::make_shared<const AudioClip>(std::move(name), sampleRate,
                                           resample(mono, rate, sampleRate));
}

}  // namespace engine
