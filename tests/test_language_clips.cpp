// The spoken clips of every language: each language has its own clip of every
// English spoken clip (same category, same file name, under lang/<code>/sounds/),
// and the letter sounds wherever the language has one; every one of them decodes
// with the game's own audio decoder, has sound and does not clip.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/AudioDevice.h"
#include "engine/Log.h"

namespace {

namespace fs = std::filesystem;

const std::string kRoot = CC_ASSETS_DIR;

const std::vector<std::string> kLanguages = {"en", "de", "fr", "es", "it", "nl",
                                             "pt", "pl", "sv", "da", "nb", "tr"};

// Letters without a sound of their own in a language (silent, or not one of its
// letters); every other letter of A..Z has one.
const std::map<std::string, std::string> kNoLetterSound = {
    {"fr", "H"}, {"es", "H"}, {"it", "H"}, {"pt", "H"}, {"pl", "QVX"}, {"tr", "QWX"}};

// The categories under sounds/ that are not words: effects and the guide's chimes.
const std::set<std::string> kNotSpeech = {"fx", "guide"};

// Clips are mastered to about -17 dB RMS with peaks under -2 dB; a clip that lost
// its voice or went past full scale is far outside these.
constexpr double kRmsFloorDb = -30.0;
constexpr double kFullScale = 32767.0;

std::vector<std::string> ReadManifest() {
  std::ifstream in(kRoot + "/manifest.txt");
  std::vector<std::string> paths;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) paths.push_back(line);
  return paths;
}

// "sounds/letters/A.ogg" -> "letters/A.ogg" for the English spoken clips.
std::vector<std::string> EnglishSpeech() {
  std::vector<std::string> out;
  for (const auto& p : ReadManifest()) {
    if (p.rfind("sounds/", 0) != 0 || p.size() < 4 || p.compare(p.size() - 4, 4, ".ogg") != 0) continue;
    const std::string rel = p.substr(7);
    const std::string category = rel.substr(0, rel.find('/'));
    if (kNotSpeech.count(category) || category == "lettersounds") continue;
    out.push_back(rel);
  }
  return out;
}

std::string SoundsDir(const std::string& code) {
  return code == "en" ? "sounds/" : "lang/" + code + "/sounds/";
}

struct Levels {
  bool decoded = false;
  double seconds = 0;
  double rmsDb = -200;
  double peak = 0;  // of full scale 32767
};

// Decodes with SDL_mixer, as the game does, into the opened device's format.
Levels Measure(const std::string& path) {
  Levels l;
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (!chunk) return l;
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  const std::size_t bytes = chunk->alen;
  double sum = 0;
  std::size_t n = 0;
  if (format == AUDIO_S16SYS) {
    const auto* s = reinterpret_cast<const Sint16*>(chunk->abuf);
    n = bytes / 2;
    for (std::size_t i = 0; i < n; ++i) {
      sum += double(s[i]) * s[i];
      l.peak = std::max(l.peak, std::abs(double(s[i])));
    }
  } else if (format == AUDIO_F32SYS) {
    const auto* s = reinterpret_cast<const float*>(chunk->abuf);
    n = bytes / 4;
    for (std::size_t i = 0; i < n; ++i) {
      const double v = s[i] * kFullScale;
      sum += v * v;
      l.peak = std::max(l.peak, std::abs(v));
    }
  }
  Mix_FreeChunk(chunk);
  if (n == 0 || channels <= 0 || frequency <= 0) return l;
  l.decoded = true;
  l.seconds = double(n) / channels / frequency;
  l.rmsDb = 20 * std::log10(std::max(std::sqrt(sum / n), 1e-9) / kFullScale);
  return l;
}

class LanguageClips : public ::testing::Test {
 protected:
  void SetUp() override {
    log_.SetEcho(false);
    // Opens the mixer (the dummy driver) the way the game does.
    device_ = eng::AudioDevice::Create(/*silent=*/true, log_);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&frequency, &format, &channels)) GTEST_SKIP() << "no audio device opened";
  }
  // Every clip exists, decodes, lasts, has sound and stays under full scale.
  void ExpectSound(const std::string& rel) {
    const std::string path = kRoot + "/" + rel;
    ASSERT_TRUE(fs::is_regular_file(path)) << "missing: " << rel;
    const Levels l = Measure(path);
    ASSERT_TRUE(l.decoded) << "does not decode: " << rel;
    EXPECT_GT(l.seconds, 0.1) << rel;
    EXPECT_LT(l.seconds, 3.0) << rel;
    EXPECT_GT(l.rmsDb, kRmsFloorDb) << "too quiet: " << rel;
    EXPECT_LT(l.peak, kFullScale) << "clipped: " << rel;
  }
  eng::Log log_;
  std::unique_ptr<eng::AudioDevice> device_;
};

TEST_F(LanguageClips, EveryLanguageSpeaksEveryEnglishSpokenClipAudibly) {
  const auto speech = EnglishSpeech();
  // Letters, numbers, the menu's two words, the pictures and the animals.
  ASSERT_GE(speech.size(), 26u + 10 + 2 + 52 + 12);
  for (const auto& code : kLanguages) {
    SCOPED_TRACE(code);
    for (const auto& rel : speech) ExpectSound(SoundsDir(code) + rel);
  }
}

TEST_F(LanguageClips, EachLanguageHasTheLetterSoundsItCanSayAndNoOthers) {
  for (const auto& code : kLanguages) {
    SCOPED_TRACE(code);
    const auto none = kNoLetterSound.count(code) ? kNoLetterSound.at(code) : std::string();
    for (char c = 'A'; c <= 'Z'; ++c) {
      const std::string rel = SoundsDir(code) + "lettersounds/" + c + ".ogg";
      if (none.find(c) != std::string::npos) {
        EXPECT_FALSE(fs::exists(kRoot + "/" + rel)) << "a sound the language does not have: " << rel;
      } else {
        ExpectSound(rel);
      }
    }
  }
}

TEST_F(LanguageClips, TheManifestListsEveryLanguagesClips) {
  const auto manifest = ReadManifest();
  const std::set<std::string> listed(manifest.begin(), manifest.end());
  for (const auto& code : kLanguages) {
    const fs::path dir = fs::path(kRoot) / SoundsDir(code);
    if (code != "en") {
      ASSERT_TRUE(fs::is_directory(dir)) << code;
    }
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
      if (!e.is_regular_file()) continue;
      const std::string rel = fs::relative(e.path(), kRoot).generic_string();
      EXPECT_TRUE(listed.count(rel)) << "not in the manifest: " << rel;
    }
  }
}

}  // namespace
