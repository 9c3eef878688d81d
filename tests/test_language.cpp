// The family's language: the catalogues of words, the choice of a language from
// the locale, the settings and the command line, and the clips it takes.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "common/SettingsKeys.h"
#include "common/TracingGameImageID.h"
#include "engine/AudioSource.h"
#include "engine/Catalogue.h"
#include "engine/Language.h"
#include "engine/Player.h"
#include "engine/UiText.h"
#include "matching/ResultsText.h"
#include "tests/GameHarness.h"
#include "tests/TestDirs.h"

namespace fs = std::filesystem;

namespace {

const fs::path kAssets = CC_ASSETS_DIR;

eng::Catalogue::Entries CatalogueOf(const std::string& code) {
  return eng::Catalogue::ReadFile(kAssets / "lang" / code / "strings.txt", nullptr);
}

// Returns a set, so order and repeats don't count: "{where} {paintings} {where}" gives paintings
// and where. A translation may therefore move its blanks to suit its grammar. Only names of
// lower-case letters match, so a blank with a digit or capital in its name goes unseen.
std::set<std::string> Placeholders(const std::string& text) {
  std::set<std::string> names;
  // Static, so the pattern is compiled once and not again for each text compared.
  static const std::regex kName(R"(\{([a-z]+)\})");
  for (std::sregex_iterator it(text.begin(), text.end(), kName), end; it != end; ++it) names.insert((*it)[1]);
  return names;
}

}  // namespace

// Checks both directions: every English key must be in the language's own catalogue with a
// non-empty text, and every key found there must be known in English.
TEST(Language, EveryCatalogueHasEveryEnglishKeyWithTheSameBlanksAndNothingElse) {
  const auto english = CatalogueOf("en");
  // Stops the test here if the English entries did not load, since with no keys to go through the
  // loops below would check nothing.
  ASSERT_GE(english.size(), 25u) << "no English catalogue at " << kAssets / "lang/en/strings.txt";
  for (const eng::LanguageInfo& l : eng::Languages()) {
    SCOPED_TRACE(l.code);
    // Reads the bytes itself instead of using CatalogueOf, because the raw text is searched below
    // and Parse has to report its count of bad lines.
    std::ifstream in(kAssets / "lang" / l.code / "strings.txt", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Starts at -1 so that a Parse which never writes the count fails the check for 0.
    int bad = -1;
    const auto own = eng::Catalogue::Parse(text, &bad);
    EXPECT_EQ(bad, 0) << "a line of the catalogue does not read";
    for (const auto& [key, words] : english) {
      auto it = own.find(key);
      // An ASSERT, because the lines after it dereference the iterator.
      ASSERT_NE(it, own.end()) << "no \"" << key << "\"";
      EXPECT_FALSE(it->second.empty()) << key;
      EXPECT_EQ(Placeholders(it->second), Placeholders(words)) << key << " = " << it->second;
    }
    for (const auto& [key, words] : own) EXPECT_TRUE(english.count(key)) << "a key English lacks: " << key;
    // Searches the file's text with the line end included, so nothing may follow the name:
    // trailing spaces or a CRLF ending would fail here.
    EXPECT_TRUE(text.find("menu.title = Crayon Corner\n") != std::string::npos) << "the game keeps its name";
  }
}

TEST(Language, EnglishReadsAsTheGamesOwnTexts) {
  // The English entries go in as the fallback and the language's own entries stay empty, so each
  // text below comes through the fallback.
  const eng::Catalogue en("en", CatalogueOf("en"), {}, nullptr);
  const std::pair<const char*, const char*> cases[] = {
      {"settings.title", "Settings"},
      {"settings.music", "Music"},
      {"settings.sounds", "Sounds"},
      {"menu.trace", "Trace"},
      {"loading", "Loading..."},
      {"export.hold", "Keep holding to save the pictures..."},
      {"export.saving", "Saving the pictures..."},
      {"export.nothing", "Nothing painted or traced yet"},
      {"results.accuracy", "Accuracy"},
      {"ad.text", "Advertisement"},
  };
  for (const auto& [key, words] : cases) EXPECT_EQ(en.Text(key), words) << key;
  EXPECT_EQ(en.Format("export.saved", {{"paintings", "2 paintings"}, {"tracings", "1 tracing"}, {"where", "~/Pictures"}}),
            "Saved 2 paintings and 1 tracing in\n~/Pictures");
}

// The small catalogue has English for a and b but German only for b, which gives one key for each
// outcome: b translated, a from the English, and "nowhere" from neither.
TEST(Language, AMissingKeyShowsTheEnglishWithOneLogLineAndAnUnknownOneShowsItsKey) {
  eng::Log log;
  log.SetEcho(false);
  log.SetCapture(true);
  const eng::Catalogue de("de", {{"a", "English a"}, {"b", "English b"}}, {{"b", "Deutsch b"}}, &log);
  EXPECT_EQ(de.Text("b"), "Deutsch b");
  EXPECT_EQ(de.Text("a"), "English a");
  EXPECT_EQ(de.Text("a"), "English a");
  EXPECT_EQ(log.Count("Catalogue: \"de\" has no \"a\"; showing the English"), 1u);
  EXPECT_EQ(de.Text("nowhere"), "nowhere") << "never a blank";
  // Four lookups of a and b and "nowhere" leave two lines in all: one for a, though it was asked
  // for twice, and one more for the unknown key.
  EXPECT_EQ(log.Lines().size(), 2u);
}

TEST(Language, ADamagedCatalogueKeepsItsGoodLinesAndNeverMore) {
  // The prefix "long = " adds seven characters to kMaxLine, so the line is over the limit.
  const std::string longLine = "long = " + std::string(eng::Catalogue::kMaxLine, 'x');
  // The first line carries a byte order mark and a CRLF ending, and neither may end up in the key
  // or the value. 0x28 cannot continue the sequence 0xC3 opens, and E2 82 lacks its third byte.
  // The literal is split after \x01 because the b that follows is a hex digit and would be read as
  // part of the escape.
  const std::string text = "\xEF\xBB\xBFgood = Gut\r\n"
                           "# comment\n"
                           "nokey\n"
                           " = no key\n"
                           "empty =\n"
                           "bad utf8 = \xC3\x28\n"
                           "cut = \xE2\x82\n"
                           "sp ace = x\n" +
                           longLine + "\n"
                           "ctrl = a\x01" "b\n"
                           "line = one\\ntwo\n";
  int bad = 0;
  const auto entries = eng::Catalogue::Parse(text, &bad);
  // Kept are good, ctrl (its control character turned into a space) and line (its \n escape turned
  // into a line break).
  EXPECT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries.at("good"), "Gut");
  EXPECT_EQ(entries.at("ctrl"), "a b");
  EXPECT_EQ(entries.at("line"), "one\ntwo");
  // The seven are: no equals sign, no key, no value, two of broken UTF-8, a space inside the key,
  // and the overlong line. The # comment is not counted.
  EXPECT_EQ(bad, 7);

  std::string huge;
  // Each key is new (k0, k1, k2 and so on), so no duplicates merge and lower the number of
  // entries.
  for (int i = 0; huge.size() < eng::Catalogue::kMaxBytes * 2; ++i) huge += "k" + std::to_string(i) + " = v\n";
  const auto many = eng::Catalogue::Parse(huge);
  EXPECT_LE(many.size(), eng::Catalogue::kMaxEntries);
}

TEST(Language, TheLocalePicksTheLanguageLcAllFirst) {
  struct Case {
    const char *all, *messages, *lang, *want;
  };
  // An empty variable counts as unset, so {"", "", "pl_PL"} reaches the third value and gives pl.
  // "C" counts as set: in the first place it ends the search with en although the third says
  // German. The code no is taken as nb, and a language the game lacks gives en.
  const Case cases[] = {
      {nullptr, nullptr, "de_DE.UTF-8", "de"},
      {nullptr, nullptr, "pt_BR", "pt"},
      {nullptr, nullptr, "nb_NO.UTF-8", "nb"},
      {nullptr, nullptr, "no_NO", "nb"},
      {nullptr, nullptr, "tr_TR.UTF-8@euro", "tr"},
      {nullptr, nullptr, "ja_JP.UTF-8", "en"},
      {nullptr, nullptr, "C", "en"},
      {nullptr, nullptr, nullptr, "en"},
      {nullptr, "fr_FR.UTF-8", "de_DE.UTF-8", "fr"},
      {"sv_SE.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8", "sv"},
      {"", "", "pl_PL", "pl"},
      {"C", nullptr, "de_DE.UTF-8", "en"},
      {nullptr, nullptr, "../../etc", "en"},
  };
  // The failure message prints "-" for a null pointer, which must not be streamed as a string.
  for (const Case& c : cases)
    EXPECT_EQ(eng::SystemLanguage(c.all, c.messages, c.lang), c.want)
        << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-") << " " << (c.lang ? c.lang : "-");
}

TEST(Language, TheFirstStartKeepsTheSystemsLanguageAndTheChoiceOutlivesARestart) {
  GameHarness h;
  eng::SettingsStore& s = h.e().settings();
  // The arguments are the store, the command line's choice and the system's language. With nothing
  // stored and no choice given, the system's language is used and stored.
  EXPECT_EQ(eng::ChooseLanguage(s, "", "fr"), "fr");
  EXPECT_EQ(s.GetString(eng::kLanguageKey), "fr");
  EXPECT_EQ(eng::ChooseLanguage(s, "", "de"), "fr") << "the system's language only on the first start";
  EXPECT_EQ(eng::ChooseLanguage(s, "it", "de"), "it");
  EXPECT_EQ(s.GetString(eng::kLanguageKey), "fr") << "--language is for one run";

  // The family's choice in the pane, then the next start.
  h.e().SetLanguage(eng::ChooseLanguage(s, "", "en"));
  h.EnterMenuFromSplash();
  h.TapObject("SettingsButton");
  h.Wait(0.4);
  EXPECT_EQ(h.Get<eng::UiText>("LanguageButtonText")->text, "Français");
  EXPECT_EQ(h.Get<eng::UiText>("SettingsTitle")->text, "Réglages");
  h.TapObject("LanguageButton");  // fr -> es
  EXPECT_EQ(h.Get<eng::UiText>("LanguageButtonText")->text, "Español");
  EXPECT_EQ(h.Get<eng::UiText>("SettingsTitle")->text, "Ajustes") << "the pane's words follow at once";
  EXPECT_EQ(h.Get<eng::UiText>("MusicSliderLabel")->text, "Música");
  h.TapObject("LetterSoundsButton");
  EXPECT_EQ(h.Get<eng::UiText>("LetterSoundsButtonText")->text, "Sonidos");
  // The checks after the restart go through h.e() again and not through s, which was taken before
  // it.
  h.Restart();
  EXPECT_EQ(h.e().settings().GetString(eng::kLanguageKey), "es");
  EXPECT_EQ(h.e().settings().GetInt(keys::LetterSounds), 1);
  // The stored es wins over the system's de, as fr did above.
  EXPECT_EQ(eng::ChooseLanguage(h.e().settings(), "", "de"), "es");
}

TEST(Language, TheLanguageOptionRunsInItsLanguageAndAnUnknownCodeIsOneLineAndExitTwo) {
  TestDir scratch;
  // A data directory of the test's own, so the settings file read at the end comes from these
  // runs.
  const std::string data = " --data-dir " + (scratch.path() / "data").string();
  // Appends to out without clearing it, so each call whose output is counted needs a fresh string.
  // The 2>&1 puts error messages into the same text. Returns the exit code, or -1 if the process
  // did not exit normally.
  auto run = [&](const std::string& args, std::string* out) {
    std::FILE* p = popen((std::string(CC_GAME_EXE) + " --headless --frames 2" + data + " " + args + " 2>&1").c_str(), "r");
    std::array<char, 512> buf{};
    while (std::fgets(buf.data(), int(buf.size()), p)) *out += buf.data();
    const int status = pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  // The option takes exact codes only: de_DE is refused here, though as a locale it would give de.
  for (const char* bad : {"xx", "EN", "de_DE", "../en"}) {
    std::string out;
    EXPECT_EQ(run(std::string("--language ") + bad, &out), 2) << bad;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    // rfind with position 0 can match only at the start, so this tests the beginning of the
    // output.
    EXPECT_EQ(out.rfind("crayon-corner: --language takes one of en de fr", 0), 0u) << out;
  }
  std::string out;
  EXPECT_EQ(run("--language tr --verbose", &out), 0) << out;
  EXPECT_NE(out.find("Language: tr (--language, for this run)"), std::string::npos) << out;
  std::ifstream settings(scratch.path() / "data" / "settings.txt");
  const std::string stored((std::istreambuf_iterator<char>(settings)), std::istreambuf_iterator<char>());
  EXPECT_EQ(stored.find("tr"), std::string::npos) << "not kept: " << stored;
}

TEST(Language, TheResultsKeepTheirFormatsWithTheLanguagesDecimalSeparator) {
  // 10 of 64 is 15.625 percent, rounded to 15.63. Zero attempts must give zeros and not a division
  // by zero.
  EXPECT_EQ(matching::FormatAccuracy(10, 64), "15.63%");
  EXPECT_EQ(matching::FormatAccuracy(10, 64, ','), "15,63%");
  EXPECT_EQ(matching::FormatAccuracy(0, 0, ','), "00,00%");
  EXPECT_EQ(eng::FindLanguage("en")->decimalSeparator, '.');
  EXPECT_EQ(eng::FindLanguage("de")->decimalSeparator, ',');
}

// A copy of the assets whose German has one clip of its own: the letter A.
class GermanClips : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(assets_.path());
    // Everything but lang is linked, not copied. The lang folder is built from real directories,
    // so that adding clips or editing a catalogue in a test leaves the source assets alone.
    for (const auto& entry : fs::directory_iterator(kAssets))
      if (entry.path().filename() != "lang") fs::create_directory_symlink(entry.path(), assets_.path() / entry.path().filename());
    // The catalogues, and of the clips only those each test makes: which clips a
    // language has is the test's to say.
    for (const auto& lang : fs::directory_iterator(kAssets / "lang")) {
      fs::create_directories(assets_.path() / "lang" / lang.path().filename());
      fs::copy_file(lang.path() / "strings.txt", assets_.path() / "lang" / lang.path().filename() / "strings.txt");
    }
    fs::create_directories(assets_.path() / "lang/de/sounds/letters");
    // A spoken 7 stands in for the letter A; that is enough because the tests compare the paths of
    // the clips, not what is heard.
    fs::copy_file(kAssets / "sounds/numbers/7.ogg", assets_.path() / "lang/de/sounds/letters/A.ogg",
                  fs::copy_options::overwrite_existing);
    dir_ = assets_.path().string();
  }
  TestDir assets_{"cc-assets"};
  // Held as a member because the tests pass its c_str() to the harness options, so the string must
  // outlive the harness.
  std::string dir_;
};

TEST_F(GermanClips, TheTracingSoundButtonPlaysTheGermanClipAndTheDumpNamesIt) {
  GameHarness h(GameHarness::Options{.assetsDir = dir_.c_str()});
  ASSERT_TRUE(h.e().SetLanguage("de"));
  // The picture is set before the scene is loaded, and the scene is loaded again below when the
  // picture changes.
  h.e().settings().SetInt(keys::TracingingGameImageId, TGID_A);
  h.Load("TracingGame");
  h.Frames(2);
  h.TapObject("SoundButton");
  h.Frames(2);
  // An ASSERT, since back() on an empty history is undefined.
  ASSERT_FALSE(h.e().audio().History().empty());
  const std::string played = h.e().audio().History().back().clip;
  EXPECT_EQ(fs::path(played).lexically_relative(dir_).generic_string(), "lang/de/sounds/letters/A.ogg") << played;
  const std::string dump = eng::DumpScene(h.e());
  EXPECT_NE(dump.find("\"clip\": \"lang/de/sounds/letters/A.ogg\""), std::string::npos) << dump;

  // B has no German clip: the English one plays, and nothing is logged for it.
  h.e().settings().SetInt(keys::TracingingGameImageId, TGID_B);
  h.Load("TracingGame");
  h.Frames(2);
  h.TapObject("SoundButton");
  h.Frames(2);
  EXPECT_EQ(fs::path(h.e().audio().History().back().clip).lexically_relative(dir_).generic_string(),
            "sounds/letters/B.ogg");
  for (const auto& line : h.log.Lines()) EXPECT_EQ(line.find("no sound"), std::string::npos) << line;
}

// Three letters walk down the order of choice: B has a German letter sound, A only a German name,
// and C neither, so C gets the English name and not an English letter sound.
TEST_F(GermanClips, LetterSoundsPlayWhereTheLanguageHasThemAndTheNameElsewhere) {
  fs::create_directories(assets_.path() / "lang/de/sounds/lettersounds");
  fs::copy_file(kAssets / "sounds/numbers/3.ogg", assets_.path() / "lang/de/sounds/lettersounds/B.ogg");
  GameHarness h(GameHarness::Options{.assetsDir = dir_.c_str()});
  ASSERT_TRUE(h.e().SetLanguage("de"));
  h.e().settings().SetInt(keys::LetterSounds, 1);
  for (auto [id, want] : {std::pair{TGID_B, "lang/de/sounds/lettersounds/B.ogg"}, {TGID_A, "lang/de/sounds/letters/A.ogg"},
                          {TGID_C, "sounds/letters/C.ogg"}}) {
    h.e().settings().SetInt(keys::TracingingGameImageId, id);
    h.Load("TracingGame");
    h.Frames(2);
    h.TapObject("SoundButton");
    h.Frames(2);
    EXPECT_EQ(fs::path(h.e().audio().History().back().clip).lexically_relative(dir_).generic_string(), want);
  }
}

TEST_F(GermanClips, AWordTheGermanCatalogueLacksShowsInEnglishWithOneLineHoweverOftenItIsShown) {
  {
    std::ifstream in(assets_.path() / "lang/de/strings.txt");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), kept;
    // end is the next line break, or the text's size when the last line has none, so that line is
    // handled too; at then moves past the break.
    for (std::size_t at = 0, end; at < text.size(); at = end + 1) {
      end = text.find('\n', at);
      if (end == std::string::npos) end = text.size();
      // 15 is the length of "settings.title " with its space, so a longer key that merely begins
      // the same way is kept.
      if (text.compare(at, 15, "settings.title ") != 0) kept += text.substr(at, end - at) + "\n";
    }
    // The temporary stream is closed at the end of this statement, so the file is fully written
    // before the harness starts.
    std::ofstream(assets_.path() / "lang/de/strings.txt", std::ios::trunc) << kept;
  }
  GameHarness h(GameHarness::Options{.assetsDir = dir_.c_str()});
  ASSERT_TRUE(h.e().SetLanguage("de"));
  // Shows the pane twice, so that the single log line expected below proves the repeat was silent.
  for (int visit = 0; visit < 2; ++visit) {
    h.EnterMenuFromSplash();
    h.TapObject("SettingsButton");
    h.Wait(0.4);
    EXPECT_EQ(h.Get<eng::UiText>("SettingsTitle")->text, "Settings");
    EXPECT_EQ(h.Get<eng::UiText>("MusicSliderLabel")->text, "Musik");
  }
  EXPECT_EQ(h.log.Count("Catalogue: \"de\" has no \"settings.title\"; showing the English"), 1u);
}
