/*
 * Builds small WAV files byte by byte and checks what the decoders make of them: sample values,
 * mixing to mono, resampling, and the exact message for each kind of bad input. The helpers put32,
 * put16 and putTag assemble the bytes, wav wraps them in chunks, and refusal turns a decoder's
 * exception into text that can be compared. The folder tests write such bytes to a temporary
 * directory and load it through SoundBank, which adds naming by stem, the choice between formats
 * and failure of the whole load.
 */
#include "engine/audio/sound_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/sound_bank.h"

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Low byte first, as RIFF stores numbers: 0x01020304 becomes 04 03 02 01.
void put32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void put16(Bytes& b, std::uint16_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
// Exactly four characters, without the string's terminating zero.
void putTag(Bytes& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

// A RIFF/WAVE file as a recorder writes it, with an extra chunk before the samples.
Bytes wav(int channels, int rate, int bits, const Bytes& data, std::uint16_t formatTag = 1) {
  Bytes b;
  putTag(b, "RIFF");
  // Counts what follows this field: "WAVE" (4), the fmt chunk (8 + 16), the LIST chunk (8 + 1 + 1
  // of padding) and the data chunk's header (8) with its samples.
  put32(b, static_cast<std::uint32_t>(4 + 24 + 10 + 8 + data.size()));
  putTag(b, "WAVE");
  putTag(b, "fmt ");
  put32(b, 16);
  put16(b, formatTag);
  put16(b, static_cast<std::uint16_t>(channels));
  put32(b, static_cast<std::uint32_t>(rate));
  put32(b, static_cast<std::uint32_t>(rate * channels * bits / 8));
  put16(b, static_cast<std::uint16_t>(channels * bits / 8));
  put16(b, static_cast<std::uint16_t>(bits));
  putTag(b, "LIST");  // odd length: padded to an even one
  // The size excludes the padding byte, so a reader that skips just one byte would look for the
  // data chunk one byte early.
  put32(b, 1);
  b.push_back('x');
  b.push_back(0);
  putTag(b, "data");
  put32(b, static_cast<std::uint32_t>(data.size()));
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

Bytes pcm16(std::initializer_list<std::int16_t> samples) {
  Bytes b;
  for (std::int16_t s : samples) put16(b, static_cast<std::uint16_t>(s));
  return b;
}

// Returns the decoder's message, or "accepted" if it did not throw. Another exception type is not
// caught and fails the test.
std::string refusal(const Bytes& bytes, bool ogg = false) {
  try {
    if (ogg) {
      decodeOgg(bytes, "x.ogg", "x", 100);
    } else {
      decodeWav(bytes, "x.wav", "x", 100);
    }
  } catch (const SoundFileError& e) {
    return e.what();
  }
  return "accepted";
}

TEST(SoundFileTest, SixteenBitMonoReadsAsItIsAtItsOwnRate) {
  const auto clip = decodeWav(wav(1, 100, 16, pcm16({0, 16384, -32768, 32767})), "t.wav", "t", 100);
  EXPECT_EQ(clip->name(), "t");
  EXPECT_EQ(clip->sampleRate(), 100);
  // Samples are divided by 32768, so -32768 is exactly -1 while 32767 stays just below 1.
  const std::vector<float> expected{0.0f, 0.5f, -1.0f, 32767.0f / 32768.0f};
  EXPECT_EQ(clip->samples(), expected);
}

TEST(SoundFileTest, EightBitStereoIsAveragedToMonoAndResampledToTheRateAsked) {
  // Unsigned bytes, 128 is silence; frames (255, 1) and (192, 192): mono ~0 and 0.5.
  const Bytes data{255, 1, 192, 192};
  // 255 and 1 lie 127 above and below silence and cancel out; 192 is 64/128 = 0.5. At twice the
  // rate, output frame 1 falls at source position 0.5, between 0 and 0.5.
  const auto clip = decodeWav(wav(2, 50, 8, data), "s.wav", "s", 100);
  EXPECT_EQ(clip->sampleRate(), 100);
  ASSERT_EQ(clip->samples().size(), 4u) << "twice the rate, twice the frames";
  EXPECT_NEAR(clip->samples()[0], 0.0f, 1e-6f);
  EXPECT_NEAR(clip->samples()[1], 0.25f, 1e-6f) << "halfway, interpolated";
  EXPECT_NEAR(clip->samples()[2], 0.5f, 1e-6f);
}

TEST(SoundFileTest, BadFilesAreRefusedNamingTheFileAndTheProblem) {
  Bytes truncated = wav(1, 100, 16, pcm16({1, 2, 3}));
  // The data header still declares 6 bytes, but 4 remain.
  truncated.resize(truncated.size() - 2);
  Bytes noData = wav(1, 100, 16, {});
  noData.resize(noData.size() - 8);  // drop the data chunk's header
  const struct {
    Bytes bytes;
    bool ogg;
    std::string message;
  } cases[] = {
      {{}, false, "x.wav: not a WAV file"},
      {Bytes(64, 'A'), false, "x.wav: not a WAV file"},
      {wav(1, 100, 24, Bytes(6, 0)), false, "x.wav: 24-bit samples are not supported"},
      {wav(3, 100, 16, Bytes(6, 0)), false, "x.wav: 3 channels (mono or stereo only)"},
      {wav(1, 100, 16, Bytes(4, 0), 3), false, "x.wav: only PCM samples are supported"},
      {wav(1, 0, 16, Bytes(4, 0)), false, "x.wav: sample rate 0 out of range"},
      {truncated, false, "x.wav: truncated chunk"},
      {noData, false, "x.wav: no data chunk"},
      {{}, true, "x.ogg: not an Ogg Vorbis sound"},
      {wav(1, 100, 16, pcm16({1, 2})), true, "x.ogg: not an Ogg Vorbis sound"},
  };
  for (const auto& c : cases) EXPECT_EQ(refusal(c.bytes, c.ogg), c.message);
}

class SoundFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Named after the running test, so that tests running side by side do not share a folder.
    folder =
        std::filesystem::temp_directory_path() /
        ("sounds_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an aborted earlier run may have left.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  void write(const std::string& name, const Bytes& bytes) {
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // bank reads it.
    std::ofstream(folder / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  std::string loadRefusal() {
    try {
      SoundBank bank(folder, 100);
    } catch (const SoundFileError& e) {
      return e.what();
    }
    return "accepted";
  }
  std::filesystem::path folder;
};

TEST_F(SoundFolderTest, NamesSoundsByStemAndIgnoresOtherFiles) {
  write("beep.wav", wav(1, 100, 16, pcm16({100, 200})));
  write("notes.txt", {'h', 'i'});
  const SoundBank bank(folder, 100);
  EXPECT_EQ(bank.names(), std::vector<std::string_view>{"beep"});
  EXPECT_EQ(bank.get("beep")->samples().size(), 2u);
}

TEST_F(SoundFolderTest, AnOggBesideAWavOfTheSameNameIsTheOneRead) {
  write("shot.wav", wav(1, 100, 16, pcm16({1})));
  // Deliberately not Ogg data: the refusal naming shot.ogg proves that this file was opened and
  // that the valid WAV did not stand in for it.
  write("shot.ogg", {'n', 'o', 't', ' ', 'o', 'g', 'g'});
  EXPECT_EQ(loadRefusal(), "shot.ogg: not an Ogg Vorbis sound");
}

TEST_F(SoundFolderTest, ABadFileOrAMissingFolderStopsTheLoad) {
  write("broken.wav", {'R', 'I', 'F', 'F'});
  EXPECT_EQ(loadRefusal(), "broken.wav: not a WAV file");
  std::filesystem::remove_all(folder);
  // With no file to name, the message names the folder. TearDown's remove_all accepts a path that
  // is already gone.
  EXPECT_EQ(loadRefusal(), folder.filename().string() + ": missing folder");
}

}  // namespace
}  // namespace engine
