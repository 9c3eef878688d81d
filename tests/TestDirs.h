#pragma once
// A scratch folder named after the running test (and the process, so parallel
// runs never share one), removed when it goes out of scope.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

class TestDir {
 public:
  explicit TestDir(const std::string& prefix = "cc") {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = prefix + "-" + (info ? std::string(info->test_suite_name()) + "-" + info->name() : "test") +
                       "-" + std::to_string(::getpid());
    for (char& c : name)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') c = '_';
    path_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(path_);
  }
  ~TestDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TestDir(const TestDir&) = delete;
  TestDir& operator=(const TestDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};
