#include "engine/audio/sdl_audio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

// SDL picks its audio driver from SDL_AUDIODRIVER, so these tests choose what "the machine"
// offers: no usable driver at all, or SDL's dummy device (a real audio thread, no sound card).
namespace engine {
namespace {

class AudioDriver {
 public:
  explicit AudioDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
  ~AudioDriver() { unsetenv("SDL_AUDIODRIVER"); }
};

TEST(SdlAudioTest, WithoutADeviceOpenReturnsNothingAndWarns) {
  AudioDriver driver("no_such_driver");
  Log log;
  log.setEcho(false);
  EXPECT_EQ(SdlAudioBackend::open(log), nullptr);
  EXPECT_TRUE(log.contains("no audio device", LogKind::Warning));
}

TEST(SdlAudioTest, OnTheDummyDeviceTheMixerDrivesVoicesWhileTheAudioThreadRuns) {
  AudioDriver driver("dummy");
  Log log;
  log.setEcho(false);
  std::unique_ptr<SdlAudioBackend> opened = SdlAudioBackend::open(log);
  if (!opened) {
    EXPECT_TRUE(log.contains("no audio device", LogKind::Warning));
    GTEST_SKIP() << "this SDL has no dummy audio driver";
  }
  SdlAudioBackend& backend = *opened;
  EXPECT_GT(backend.sampleRate(), 0);
  {
    AudioMixer mixer(std::move(opened));
    mixer.setMasterVolume(0.5f);
    const VoiceId music = mixer.startVoice(makeTone("music", 220.0f, 2.0), {0.8f, true, {}});
    const VoiceId shot = mixer.startVoice(makeNoiseBurst("shot", 0.5, 8.0f, 7), {1.0f, false, {}});
    mixer.setVoicePaused(music, true);
    mixer.setVoiceVolume(music, 0.2f);
    mixer.setVoicePaused(music, false);
    EXPECT_GE(backend.voiceCount(), 1u) << "the looping music cannot have ended";
    mixer.stopVoice(shot);
    mixer.stopVoice(music);
    EXPECT_EQ(backend.voiceCount(), 0u);
    mixer.startVoice(makeTone("tick", 1000.0f, 0.06), {1.0f, false, {}});
  }  // the mixer stops what still sounds and closes the device
  EXPECT_TRUE(log.contains("audio: dummy"));
}

// SDL's disk driver writes what the device would play into a file, in real time, in the
// format SDL reports as obtained. Each case plays a steady looping tone for a few buffers and
// reads back what came out.
struct Heard {
  double left = 0.0;  // RMS over the second half, when the voice is surely sounding
  double right = 0.0;
  float loudest = 0.0f;       // over everything written
  bool channelsEqual = true;  // every frame alike on both sides
};

constexpr std::uint16_t kF32Lsb = 0x8120;  // SDL's AUDIO_F32LSB
constexpr std::uint16_t kS16Lsb = 0x8010;  // SDL's AUDIO_S16LSB

class DiskAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = std::filesystem::temp_directory_path() /
            ("disk_audio_" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".raw");
    std::filesystem::remove(file_);
    setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("SDL_DISKAUDIOFILE");
    std::filesystem::remove(file_);
  }

  // Plays `placement` (listener at the origin facing +Z) at `master` and returns what was heard.
  Heard play(const Placement& placement, float master = 1.0f) {
    AudioDriver driver("disk");
    Log log;
    log.setEcho(false);
    std::unique_ptr<SdlAudioBackend> opened = SdlAudioBackend::open(log);
    if (!opened) return skipped();
    const SdlAudioBackend::Obtained format = opened->obtained();
    {
      AudioMixer mixer(std::move(opened));
      mixer.setMasterVolume(master);
      mixer.startVoice(makeTone("hum", 440.0f, 1.0, 0.5f, mixer.sampleRate()),
                       {1.0f, true, placement});
      // Eight buffers, about a sixth of a second; never more than two seconds of waiting.
      const auto wanted = static_cast<std::uintmax_t>(format.bufferBytes) * 8;
      for (int i = 0; i < 200 && fileSize() < wanted; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }  // closes the device: the file is complete
    return read(format);
  }

  Heard skipped() {
    skip_ = true;
    return {};
  }
  bool skip_ = false;

 private:
  std::uintmax_t fileSize() const {
    std::error_code error;
    const auto size = std::filesystem::file_size(file_, error);
    return error ? 0 : size;
  }

  Heard read(const SdlAudioBackend::Obtained& format) {
    std::ifstream in(file_, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    std::vector<float> samples;
    if (format.format == kF32Lsb) {
      samples.resize(bytes.size() / 4);
      std::memcpy(samples.data(), bytes.data(), samples.size() * 4);
    } else if (format.format == kS16Lsb) {
      for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        std::int16_t v;
        std::memcpy(&v, &bytes[i], 2);
        samples.push_back(static_cast<float>(v) / 32768.0f);
      }
    } else {
      ADD_FAILURE() << "unexpected sample format " << format.format;
      return {};
    }
    EXPECT_EQ(format.channels, 2);
    const std::size_t frames = samples.size() / 2;
    EXPECT_GT(frames, 1024u) << "the driver wrote next to nothing";
    Heard heard;
    for (std::size_t f = 0; f < frames; ++f) {
      const float l = samples[2 * f];
      const float r = samples[2 * f + 1];
      heard.loudest = std::max({heard.loudest, std::abs(l), std::abs(r)});
      if (l != r) heard.channelsEqual = false;
      if (f >= frames / 2) {
        heard.left += static_cast<double>(l) * l;
        heard.right += static_cast<double>(r) * r;
      }
    }
    const double n = static_cast<double>(frames - frames / 2);
    heard.left = std::sqrt(heard.left / n);
    heard.right = std::sqrt(heard.right / n);
    return heard;
  }

  std::filesystem::path file_;
};

#define SKIP_WITHOUT_DISK_DRIVER() \
  if (skip_) GTEST_SKIP() << "this SDL has no disk audio driver"

TEST_F(DiskAudioTest, ASourceToTheListenersLeftIsLouderOnTheLeft) {
  const Heard heard = play({true, {-5.0f, 0.0f, 1.0f}, 1.0f, 100.0f});
  SKIP_WITHOUT_DISK_DRIVER();
  EXPECT_GT(heard.left, 0.05);
  EXPECT_GT(heard.left, 4.0 * heard.right);
}

TEST_F(DiskAudioTest, AFarSourceIsQuieterThanANearOne) {
  const Heard near = play({true, {0.0f, 0.0f, 3.0f}, 1.0f, 100.0f});
  const Heard far = play({true, {0.0f, 0.0f, 60.0f}, 1.0f, 100.0f});
  SKIP_WITHOUT_DISK_DRIVER();
  EXPECT_GT(far.left, 0.0);
  EXPECT_LT(far.left, 0.5 * near.left);
  EXPECT_LT(far.right, 0.5 * near.right);
}

TEST_F(DiskAudioTest, MasterVolumeZeroWritesSilence) {
  const Heard heard = play({true, {0.0f, 0.0f, 3.0f}, 1.0f, 100.0f}, 0.0f);
  SKIP_WITHOUT_DISK_DRIVER();
  EXPECT_EQ(heard.loudest, 0.0f);
}

TEST_F(DiskAudioTest, ATwoDSourceIsCentredWhereverItIs) {
  const Heard heard = play({false, {-50.0f, 0.0f, 0.0f}, 1.0f, 10.0f});
  SKIP_WITHOUT_DISK_DRIVER();
  EXPECT_GT(heard.left, 0.1);
  EXPECT_TRUE(heard.channelsEqual);
}

}  // namespace
}  // namespace engine
