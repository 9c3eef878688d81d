/*
 * Runs eng::DataDir against a real scratch folder and checks both the files left on disk and the
 * log lines it writes. The fixture captures the log, so a test clears it just before the call it
 * judges and then counts or compares lines. Failures come from real conditions, such as a file
 * size limit, a read-only folder or a folder in the way, or from a fault hook that DataDir calls
 * at the steps of a write. Files are planted and checked through plain stdio and directory
 * listings, so DataDir is not judged only by its own answers.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#ifdef __unix__
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "engine/DataDir.h"
#include "tests/TestDirs.h"
#include "engine/Log.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

// Reads past DataDir on purpose. The "<missing>" text keeps an absent file apart from an empty
// one, which gives "".
std::string ReadText(const fs::path& p) {
  std::FILE* f = std::fopen(p.string().c_str(), "rb");
  if (!f) return "<missing>";
  std::string out;
  char buf[4096];
  // Appends only the n bytes read, so a 5000-byte file arrives as 4096 and then 904 with no
  // padding.
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) out.append(buf, n);
  std::fclose(f);
  return out;
}

// The parent folder must exist already. ASSERT_NE needs a void function, and its failure leaves
// only this helper, not the calling test.
void WriteText(const fs::path& p, std::string_view text) {
  std::FILE* f = std::fopen(p.string().c_str(), "wb");
  ASSERT_NE(f, nullptr) << p;
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
}

// Sorted because directory_iterator promises no order. Dot files are listed too, which is how a
// leftover temporary file shows up in the comparisons.
std::vector<std::string> Listing(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A fresh folder per test, named after it, with the data folder one level down
// so that escapes like "../x" would land somewhere the test can see.
class DataDirTest : public ::testing::Test {
 protected:
  // The data folder is not made here: opening a DataDir creates it, and tests that need files in
  // place beforehand create it themselves.
  void SetUp() override {
    scratch_ = std::make_unique<TestDir>();
    base_ = scratch_->path();
    root_ = base_ / "data";
    log_.SetEcho(false);
    log_.SetCapture(true);
  }
  // Write permission has to return before the scratch folder is deleted, since a read-only folder
  // does not let its entries go. The error code keeps a missing folder from throwing here.
  void TearDown() override {
    std::error_code ec;
    fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ec);
    scratch_.reset();
  }

  std::unique_ptr<TestDir> scratch_;
  fs::path base_, root_;
  eng::Log log_;
};

TEST_F(DataDirTest, UnsafeNamesAreRefusedWithOneLogLine) {
  eng::DataDir dir(root_, log_);
  // One character past the limit; SafeNamesAreAccepted takes a name of 200.
  const std::string tooLong(201, 'a');
  // The explicit length 5 keeps the zero byte inside the name. Without it the string would end at
  // "nul", which holds nothing unsafe.
  const std::vector<std::string> unsafe = {
      "", ".", "..", "../x", "a/b", "/abs", ".hidden", "x\\y", "a b", "a\nb", "tab\t", "caf\xc3\xa9",
      std::string("nul\0x", 5), tooLong, ".x.tmp",
  };
  for (const std::string& name : unsafe) {
    SCOPED_TRACE("name \"" + name + "\"");
    EXPECT_FALSE(eng::DataDir::IsSafeName(name));
    EXPECT_TRUE(dir.PathOf(name).empty());

    // Cleared before each of the three calls, so the one line counted belongs to that call alone.
    log_.Clear();
    EXPECT_FALSE(dir.WriteAtomic(name, Bytes("payload")));
    EXPECT_EQ(log_.Lines().size(), 1u);
    log_.Clear();
    EXPECT_FALSE(dir.ReadAll(name).has_value());
    EXPECT_EQ(log_.Lines().size(), 1u);
    log_.Clear();
    EXPECT_FALSE(dir.Remove(name));
    EXPECT_EQ(log_.Lines().size(), 1u);
    for (const auto& line : log_.Lines()) EXPECT_EQ(line.find('\n'), std::string::npos);
  }
  // Nothing was written anywhere: not in the folder, not next to it.
  EXPECT_TRUE(Listing(root_).empty());
  // "../x" would have landed here as a second entry beside "data".
  EXPECT_EQ(Listing(base_), std::vector<std::string>{"data"});
}

TEST_F(DataDirTest, SafeNamesAreAccepted) {
  eng::DataDir dir(root_, log_);
  // Dots are refused as a whole name or at the front, but not inside: "a..b" passes.
  const std::vector<std::string> safe = {"LineDataXAA", "LineColora", "LineDataX0", "apple.png",
                                         "settings.txt", "a", "a-b_c.d", "a..b", std::string(200, 'z')};
  for (const std::string& name : safe) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(eng::DataDir::IsSafeName(name));
    EXPECT_EQ(dir.PathOf(name), root_ / name);
    EXPECT_TRUE(dir.WriteAtomic(name, Bytes(name)));
    EXPECT_EQ(ReadText(root_ / name), name);
  }
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(DataDirTest, WriteReadRoundTripLeavesNoTempFile) {
  eng::DataDir dir(root_, log_);
  EXPECT_TRUE(fs::is_directory(root_));
  EXPECT_FALSE(dir.Exists("f"));

  std::vector<std::uint8_t> big(300000);
  // i * 7 alone repeats every 256 bytes. The shifted term changes every 512, so misplaced blocks
  // show: byte 0 is 0, while byte 512 is 3584 + 1, stored as 1.
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = std::uint8_t(i * 7 + (i >> 9));
  // The order matters: the same name goes from 300000 bytes down to one, so a tail of the longer
  // file would be noticed. The empty content must read back as a value with no bytes, not as a
  // missing file.
  for (const auto& content : {Bytes("first"), std::vector<std::uint8_t>{}, big, Bytes("x")}) {
    ASSERT_TRUE(dir.WriteAtomic("f", content));
    EXPECT_TRUE(dir.Exists("f"));
    auto back = dir.ReadAll("f");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, content);
    EXPECT_EQ(Listing(root_), std::vector<std::string>{"f"});
  }
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(DataDirTest, ReadFailures) {
  eng::DataDir dir(root_, log_);
  // A missing file is the normal first run: nothing to say.
  EXPECT_FALSE(dir.ReadAll("missing").has_value());
  EXPECT_TRUE(log_.Lines().empty());

  WriteText(root_ / "big", std::string(101, 'b'));
  // The limit is inclusive: 101 bytes pass with a limit of 101 and are refused with 100.
  EXPECT_TRUE(dir.ReadAll("big", 101).has_value());
  EXPECT_FALSE(dir.ReadAll("big", 100).has_value());
  EXPECT_EQ(log_.Lines(), std::vector<std::string>{"DataDir: cannot read big: larger than 100 bytes"});

  log_.Clear();
  fs::create_directory(root_ / "folder");
  EXPECT_FALSE(dir.Exists("folder"));
  EXPECT_FALSE(dir.ReadAll("folder").has_value());
  EXPECT_EQ(log_.Lines(), std::vector<std::string>{"DataDir: cannot read folder: not a regular file"});
}

TEST_F(DataDirTest, RemoveReportsWhetherTheFileIsGone) {
  eng::DataDir dir(root_, log_);
  ASSERT_TRUE(dir.WriteAtomic("f", Bytes("x")));
  EXPECT_TRUE(dir.Remove("f"));
  EXPECT_FALSE(fs::exists(root_ / "f"));
  EXPECT_TRUE(dir.Remove("f"));  // already gone is no error
  EXPECT_TRUE(log_.Lines().empty());

  // An empty folder is the telling case, because a plain fs::remove would delete it.
  fs::create_directory(root_ / "folder");
  EXPECT_FALSE(dir.Remove("folder"));
  EXPECT_TRUE(fs::is_directory(root_ / "folder"));
  EXPECT_EQ(log_.Lines().size(), 1u);
}

#ifdef __unix__
// Lowers the largest file this process may write, so a write fails part-way
// through even when the tests run as root.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    // A write past the limit raises SIGXFSZ, which ends the process by default. Ignored, the
    // signal leaves the write to fail with an error that DataDir can report.
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lower = old_;
    // Only the soft limit drops. An ordinary process may raise it again up to the hard limit,
    // which the destructor relies on.
    lower.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lower);
  }
  ~FileSizeLimit() {
    // The limit goes back first, while the signal is still ignored.
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = nullptr;
};
#endif

// The test saves the old file, runs arrange, clears the log and then runs write. The failing call
// sits in write so that a limit can last for that call only.
struct FailedWriteCase {
  const char* what;
  // Sets the folder up so that writing "target" fails; returns false to skip.
  std::function<bool(const fs::path& root)> arrange;
  std::function<void(eng::DataDir&)> write;
};

TEST_F(DataDirTest, FailedWriteKeepsTheOldFile) {
  // 1048576 bytes against a limit of 65536, so the write stops after a sixteenth of the content.
  const std::vector<std::uint8_t> bigNew(1 << 20, 'n');
  const std::vector<FailedWriteCase> cases = {
#ifdef __unix__
      {"disk full part-way through the write",
       [](const fs::path&) { return true; },
       [&](eng::DataDir& d) {
         FileSizeLimit limit(64 * 1024);
         EXPECT_FALSE(d.WriteAtomic("target", bigNew));
       }},
      {"read-only folder",
       [](const fs::path& root) {
         if (::geteuid() == 0) return false;  // root writes anyway
         // Read and execute still let the folder be listed and its files opened, but no entry can
         // be created or renamed in it.
         fs::permissions(root, fs::perms::owner_read | fs::perms::owner_exec);
         return true;
       },
       [&](eng::DataDir& d) { EXPECT_FALSE(d.WriteAtomic("target", Bytes("new"))); }},
#endif
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(base_);
    eng::DataDir dir(root_, log_);
    ASSERT_TRUE(dir.WriteAtomic("target", Bytes("old contents")));
    if (!c.arrange(root_)) continue;
    // Taken after arrange, so whatever the case itself planted counts as belonging there.
    const auto before = Listing(root_);
    log_.Clear();
    c.write(dir);

    ASSERT_EQ(log_.Lines().size(), 1u);
    // Only the start is compared, because the reason after it depends on the failure.
    EXPECT_EQ(log_.Lines()[0].rfind("DataDir: cannot write target: ", 0), 0u) << log_.Lines()[0];
    // The next case's remove_all needs write permission on this folder again.
    fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add);
    EXPECT_EQ(ReadText(root_ / "target"), "old contents");
    auto back = dir.ReadAll("target");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, Bytes("old contents"));
    // No temp file is left behind, and a folder in the way was not ours to remove.
    EXPECT_EQ(Listing(root_), before);
  }
}

// A folder or a stale file at the usual temporary name never blocks a save.
TEST_F(DataDirTest, TakenTemporaryNamesAreSteppedAround) {
  // Opened before the names are planted, because opening a folder sweeps away stale temporary
  // files and would remove the second obstacle.
  eng::DataDir dir(root_, log_);
  fs::create_directories(root_ / ".target.tmp" / "inside");
  WriteText(root_ / ".target.1.tmp", "someone else's");
  EXPECT_TRUE(dir.WriteAtomic("target", Bytes("new")));
  EXPECT_TRUE(dir.WriteAtomic("target", Bytes("newer")));
  EXPECT_EQ(ReadText(root_ / "target"), "newer");
  EXPECT_EQ(ReadText(root_ / ".target.1.tmp"), "someone else's");
  EXPECT_EQ(Listing(root_), (std::vector<std::string>{".target.1.tmp", ".target.tmp", "target"}));
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(DataDirTest, TemporaryFilesOfAKilledRunAreRemovedWhenTheFolderOpens) {
  // A folder with a temporary name is neither removed nor counted, so the log speaks of 2 files.
  fs::create_directories(root_ / ".folder.tmp");
  WriteText(root_ / ".LineDataXAA.tmp", "half");
  WriteText(root_ / ".settings.txt.3.tmp", "half");
  WriteText(root_ / "LineDataXAA", "kept");
  WriteText(root_ / "notes.tmp", "not ours: no leading dot");
  eng::DataDir dir(root_, log_);
  EXPECT_EQ(Listing(root_), (std::vector<std::string>{".folder.tmp", "LineDataXAA", "notes.tmp"}));
  EXPECT_EQ(log_.Lines(), std::vector<std::string>{"DataDir: removed 2 temporary files of an earlier run"});
}

// Every step of a write can fail (injected): the old file stays, no temporary is
// left, one log line names the file and the reason, and the next write succeeds.
TEST_F(DataDirTest, InjectedFailuresAtEveryStepKeepTheOldFile) {
  // AfterRename is left out: by then the new file has replaced the old one, so there is no old
  // file to keep.
  for (eng::FileStep step : {eng::FileStep::BeforeWrite, eng::FileStep::AfterWrite, eng::FileStep::BeforeRename})
    for (int error : {ENOSPC, EROFS, EISDIR}) {
      SCOPED_TRACE(std::string(eng::FileStepName(step)) + " " + std::strerror(error));
      fs::remove_all(base_);
      eng::DataDir dir(root_, log_);
      ASSERT_TRUE(dir.WriteAtomic("target", Bytes("old")));
      log_.Clear();
      // The hook is set after the first save, so its count of 1 means the next write. It stays
      // installed, and the write after that one gets through.
      dir.SetFaultHook(eng::MakeFileFaultHook({step, "target", 1, error, false}));
      EXPECT_FALSE(dir.WriteAtomic("target", Bytes("new")));
      ASSERT_EQ(log_.Lines().size(), 1u);
      EXPECT_EQ(log_.Lines()[0], "DataDir: cannot write target: " + std::error_code(error, std::generic_category()).message());
      EXPECT_EQ(ReadText(root_ / "target"), "old");
      EXPECT_EQ(Listing(root_), std::vector<std::string>{"target"});
      EXPECT_TRUE(dir.WriteAtomic("target", Bytes("new")));
      EXPECT_EQ(ReadText(root_ / "target"), "new");
    }
}

// The count must be a whole number from 1 up, so 0 and 1.5 are refused. A missing action, an
// unknown word or an extra one refuses the whole text.
TEST(FileFaultTest, PlansParseFromText) {
  struct Case {
    const char* text;
    bool ok;
    eng::FileStep step;
    int nth, error;
    bool kill;
  } cases[] = {
      {"before-rename LineDataXAA 3 kill", true, eng::FileStep::BeforeRename, 3, 0, true},
      {"after-write * 1 nospace", true, eng::FileStep::AfterWrite, 1, ENOSPC, false},
      {"before-write settings.txt 2 readonly", true, eng::FileStep::BeforeWrite, 2, EROFS, false},
      {"after-rename x 1 isdir", true, eng::FileStep::AfterRename, 1, EISDIR, false},
      {"during-write x 1 kill", false, {}, 0, 0, false},   {"before-write x 0 kill", false, {}, 0, 0, false},
      {"before-write x 1.5 kill", false, {}, 0, 0, false}, {"before-write x 1 explode", false, {}, 0, 0, false},
      {"before-write x 1", false, {}, 0, 0, false},        {"before-write x 1 kill extra", false, {}, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto plan = eng::ParseFileFault(c.text);
    ASSERT_EQ(plan.has_value(), c.ok);
    // Refused texts have no plan, so the remaining columns of their rows are only fillers.
    if (!plan) continue;
    EXPECT_EQ(plan->step, c.step);
    EXPECT_EQ(plan->nth, c.nth);
    EXPECT_EQ(plan->error, c.error);
    EXPECT_EQ(plan->kill, c.kill);
  }
}

// Every copy kept aside keeps a name of its own: ".damaged", then ".damaged.2", ...
TEST_F(DataDirTest, ACopyKeptAsideIsNeverWrittenOver) {
  eng::DataDir dir(root_, log_);
  const std::vector<std::string> kept = {"f.damaged", "f.damaged.2", "f.damaged.3"};
  for (const std::string& name : kept) {
    // Written anew each round because KeepAside moves "f" away. The content is the name expected
    // for the copy, so an overwritten copy would show the wrong text.
    ASSERT_TRUE(dir.WriteAtomic("f", Bytes(name)));
    EXPECT_EQ(dir.KeepAside("f"), name);
  }
  EXPECT_EQ(Listing(root_), kept);
  for (const std::string& name : kept) EXPECT_EQ(ReadText(root_ / name), name);
  // A set of files shares the first ending none of them holds.
  const std::vector<std::string> set = {"f", "g"};
  // "g" has no copies at all, but "f" holds the first three endings, so the pair gets the fourth.
  EXPECT_EQ(dir.FreeAsideEnding(set), ".damaged.4");
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(DataDirTest, TargetThatIsAFolderIsLeftAloneAndTheTempRemoved) {
  eng::DataDir dir(root_, log_);
  // A file cannot be renamed over a folder, so the save fails at its last step, when its temporary
  // file already exists.
  fs::create_directories(root_ / "target" / "inside");
  WriteText(root_ / "target" / "inside" / "keep", "kept");
  EXPECT_FALSE(dir.WriteAtomic("target", Bytes("new")));
  ASSERT_EQ(log_.Lines().size(), 1u);
  EXPECT_EQ(log_.Lines()[0].rfind("DataDir: cannot write target: ", 0), 0u);
  EXPECT_EQ(ReadText(root_ / "target" / "inside" / "keep"), "kept");
  EXPECT_EQ(Listing(root_), std::vector<std::string>{"target"});
}

TEST_F(DataDirTest, FolderThatCannotBeCreatedFailsSoftly) {
  fs::create_directories(base_);
  WriteText(base_ / "data", "a file where the folder should be");
  eng::DataDir dir(root_, log_);  // must not throw
  EXPECT_EQ(log_.Lines().size(), 1u);
  log_.Clear();
  EXPECT_FALSE(dir.WriteAtomic("f", Bytes("x")));
  EXPECT_EQ(log_.Lines().size(), 1u);
  EXPECT_FALSE(dir.ReadAll("f").has_value());
  EXPECT_EQ(ReadText(base_ / "data"), "a file where the folder should be");
}


}  // namespace

namespace {

// A write that must not be lost stays readable while the disk refuses it, and a
// retry stores the kept writes in their order, stopping at the first that fails.
TEST_F(DataDirTest, WritesThatFailAreKeptReadableAndRetriedInOrder) {
  eng::DataDir dir(root_, log_);
  std::vector<std::string> tried;
  bool full = true;
  // Notes one name per attempted write. Returning 0 lets the step go on, and an errno value makes
  // it fail. "full" is captured by reference, so changing it later frees the disk without a new
  // hook.
  dir.SetFaultHook([&](eng::FileStep step, std::string_view name) {
    if (step != eng::FileStep::BeforeWrite) return 0;
    tried.emplace_back(name);
    return full ? ENOSPC : 0;
  });
  EXPECT_FALSE(dir.WriteOrKeep("a", Bytes("new a")));
  dir.KeepUnsaved("b", Bytes("new b"));
  // Nothing is on disk under this name, so the bytes can only come from the kept write.
  EXPECT_EQ(dir.ReadAll("a"), Bytes("new a"));
  EXPECT_TRUE(dir.Occupied("b"));
  EXPECT_FALSE(fs::exists(root_ / "a"));
  // Drops the attempt made by WriteOrKeep, leaving only what the retry tries.
  tried.clear();
  log_.Clear();
  EXPECT_FALSE(dir.RetryUnsaved());
  EXPECT_EQ(tried, std::vector<std::string>{"a"}) << "stops at the first failure";
  EXPECT_TRUE(log_.Lines().empty()) << "a full disk is said once, not at every save point";
  full = false;
  tried.clear();
  EXPECT_TRUE(dir.RetryUnsaved());
  EXPECT_EQ(tried, (std::vector<std::string>{"a", "b"}));
  EXPECT_FALSE(dir.HasUnsaved());
  EXPECT_EQ(ReadText(root_ / "b"), "new b");
  EXPECT_EQ(log_.Lines(), std::vector<std::string>{"DataDir: writes work again; nothing is left unsaved"});
  full = true;
  EXPECT_FALSE(dir.WriteOrKeep("c", Bytes("c")));
  // "c" never reached the disk, so this removes only the kept write and still reports success.
  EXPECT_TRUE(dir.Remove("c"));  // a reset drops what was kept too
  EXPECT_FALSE(dir.Occupied("c"));
  EXPECT_FALSE(dir.HasUnsaved());
}

// A second folder opened inside the running game (the thumbnail worker's) never
// takes the temporary file of a save in flight.
TEST_F(DataDirTest, ASecondFolderOpenedDuringASaveLeavesItsTemporaryFileAlone) {
  eng::DataDir dir(root_, log_);
  dir.SetFaultHook([&](eng::FileStep step, std::string_view) {
    // At this step the temporary file is complete but not yet renamed. A sweep now would take it
    // away and the rename would find nothing, which Temporaries::Keep prevents.
    if (step == eng::FileStep::AfterWrite) eng::DataDir worker(root_, log_, eng::DataDir::Temporaries::Keep);
    return 0;
  });
  EXPECT_TRUE(dir.WriteAtomic("settings", Bytes("saved")));
  EXPECT_EQ(ReadText(root_ / "settings"), "saved");
}

}  // namespace
