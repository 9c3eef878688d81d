#pragma once
// Every key the game keeps in the settings store, with the default a reader passes.
namespace keys {
inline constexpr const char* SoundVolume = "SoundVolume";            // float, effects 0..1
inline constexpr float SoundVolumeDefault = 0.5f;
inline constexpr const char* MusicVolume = "MusicVolume";            // float, music 0..1
inline constexpr float MusicVolumeDefault = 0.5f;
inline constexpr const char* TracingingGameImageId = "TracingingGameImageId";  // int, -1 none
inline constexpr int TracingingGameImageIdDefault = -1;
inline constexpr const char* PaintingGameImageId = "PaintingGameImageId";      // int, -1 none
inline constexpr int PaintingGameImageIdDefault = -1;
inline constexpr const char* PaintMusic = "PaintMusic";              // int, sound index
inline constexpr int PaintMusicDefault = 0;
// The family's language, a code such as "de": eng::kLanguageKey ("Language", see
// engine/Language.h); absent, the system's language is taken and kept.
inline constexpr const char* LetterSounds = "TracingLetterSounds";  // int: 1 letter sounds, else letter names
inline constexpr int LetterSoundsDefault = 0;

// The volumes are 0 to 1; anything else in the file reads as the default.
template <class Store>
void DeclareRanges(Store& store) {
  store.SetRange(SoundVolume, 0.f, 1.f);
  store.SetRange(MusicVolume, 0.f, 1.f);
}
}  // namespace keys
