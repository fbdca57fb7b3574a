// The game's sounds: the files of <content dir>/sounds, read once when a build is installed and
// asked for by name. Replacing a file with a recording changes the sound without code.
//
//   content::art::installSounds(engine, contentDir / "sounds");  // throws "file: problem"
//   source.setClip(engine::sharedSoundClip(engine, "menu_theme"));
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
}

namespace content::art {

// The sounds the builds ask for; each must be in the folder, as <name>.wav or <name>.ogg.
const std::vector<std::string_view>& shippedSounds();

// Provides the SoundBank service from every .wav and .ogg of `folder`, at the mixer's rate. A
// bad file, or a shipped sound without a file, stops with engine::SoundFileError "file: problem".
void installSounds(engine::Engine& engine, const std::filesystem::path& folder);

}  // namespace content::art
