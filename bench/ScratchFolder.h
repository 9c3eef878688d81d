#pragma once
// A scratch folder for a benchmark run, named after the process and removed at exit.
#include <unistd.h>

#include <filesystem>
#include <string>

struct ScratchFolder {
  explicit ScratchFolder(const std::string& prefix)
      : root(std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(::getpid()))) {}
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  std::filesystem::path root;
};
