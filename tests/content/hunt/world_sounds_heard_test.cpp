// The hunt's world sounds as they come out of the game's own audio backend: SDL's disk driver
// writes what the device plays into a file, in real time, and the test reads the recording
// back. The frames are stepped at real time (60 a second), so every sound plays out as long as
// it would in the game; the whole run takes a few seconds.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "content/builds.h"
#include "content/hunt/mission_scenes.h"
#include "engine/audio/sdl_audio.h"
#include "engine/core/class_wide_state.h"
#include "engine/core/engine.h"
#include "engine/platform/platform.h"
#include "engine/prefs/prefs.h"
#include "game/mission/animal_controller.h"
#include "kits/ads/ads.h"
#include "kits/weapons/weapon_handler.h"

namespace {

const std::filesystem::path kContentDir = WILDSCOPE_SOURCE_CONTENT_DIR;
constexpr std::uint16_t kF32Lsb = 0x8120;  // SDL's AUDIO_F32LSB
constexpr std::uint16_t kS16Lsb = 0x8010;  // SDL's AUDIO_S16LSB

// A stretch of the recording, in frames (one sample per channel).
struct Span {
  std::size_t from = 0;
  std::size_t to = 0;
};

// RBJ band-pass (0 dB at the centre), run twice: steep enough that the menu's music and the
// mission's low drones stay far below the birds' band.
class BandPass {
 public:
  BandPass(double centre, double q, double rate) {
    const double w = 2.0 * M_PI * centre / rate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    b0_ = alpha / a0;
    b2_ = -alpha / a0;
    a1_ = -2.0 * std::cos(w) / a0;
    a2_ = (1.0 - alpha) / a0;
  }
  std::vector<double> run(const std::vector<double>& in) const {
    std::vector<double> out = stage(in);
    return stage(out);
  }

 private:
  std::vector<double> stage(const std::vector<double>& in) const {
    std::vector<double> out(in.size());
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (std::size_t i = 0; i < in.size(); ++i) {
      const double y = b0_ * in[i] + b2_ * x2 - a1_ * y1 - a2_ * y2;
      x2 = x1;
      x1 = in[i];
      y2 = y1;
      y1 = y;
      out[i] = y;
    }
    return out;
  }
  double b0_, b2_, a1_, a2_;
};

double rms(const std::vector<double>& v, std::size_t skip = 0) {
  double sum = 0.0;
  for (std::size_t i = skip; i < v.size(); ++i) sum += v[i] * v[i];
  return v.size() > skip ? std::sqrt(sum / static_cast<double>(v.size() - skip)) : 0.0;
}

class WorldSoundsHeardTest : public ::testing::Test {
 protected:
  WorldSoundsHeardTest()
      : file_(std::filesystem::temp_directory_path() /
              ("world_sounds_" + std::to_string(::getpid()) + ".raw")) {
    std::filesystem::remove(file_);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
    engine::resetClassWideState();
    engine.log().setEcho(false);
  }
  ~WorldSoundsHeardTest() override {
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    std::filesystem::remove(file_);
    engine::resetClassWideState();
  }

  // The services the executable provides, with the speakers on the disk device; false when this
  // SDL has no disk driver.
  bool start() {
    std::unique_ptr<engine::SdlAudioBackend> device = engine::SdlAudioBackend::open(engine.log());
    if (!device) return false;
    format_ = device->obtained();
    engine::providePlatform(engine, engine::Prefs::inMemory(), {.headless = true});
    engine.provide(std::make_unique<engine::AudioMixer>(std::move(device)));
    kit::installAds(engine, kContentDir / "data" / "ads.json");
    content::installBuild(engine, "hunt", kContentDir);
    return true;
  }
  // Closes the device (the file is complete) and reads the recording.
  void stop() {
    engine.provide(std::make_unique<engine::AudioMixer>());
    std::ifstream in(file_, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    ASSERT_EQ(format_.channels, 2);
    if (format_.format == kF32Lsb) {
      std::vector<float> samples(bytes.size() / 4);
      std::memcpy(samples.data(), bytes.data(), samples.size() * 4);
      for (std::size_t i = 0; i + 1 < samples.size(); i += 2) {
        left_.push_back(samples[i]);
        right_.push_back(samples[i + 1]);
      }
    } else {
      ASSERT_EQ(format_.format, kS16Lsb);
      for (std::size_t i = 0; i + 3 < bytes.size(); i += 4) {
        std::int16_t l, r;
        std::memcpy(&l, &bytes[i], 2);
        std::memcpy(&r, &bytes[i + 2], 2);
        left_.push_back(l / 32768.0);
        right_.push_back(r / 32768.0);
      }
    }
  }

  std::size_t framesWritten() const {
    std::error_code error;
    const auto size = std::filesystem::file_size(file_, error);
    const std::size_t frameBytes = (format_.format == kF32Lsb ? 4u : 2u) * 2u;
    return error ? 0 : static_cast<std::size_t>(size) / frameBytes;
  }
  // Frames of the game at 60 a second, each waiting for its real time; returns what the device
  // wrote meanwhile.
  Span play(double seconds) {
    using Clock = std::chrono::steady_clock;
    const Span span{framesWritten(), 0};
    const auto begin = Clock::now();
    const int frames = static_cast<int>(std::lround(seconds * 60.0));
    for (int i = 1; i <= frames; ++i) {
      engine.step(1.0 / 60.0);
      std::this_thread::sleep_until(begin + std::chrono::microseconds(i * 1000000 / 60));
    }
    return {span.from, framesWritten()};
  }

  std::vector<double> mono(Span span) const {
    std::vector<double> out;
    for (std::size_t i = span.from; i < std::min(span.to, left_.size()); ++i)
      out.push_back(0.5 * (left_[i] + right_[i]));
    return out;
  }
  // The level in the songbirds' band (2.6 to 4.8 kHz), past the filter's settling.
  double birdsBand(Span span) const {
    const BandPass band(3600.0, 2.0, engine.service<engine::AudioMixer>().sampleRate());
    return rms(band.run(mono(span)), 256);
  }
  double loudest(Span span) const {
    double top = 0.0;
    for (double s : mono(span)) top = std::max(top, std::abs(s));
    return top;
  }
  double channelRms(const std::vector<double>& channel, Span span) const {
    const auto end = std::min(span.to, channel.size());
    return rms(
        std::vector<double>(channel.begin() + static_cast<std::ptrdiff_t>(std::min(span.from, end)),
                            channel.begin() + static_cast<std::ptrdiff_t>(end)));
  }

  engine::Engine engine;
  std::vector<double> left_, right_;

 private:
  std::filesystem::path file_;
  engine::SdlAudioBackend::Obtained format_;
};

TEST_F(WorldSoundsHeardTest, TheMenuIsQuietOfTheWildTheMissionHasBirdsACallFromTheLeftAndTheShot) {
  if (!start()) GTEST_SKIP() << "this SDL has no disk audio driver";
  const int rate = engine.service<engine::AudioMixer>().sampleRate();

  engine.loadSceneNow(engine.sceneIndex("MainMenu"));
  play(0.3);  // the music settles in
  const Span menu = play(1.5);

  engine.loadSceneNow(engine.sceneIndex(content::hunt::kPineForest));  // by day, clear
  play(0.3);
  const Span mission = play(1.5);

  // A stag 8 m to the listener's left, alarmed: its bark.
  const engine::ListenerPose ear = engine.service<engine::AudioMixer>().listener();
  engine::InstantiateOptions beside;
  beside.position = ear.position - 8.0f * ear.right;
  engine::GameObject& stag = engine.instantiate("Animals/Stag", beside);
  play(0.1);
  const std::size_t barked = framesWritten();
  stag.requireComponent<AnimalController>().RunWithDelay();
  const Span bark = play(0.4);

  const std::size_t fired = framesWritten();
  engine.findObjectOfType<kit::WeaponHandler>()->shoot();
  const Span shot = play(0.4);
  stop();

  ASSERT_GT(left_.size(), static_cast<std::size_t>(rate)) << "the driver wrote next to nothing";
  // The ambience by its own band, not by silence: the menu has its music, the mission its birds.
  const double menuBirds = birdsBand(menu);
  const double missionBirds = birdsBand(mission);
  EXPECT_GT(missionBirds, 0.005);
  EXPECT_GT(missionBirds, 5.0 * menuBirds) << "menu " << menuBirds << ", mission " << missionBirds;

  // The bark is heard from the left: over the centred ambience it adds far more on the left.
  const Span barkHeard{barked, bark.to};
  const auto added = [&](const std::vector<double>& channel) {
    return std::pow(channelRms(channel, barkHeard), 2) - std::pow(channelRms(channel, mission), 2);
  };
  EXPECT_GT(added(left_), 1e-3) << "the bark is heard";
  EXPECT_GT(added(left_), 4.0 * added(right_));

  // The shot: a loud onset right after the trigger, far above the ambience before it.
  const Span shotHeard{fired, shot.to};
  EXPECT_GT(loudest(shotHeard), 0.3);
  EXPECT_GT(loudest(shotHeard), 3.0 * loudest(mission));
}

}  // namespace
