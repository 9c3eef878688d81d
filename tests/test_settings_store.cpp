/*
 * Checks that settings come back with the same type and bits after a restart, and that damaged
 * lines, bad keys and refused writes cost nothing but themselves. Each test gets a scratch folder,
 * and the stores reach settings.txt in it through a DataDir. Changes stay in the store until Save,
 * and Dirty tells whether any are waiting. Restart replaces the DataDir and opens a new store on
 * the same folder, so no test reads from an older store after calling it. The log is captured,
 * because both its silence and its number of lines are part of what is checked.
 */
#include <cerrno>
#include <gtest/gtest.h>

#include <bit>
#include <cctype>
#include <climits>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/DataDir.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "tests/TestDirs.h"

namespace fs = std::filesystem;

namespace {

// Compares floats by their bits, since == takes -0.f and 0.f for equal and would miss a lost sign.
std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch_ = std::make_unique<TestDir>();
    root_ = scratch_->path();
    // The log is set up before the DataDir is made, so that anything logged from then on is
    // captured and not echoed.
    log_.SetEcho(false);
    log_.SetCapture(true);
    dir_ = std::make_unique<eng::DataDir>(root_, log_);
  }
  void TearDown() override { scratch_.reset(); }

  // A new store on the same folder, as after a restart of the game.
  std::unique_ptr<eng::SettingsStore> Restart() {
    // The DataDir is replaced too, because it can hold a refused write in memory; a new store on
    // the old one could read a value that never reached the disk.
    dir_ = std::make_unique<eng::DataDir>(root_, log_);
    return std::make_unique<eng::SettingsStore>(*dir_, log_);
  }

  // Writes past the DataDir and the store, so a test can plant bytes that Save would not produce.
  // Binary mode keeps them exactly as given. The ASSERT needs a void function and leaves only this
  // helper when it fails.
  void WriteFile(std::string_view text) {
    std::FILE* f = std::fopen((root_ / "settings.txt").string().c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }

  // Reads through the DataDir, so a write still waiting there is seen in place of the file on
  // disk. The marker tells a missing file from an empty one.
  std::string ReadFile() {
    auto bytes = dir_->ReadAll("settings.txt");
    return bytes ? std::string(bytes->begin(), bytes->end()) : "<missing>";
  }

  std::unique_ptr<TestDir> scratch_;
  fs::path root_;
  // Declared before dir_, so it is destroyed after the DataDir that was given it.
  eng::Log log_;
  std::unique_ptr<eng::DataDir> dir_;
};

TEST_F(SettingsStoreTest, FirstRunGivesTheReadersDefaults) {
  eng::SettingsStore store(*dir_, log_);
  EXPECT_EQ(Bits(store.GetFloat("SoundVolume", 0.5f)), Bits(0.5f));
  EXPECT_EQ(Bits(store.GetFloat("MusicVolume", 0.5f)), Bits(0.5f));
  EXPECT_EQ(store.GetInt("TracingingGameImageId", -1), -1);
  EXPECT_EQ(store.GetInt("PaintingGameImageId", -1), -1);
  EXPECT_EQ(store.GetInt("PaintMusic"), 0);
  EXPECT_EQ(store.GetString("Anything", "fallback"), "fallback");
  // Asking for a value with a default must not store that default.
  EXPECT_FALSE(store.HasKey("SoundVolume"));
  EXPECT_FALSE(store.Dirty());
  EXPECT_TRUE(log_.Lines().empty());
  EXPECT_FALSE(fs::exists(root_ / "settings.txt"));  // reading alone writes nothing
}

TEST_F(SettingsStoreTest, ValuesSurviveARestartBitExact) {
  // Includes negative zero, the smallest denormal, the largest float and infinity, where a rounded
  // or shortened text form would show.
  const std::vector<float> floats = {0.30196f, 0.5f, 0.1f, 1.f / 3.f, -0.f, 0.f, 1e-45f,
                                     std::numeric_limits<float>::max(), -123456.789f,
                                     std::numeric_limits<float>::infinity()};
  const std::vector<int> ints = {0, -1, 42, INT_MAX, INT_MIN};
  // Mostly strings that strain the escaping. A real line break and a backslash followed by the
  // letter n must stay different in the file, and spaces at either end must not be trimmed.
  const std::vector<std::string> strings = {"", "plain", "two words", "line\nbreak", "back\\slash",
                                            "\\n is not a break", "ends with \\", "\n\n", "caf\xc3\xa9 \xe2\x9c\x8f",
                                            "tab\tand\rcr", " lead and trail "};
  {
    // The inner block ends this store before Restart replaces the DataDir under it.
    eng::SettingsStore store(*dir_, log_);
    for (std::size_t i = 0; i < floats.size(); ++i) store.SetFloat("f" + std::to_string(i), floats[i]);
    for (std::size_t i = 0; i < ints.size(); ++i) store.SetInt("i" + std::to_string(i), ints[i]);
    for (std::size_t i = 0; i < strings.size(); ++i) store.SetString("s" + std::to_string(i), strings[i]);
    EXPECT_TRUE(store.Dirty());
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(store.Dirty());
  }
  auto store = Restart();
  EXPECT_FALSE(store->Dirty());
  for (std::size_t i = 0; i < floats.size(); ++i) {
    // The defaults 99.f, 7 and "?" are in none of the lists, so a lost key cannot pass for a
    // stored value.
    EXPECT_EQ(Bits(store->GetFloat("f" + std::to_string(i), 99.f)), Bits(floats[i])) << floats[i];
  }
  for (std::size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(store->GetInt("i" + std::to_string(i), 7), ints[i]);
  for (std::size_t i = 0; i < strings.size(); ++i) {
    EXPECT_EQ(store->GetString("s" + std::to_string(i), "?"), strings[i]) << "string " << i;
  }
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(SettingsStoreTest, FileIsOneReadableLinePerEntry) {
  eng::SettingsStore store(*dir_, log_);
  store.SetFloat("SoundVolume", 0.30196f);
  store.SetInt("TracingingGameImageId", 2);
  store.SetString("Note", "a\\b\nc d");
  ASSERT_TRUE(store.Save());
  // Each line is a type letter, the key and the value. Entries come out in key order, not in the
  // order they were set: Note was set last and stands first. The backslash in the note is doubled
  // and its line break becomes a backslash and an n, which keeps the entry on one line.
  EXPECT_EQ(ReadFile(),
            "s Note a\\\\b\\nc d\n"
            "f SoundVolume 0.30196\n"
            "i TracingingGameImageId 2\n");
}

// Types are never converted on reading: even the string "12" gives the default when asked for as
// an int.
TEST_F(SettingsStoreTest, ReadingAsAnotherTypeGivesTheDefault) {
  eng::SettingsStore store(*dir_, log_);
  store.SetInt("n", 3);
  store.SetFloat("v", 0.25f);
  store.SetString("s", "12");
  EXPECT_EQ(store.GetFloat("n", 9.f), 9.f);
  EXPECT_EQ(store.GetString("n", "d"), "d");
  EXPECT_EQ(store.GetInt("v", 9), 9);
  EXPECT_EQ(store.GetString("v", "d"), "d");
  EXPECT_EQ(store.GetInt("s", 9), 9);
  EXPECT_EQ(store.GetFloat("s", 9.f), 9.f);
  // Storing again under another type replaces the value.
  store.SetFloat("n", 0.75f);
  EXPECT_EQ(store.GetInt("n", 9), 9);
  EXPECT_EQ(store.GetFloat("n", 9.f), 0.75f);
}

TEST_F(SettingsStoreTest, DamagedLinesAreSkippedAndTheRestKept) {
  // Each line breaks one rule: no value, a number with something after it or too big for an int,
  // an unknown type, a bad escape, or an empty key between two spaces. Those that name a key use
  // ones the good lines don't, so a value let through shows up below.
  const std::vector<std::string> damaged = {
      "garbage",
      "i",
      "i key",
      "i nospace",
      "i n abc",
      "i n 12abc",
      "i n 99999999999",
      "i n 1.5",
      "i n ",
      "f n nope",
      "f n 0.5x",
      "f n ",
      "q n 1",
      "ii n 1",
      "s n bad\\escape",
      "s n trailing\\",
      "i  n 1",
      "\xff\xfe binary",
  };
  std::string text = "f SoundVolume 0.25\n";
  for (const auto& line : damaged) text += line + "\n";
  // Good lines stand before and after the damaged ones, so reading has to go on past them. The
  // empty line is not counted as damage.
  text += "\ni TracingingGameImageId 5\ns Name kept value\nf MusicVolume 0.75";  // no final newline
  WriteFile(text);

  eng::SettingsStore store(*dir_, log_);
  EXPECT_EQ(store.GetFloat("SoundVolume"), 0.25f);
  EXPECT_EQ(store.GetFloat("MusicVolume"), 0.75f);
  EXPECT_EQ(store.GetInt("TracingingGameImageId", -1), 5);
  EXPECT_EQ(store.GetString("Name"), "kept value");
  EXPECT_FALSE(store.HasKey("n"));
  EXPECT_FALSE(store.HasKey("key"));
  // One log line covers all 18, however many lines are damaged.
  EXPECT_EQ(log_.Lines(), std::vector<std::string>{"SettingsStore: ignored " + std::to_string(damaged.size()) +
                                                    " damaged lines in settings.txt; it is kept as settings.txt.damaged"});
  EXPECT_FALSE(store.Dirty());
  // The file as read is kept aside and what the store holds is written back, so
  // the next run reads the same values quietly.
  EXPECT_EQ(ReadFile(), store.Serialized());
  EXPECT_TRUE(fs::exists(root_ / "settings.txt.damaged"));
  log_.Clear();
  EXPECT_EQ(Restart()->GetFloat("MusicVolume"), 0.75f);
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(SettingsStoreTest, WhollyDamagedFileGivesAnEmptyStore) {
  std::string binary;
  // Every byte value once, including NUL and the newline, which splits the data into more than one
  // line; the log still gets a single entry.
  for (int i = 0; i < 256; ++i) binary += char(i);
  WriteFile(binary);
  eng::SettingsStore store(*dir_, log_);
  EXPECT_EQ(store.GetFloat("SoundVolume", 0.5f), 0.5f);
  EXPECT_EQ(log_.Lines().size(), 1u);
}

TEST_F(SettingsStoreTest, BadKeysAreIgnoredWithALogLine) {
  eng::SettingsStore store(*dir_, log_);
  // A space or a newline in a key would break the file's line format. The length 4 is needed to
  // keep the NUL, as a plain literal would end before it.
  const std::vector<std::string> bad = {"", "two words", "tab\there", "new\nline", "caf\xc3\xa9",
                                        std::string("nul\0", 4)};
  for (const auto& key : bad) {
    SCOPED_TRACE(key);
    log_.Clear();
    store.SetInt(key, 1);
    store.SetFloat(key, 1.f);
    store.SetString(key, "x");
    EXPECT_FALSE(store.HasKey(key));
    // One line for each of the three refused setters; HasKey adds none.
    ASSERT_EQ(log_.Lines().size(), 3u);
    // The key with a newline must not split its log entry in two.
    EXPECT_EQ(log_.Lines()[0].find('\n'), std::string::npos);
  }
  EXPECT_FALSE(store.Dirty());
}

TEST_F(SettingsStoreTest, DirtyFollowsChangesAndSaves) {
  eng::SettingsStore store(*dir_, log_);
  store.SetFloat("SoundVolume", 0.5f);
  ASSERT_TRUE(store.Save());
  store.SetFloat("SoundVolume", 0.5f);  // same value: nothing to save
  EXPECT_FALSE(store.Dirty());
  store.SetFloat("SoundVolume", 0.6f);
  EXPECT_TRUE(store.Dirty());
  ASSERT_TRUE(store.Save());
  // Deleting a key that isn't there changes nothing, so there is nothing to save.
  store.DeleteKey("Absent");
  EXPECT_FALSE(store.Dirty());
  store.DeleteKey("SoundVolume");
  EXPECT_TRUE(store.Dirty());
  EXPECT_FALSE(store.HasKey("SoundVolume"));
}

TEST_F(SettingsStoreTest, DeletionsSurviveARestart) {
  {
    eng::SettingsStore store(*dir_, log_);
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.SetInt("c", 3);
    ASSERT_TRUE(store.Save());
    // The first Save has already put b on disk, so the second has to write a file without it;
    // dropping it from memory alone would bring it back at the restart.
    store.DeleteKey("b");
    ASSERT_TRUE(store.Save());
  }
  auto store = Restart();
  EXPECT_EQ(store->GetInt("a"), 1);
  EXPECT_FALSE(store->HasKey("b"));
  store->DeleteAll();
  EXPECT_TRUE(store->Dirty());
  ASSERT_TRUE(store->Save());
  EXPECT_FALSE(Restart()->HasKey("a"));
}

TEST_F(SettingsStoreTest, AFailedSaveIsKeptAndStoredAtTheNextSavePoint) {
  {
    eng::SettingsStore store(*dir_, log_);
    store.SetFloat("SoundVolume", 0.25f);
    ASSERT_TRUE(store.Save());
  }
  eng::SettingsStore store(*dir_, log_);
  store.SetFloat("SoundVolume", 0.75f);
  // The hook answers each file step with an error number, so the save fails without a full disk.
  dir_->SetFaultHook([](eng::FileStep, std::string_view) { return ENOSPC; });  // the disk is full
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(log_.Lines().size(), 1u);
  // The refused write is kept, as a drawing's are: reads see it, the disk keeps
  // the old file whole, and the next save point stores it.
  EXPECT_TRUE(dir_->IsUnsaved("settings.txt"));
  // The two reads differ on purpose: the DataDir answers with the waiting 0.75, while the plain
  // stream below sees the 0.25 still on disk.
  EXPECT_EQ(ReadFile(), "f SoundVolume 0.75\n");
  std::ifstream onDisk(root_ / "settings.txt");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(onDisk), {}), "f SoundVolume 0.25\n");

  dir_->SetFaultHook({});
  // The retry goes through the DataDir without another Save, and the store must still count as
  // saved afterwards.
  EXPECT_TRUE(dir_->RetryUnsaved());
  EXPECT_FALSE(store.Dirty());
  EXPECT_EQ(Restart()->GetFloat("SoundVolume"), 0.75f);
}

TEST_F(SettingsStoreTest, LoadReplacesUnsavedChanges) {
  eng::SettingsStore store(*dir_, log_);
  store.SetInt("kept", 1);
  ASSERT_TRUE(store.Save());
  store.SetInt("unsaved", 2);
  // Load starts over from the file instead of merging, so the key that was only in memory is gone
  // and nothing is left to save.
  store.Load();
  EXPECT_EQ(store.GetInt("kept"), 1);
  EXPECT_FALSE(store.HasKey("unsaved"));
  EXPECT_FALSE(store.Dirty());
}

}  // namespace
