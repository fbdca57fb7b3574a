/*
 * Turns the bytes of a sound file into a mono clip at the requested rate. loadSoundFile reads the
 * whole file and picks a decoder by extension. For WAV, decodeWav walks the chunks, readFormat
 * checks the format, pcmToMono turns the samples into floats, and resample brings them to the
 * wanted rate. Sizes and formats are checked before the samples are read, and a file that fails a
 * check ends in a SoundFileError.
 */
#include "engine/audio/sound_file.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

namespace engine {
namespace {

constexpr int kMaxRate = 384000;

// Reads four bytes, lowest first: 80 BB 00 00 (hex) gives 48000. Each byte is widened to unsigned
// before its shift, since 0x80 or more shifted by 24 would not fit a signed int. The caller must
// make sure the bytes are there.
std::uint32_t le32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint16_t le16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

bool tagIs(std::span<const std::uint8_t> b, std::size_t at, const char* tag) {
  return std::memcmp(b.data() + at, tag, 4) == 0;
}

struct WavFormat {
  int channels = 0;
  int rate = 0;
  int bits = 0;
};

WavFormat readFormat(std::span<const std::uint8_t> chunk, std::string_view file) {
  // The last field read below, the bit depth, sits in bytes 14 and 15.
  if (chunk.size() < 16) throw SoundFileError(file, "fmt chunk too short");
  std::uint16_t tag = le16(chunk, 0);
  // WAVE_FORMAT_EXTENSIBLE names the real format in its sub-format GUID's first two bytes.
  if (tag == 0xFFFE && chunk.size() >= 26) tag = le16(chunk, 24);
  if (tag != 1) throw SoundFileError(file, "only PCM samples are supported");
  WavFormat format{le16(chunk, 2), static_cast<int>(le32(chunk, 4)), le16(chunk, 14)};
  if (format.channels != 1 && format.channels != 2)
    throw SoundFileError(file, std::to_string(format.channels) + " channels (mono or stereo only)");
  if (format.bits != 8 && format.bits != 16)
    throw SoundFileError(file, std::to_string(format.bits) + "-bit samples are not supported");
  // A stored rate of 2^31 or more turns negative in the int and is caught here too. A rate above
  // zero is also what resample needs for its division.
  if (format.rate <= 0 || format.rate > kMaxRate)
    throw SoundFileError(file, "sample rate " + std::to_string(format.rate) + " out of range");
  return format;
}

// Frames averaged to mono, in -1..1.
std::vector<float> pcmToMono(std::span<const std::uint8_t> data, const WavFormat& format) {
  const std::size_t bytesPerSample = static_cast<std::size_t>(format.bits / 8);
  const std::size_t frameBytes = bytesPerSample * static_cast<std::size_t>(format.channels);
  // The division drops an incomplete last frame: 10 bytes of 16-bit stereo, at 4 bytes a frame,
  // give 2 frames.
  std::vector<float> mono(data.size() / frameBytes);
  for (std::size_t frame = 0; frame < mono.size(); ++frame) {
    float sum = 0.0f;
    for (int c = 0; c < format.channels; ++c) {
      const std::size_t at = frame * frameBytes + static_cast<std::size_t>(c) * bytesPerSample;
      // 8-bit samples are unsigned around 128, so 0 becomes -1 and 128 becomes 0; 16-bit samples
      // are signed. A 16-bit stereo frame of 16384 and 0 averages to 0.25.
      sum += format.bits == 8
                 ? (static_cast<float>(data[at]) - 128.0f) / 128.0f
                 : static_cast<float>(static_cast<std::int16_t>(le16(data, at))) / 32768.0f;
    }
    mono[frame] = sum / static_cast<float>(format.channels);
  }
  return mono;
}

std::shared_ptr<const AudioClip> clipAt(std::string name, std::vector<float> samples, int rate,
                                        int sampleRate) {
  return std::make_shared<const AudioClip>(std::move(name), sampleRate,
                                           resample(samples, rate, sampleRate));
}

}  // namespace

std::vector<float> resample(const std::vector<float>& samples, int fromRate, int toRate) {
  if (fromRate == toRate || samples.empty()) return samples;
  // `step` is how far the source moves for each output sample, and both rates must be positive.
  // Three samples going from 24000 to 48000 give a step of 0.5 and six outputs, read at 0, 0.5, 1,
  // 1.5, 2 and 2.5.
  const double step = static_cast<double>(fromRate) / toRate;
  const auto frames = static_cast<std::size_t>(
      std::llround(static_cast<double>(samples.size()) * toRate / fromRate));
  std::vector<float> out(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    const double at = static_cast<double>(i) * step;
    const auto index = std::min(static_cast<std::size_t>(at), samples.size() - 1);
    const float a = samples[index];
    // Past the last sample there is nothing to blend towards, so its value is held.
    const float b = index + 1 < samples.size() ? samples[index + 1] : a;
    out[i] = a + (b - a) * static_cast<float>(at - static_cast<double>(index));
  }
  return out;
}

std::shared_ptr<const AudioClip> decodeWav(std::span<const std::uint8_t> bytes,
                                           std::string_view file, std::string name,
                                           int sampleRate) {
  if (bytes.size() < 12 || !tagIs(bytes, 0, "RIFF") || !tagIs(bytes, 8, "WAVE"))
    throw SoundFileError(file, "not a WAV file");
  std::optional<WavFormat> format;
  std::size_t at = 12;
  // A chunk is a four-byte tag, a four-byte size and the body. Chunks with other tags are stepped
  // over, and the first "data" chunk ends the search, so "fmt " has to come before it.
  while (at + 8 <= bytes.size()) {
    const std::size_t size = le32(bytes, at + 4);
    const std::size_t body = at + 8;
    // Subtracting from the total, not adding to `body`, keeps a huge size from wrapping around;
    // the loop condition ensures `body` is within the file.
    if (size > bytes.size() - body) throw SoundFileError(file, "truncated chunk");
    const auto chunk = bytes.subspan(body, size);
    if (tagIs(bytes, at, "fmt ")) format = readFormat(chunk, file);
    if (tagIs(bytes, at, "data")) {
      if (!format) throw SoundFileError(file, "data before the fmt chunk");
      return clipAt(std::move(name), pcmToMono(chunk, *format), format->rate, sampleRate);
    }
    at = body + size + (size & 1);  // chunks are padded to an even length
  }
  throw SoundFileError(file, "no data chunk");
}

std::shared_ptr<const AudioClip> loadSoundFile(const std::filesystem::path& path, int sampleRate) {
  const std::string file = path.filename().string();
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SoundFileError(file, "cannot be read");
  // Going from char to uint8_t keeps each byte's bits, even where char is signed.
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                        std::istreambuf_iterator<char>()};
  const std::string extension = path.extension().string();
  if (extension == ".wav") return decodeWav(bytes, file, path.stem().string(), sampleRate);
  if (extension == ".ogg") return decodeOgg(bytes, file, path.stem().string(), sampleRate);
  throw SoundFileError(file, "not a .wav or .ogg sound");
}

}  // namespace engine
