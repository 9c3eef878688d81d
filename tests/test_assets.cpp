// The game's committed pictures, sounds and fonts: every file the scenes load is
// listed in assets/manifest.txt, is there, and opens with the engine's own loaders,
// so a missing or broken asset is caught here and not by a child in the middle of a game.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/AudioDevice.h"
#include "engine/FontCache.h"
#include "engine/Log.h"
#include "engine/Png.h"

namespace {

// CC_ASSETS_DIR is set by the build. The root has no trailing slash added, so each use puts one
// between it and the relative path.
const std::string kRoot = CC_ASSETS_DIR;

// Painting pictures by identifier 0 to 53, spelled as the game spells them.
const std::array<const char*, 54> kPaintingNames = {
    "None",        "airplane",  "apple",      "bumblebee", "clock",       "crown",
    "diamond",     "donut",     "egg",        "eye",       "flaf",        "folder",
    "gift_box",    "glasses",   "heart",      "house",     "ice_cream",   "igloo",
    "jackolantern_0033", "jellyfish", "key",  "king",      "lighthouse",  "lock",
    "magnet",      "mail",      "nest",       "newspaper", "octopus",     "owl",
    "paint_brush", "pencil",    "pig",        "queen",     "quill",       "robot",
    "rocket",      "scissors",  "shield",     "thermometre", "tooth",     "umbrella",
    "unicucle",    "van",       "violin",     "wallet",    "watermelon",  "xray",
    "xylophone_",  "yarn",      "yoyo",       "zebra",     "zipper",      "MoreToCome"};

// Order matters: the first twelve names have both a picture and a sound, while "Face", kept last,
// has only a picture. ExpectedPaths relies on this by taking indices 0 to 11 for the sounds.
const std::array<const char*, 13> kMatchingNames = {
    "MatchingGameOne",   "MatchingGameTwo",  "MatchingGameThree",  "MatchingGameFour",
    "MatchingGameFive",  "MatchingGameSix",  "MatchingGameSeven",  "MatchingGameEight",
    "MatchingGameNine",  "MatchingGameTen",  "MatchingGameEleven", "MatchingGameTwelve",
    "Face"};

const std::array<const char*, 13> kIcons = {"home", "back", "reset", "prev", "next", "sound", "case",
                                            "settings", "close", "playagain", "easy", "medium", "hard"};

// Gives one path per line in file order, skipping empty lines and keeping duplicates so that a
// test can notice them. A manifest that cannot be opened gives an empty list, not an error, so
// callers must check that they got something.
std::vector<std::string> ReadManifest() {
  std::ifstream in(kRoot + "/manifest.txt");
  std::vector<std::string> paths;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) paths.push_back(line);
  }
  return paths;
}

// Opened as binary so that no byte is translated on the way in. A file that cannot be opened comes
// back as an empty vector.
std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The length test must come first: with a shorter string the unsigned subtraction would wrap round
// and compare would throw for a position past the end.
bool EndsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Searching backwards from position 0 can match only at the very start, so "ui/icons/home.png"
// starts with "ui/icons/" but not with "icons/".
bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// Every resource path the scenes ask for, relative to the assets folder.
std::vector<std::string> ExpectedPaths() {
  std::vector<std::string> p;
  // All 54 names have a picture, including "None" and "MoreToCome" at the two ends of the table.
  for (const char* n : kPaintingNames) p.push_back(std::string("PaintingGameMenuButtonImages/") + n + ".png");
  for (const char* n : kMatchingNames) p.push_back(std::string("MatchingGameImages/") + n + ".png");
  for (int i = 0; i < 12; ++i) p.push_back(std::string("sounds/matching/") + kMatchingNames[i] + ".ogg");
  // Sounds go by identifier, not by name. Identifiers 0 ("None") and 53 ("MoreToCome") have none,
  // hence 1 to 52.
  for (int i = 1; i <= 52; ++i) p.push_back("sounds/painting/PGID_" + std::to_string(i) + ".ogg");
  for (char c = 'A'; c <= 'Z'; ++c) {
    p.push_back(std::string("TracingLetters/upper_") + c + ".png");
    // The arithmetic yields an int, so it is cast back to a character before being joined: for
    // 'C', 67 - 65 + 97 = 99, which is 'c'.
    p.push_back(std::string("TracingLetters/lower_") + char(c - 'A' + 'a') + ".png");
    p.push_back(std::string("sounds/letters/") + c + ".ogg");
  }
  // Numbers run from 1 to 10, so there is no zero and the last name has two digits,
  // "digit_10.png".
  for (int n = 1; n <= 10; ++n) {
    p.push_back("TracingLetters/digit_" + std::to_string(n) + ".png");
    p.push_back("sounds/numbers/" + std::to_string(n) + ".ogg");
  }
  char buf[64];
  for (int i = 1; i <= 26; ++i) {
    // The number is padded to three digits, so 7 gives "TracingMenuImages/carousel_007.png". That
    // is 34 characters, well within the buffer.
    std::snprintf(buf, sizeof buf, "TracingMenuImages/carousel_%03d.png", i);
    p.push_back(buf);
  }
  // The numbering jumps from 026 to 101; nothing between them is expected.
  for (int i = 101; i <= 110; ++i) {
    std::snprintf(buf, sizeof buf, "TracingMenuImages/carousel_%03d.png", i);
    p.push_back(buf);
  }
  for (int i = 1; i <= 5; ++i) p.push_back("ui/colorpage" + std::to_string(i) + ".png");
  for (const char* n : kIcons) p.push_back(std::string("ui/icons/") + n + ".png");
  for (const char* n : {"tracing", "painting", "matching"}) p.push_back(std::string("ui/menu/") + n + ".png");
  for (int i = 1; i <= 14; ++i) p.push_back("ui/pencils/pencil" + std::to_string(i) + ".png");
  for (int i = 1; i <= 8; ++i) p.push_back("ui/pencils/main" + std::to_string(i) + ".png");
  for (int i = 1; i <= 8; ++i) p.push_back("ui/brushes/main" + std::to_string(i) + ".png");
  for (const char* n : {"menu", "tracing", "tracing_menu", "painting_menu", "matching"}) {
    p.push_back(std::string("ui/backgrounds/") + n + ".png");
  }
  for (const char* n : {"ui/splash.png", "ui/star.png", "fonts/main.ttf", "fonts/main-bold.ttf",
                        "sounds/menu/letters.ogg", "sounds/menu/numbers.ogg", "music/background.ogg"}) {
    p.push_back(n);
  }
  for (const char* n : {"click", "deal", "flip", "pair_found", "pair_missed", "complete", "sparkle"}) {
    p.push_back(std::string("sounds/fx/") + n + ".ogg");
  }
  for (int i = 1; i <= 6; ++i) p.push_back("ui/guide/dot" + std::to_string(i) + ".png");
  for (const char* n : {"ui/guide/star.png", "sounds/guide/showme.ogg", "sounds/guide/cheer.ogg"}) p.push_back(n);
  return p;
}

TEST(Assets, ManifestListsEveryResourceTheGameLoadsAndEachFileExists) {
  const auto manifest = ReadManifest();
  ASSERT_FALSE(manifest.empty()) << "no manifest at " << kRoot << "/manifest.txt";
  // The set drops repeats, so a path listed twice makes it smaller than the list.
  const std::set<std::string> listed(manifest.begin(), manifest.end());
  EXPECT_EQ(listed.size(), manifest.size()) << "a path is listed twice";

  // The two loops check different directions. Every path the scenes need must be listed, and every
  // listed path must open, even one that ExpectedPaths does not name. A new resource therefore has
  // to be added both to ExpectedPaths and to the manifest to be covered fully.
  for (const auto& path : ExpectedPaths()) EXPECT_TRUE(listed.count(path)) << "not in the manifest: " << path;
  for (const auto& path : manifest) {
    EXPECT_TRUE(std::ifstream(kRoot + "/" + path).good()) << "listed but missing: " << path;
  }
}

TEST(Assets, NameTablesKeepTheirExactSpellings) {
  // The picture names key stroke files and snapshots on children's devices: a
  // "fixed" spelling would orphan their paintings.
  EXPECT_STREQ(kPaintingNames[10], "flaf");
  EXPECT_STREQ(kPaintingNames[39], "thermometre");
  EXPECT_STREQ(kPaintingNames[42], "unicucle");
  EXPECT_STREQ(kPaintingNames[48], "xylophone_");
  // Strings rather than character pointers go into the set, so equal spellings are caught by their
  // text and not by their address.
  const std::set<std::string> unique(kPaintingNames.begin(), kPaintingNames.end());
  EXPECT_EQ(unique.size(), kPaintingNames.size());
}

// A row applies to each manifest picture whose path starts with the prefix; sizes are in pixels. A
// prefix may end in the middle of a file name, which lets "ui/pencils/pencil" (96x384) and
// "ui/pencils/main" (256x256) differ within one folder.
struct PictureSize {
  const char* prefix;
  int width;
  int height;
};

// Every picture of a family has the size the scenes lay it out for.
const PictureSize kSizes[] = {
    {"PaintingGameMenuButtonImages/", 1024, 1024}, {"MatchingGameImages/", 512, 512},
    {"TracingLetters/", 800, 800},                 {"TracingMenuImages/", 400, 400},
    {"ui/colorpage", 460, 390},                    {"ui/icons/", 256, 256},
    {"ui/menu/", 512, 512},                        {"ui/splash.png", 1024, 512},
    {"ui/star.png", 64, 64},                       {"ui/pencils/pencil", 96, 384},
    {"ui/pencils/main", 256, 256},                 {"ui/backgrounds/", 1280, 720},
    {"ui/brushes/main", 256, 256},
};

// Works from the manifest, so a newly listed picture is tested without any change here. One that
// matches no row of kSizes, such as "ui/guide/dot1.png", must still decode and not be empty, but
// its size is left open.
TEST(Assets, EveryPictureDecodesAtItsFamilysSize) {
  int pictures = 0;
  for (const auto& path : ReadManifest()) {
    if (!EndsWith(path, ".png")) continue;
    ++pictures;
    const auto image = eng::DecodePng(ReadBytes(kRoot + "/" + path));
    // Stops the test at the first picture that does not decode, since the lines below dereference
    // the result.
    ASSERT_TRUE(image.has_value()) << "does not decode: " << path;
    EXPECT_FALSE(image->Empty()) << path;
    for (const auto& s : kSizes) {
      if (StartsWith(path, s.prefix)) {
        EXPECT_EQ(image->width, s.width) << path;
        EXPECT_EQ(image->height, s.height) << path;
      }
    }
    // Line pictures and letters lie on the card or the page behind them: their
    // corners must be see-through.
    if (StartsWith(path, "PaintingGameMenuButtonImages/") || StartsWith(path, "TracingLetters/")) {
      // The lowest byte of a pixel is its alpha: 0xFFFFFF00 passes as see-through white, while
      // 0xFFFFFFFF fails.
      EXPECT_EQ(image->Pixel(0, 0) & 0xFF, 0u) << "opaque background: " << path;
    }
  }
  // With an empty manifest the loop would check nothing and the test would pass, so at least one
  // picture must have been seen.
  EXPECT_GT(pictures, 0);
}

TEST(Assets, EverySoundLoadsAndTheMusicIsALoopOfHalfAMinuteOrMore) {
  eng::Log log;
  log.SetEcho(false);
  auto dev = eng::AudioDevice::Create(/*silent=*/true, log);
  ASSERT_NE(dev, nullptr);
  int sounds = 0;
  for (const auto& path : ReadManifest()) {
    if (!EndsWith(path, ".ogg")) continue;
    ++sounds;
    const eng::ClipId clip = dev->LoadClip(kRoot + "/" + path);
    // Clip 0 means that loading failed, so this stops the test before the length of such a clip is
    // asked for.
    ASSERT_NE(clip, 0u) << "does not load: " << path;
    const float seconds = dev->ClipSeconds(clip);
    // The music is picked out by its exact path. It may last from 30 to 90 seconds, both included;
    // any other sound must be longer than 0.03 s, which catches an empty recording, and shorter
    // than 3 s.
    if (path == "music/background.ogg") {
      EXPECT_GE(seconds, 30.f);
      EXPECT_LE(seconds, 90.f);
    } else {
      // Spoken words and effects are short, so a tap's sound never drags on.
      EXPECT_GT(seconds, 0.03f) << path;
      EXPECT_LT(seconds, 3.f) << path;
    }
  }
  // Guards against a manifest without sounds, which would leave the loop with nothing to check.
  EXPECT_GT(sounds, 0);
}

TEST(Assets, BothFontsOpenAndMeasureText) {
  eng::Log log;
  log.SetEcho(false);
  eng::FontCache fonts(log);
  // These names carry their own leading slash, unlike the manifest's paths, because they are
  // joined straight to kRoot.
  for (const char* f : {"/fonts/main.ttf", "/fonts/main-bold.ttf"}) {
    EXPECT_GT(fonts.MeasureWidth(kRoot + f, 40, false, "Aa"), 0) << f;
  }
  // The licence text is not among ExpectedPaths, so its presence is checked here on its own.
  EXPECT_TRUE(std::ifstream(kRoot + "/fonts/LICENSE-Andika.txt").good());
}

}  // namespace
