#pragma once
// The data folder a run uses, taken under its lock, and the one-time move of the
// folder earlier versions kept. Whatever state the two folders are in (the new
// place missing, empty, a file, already in use, on another file system, or left
// half moved by a run that stopped), no drawing is hidden or lost, and one log
// line says what happened.
#include <filesystem>
#include <functional>
#include <string>

#include "engine/DataFolderLock.h"
#include "engine/Log.h"

namespace eng {

// The files of one drawing (its stroke files, its fills, its snapshot) name the
// same group, so they move, or are kept aside, together; a file of no drawing is
// a group of its own. Null: every file on its own.
using FileGroupOf = std::function<std::string(const std::string& fileName)>;

struct DataFolderPlaces {
  std::filesystem::path folder;  // where the game keeps its data
  std::filesystem::path legacy;  // where earlier versions kept it; empty: nothing to move
  FileGroupOf groupOf;
};

// A drawing of the earlier folder whose name the new folder's own drawing already
// uses is kept beside it, every file under its name plus this ending (".2", ".3"
// after it when that is taken too), and never written over.
inline constexpr const char* kEarlierFolderEnding = ".from-earlier-folder";
std::string EarlierFolderEnding(int n);  // n = 1: the ending itself; then ".2" and so on after it

struct TakenDataFolder {
  std::filesystem::path folder;
  DataFolderLock lock;
};

// Takes the folder to use. With a legacy folder holding something: the new place
// missing or empty, the old folder moves there whole (copied, then removed, across
// file systems); the new place in use, the old folder's files join it (a drawing
// both hold stays the new folder's, the old one's is kept beside it); the new place
// a file, or a move that fails, the old folder is used where it is. The lock is
// that of the folder returned; not held (busy or failed) means nothing was moved.
TakenDataFolder TakeDataFolder(const DataFolderPlaces& places, Log& log);

// The folder TakeDataFolder would use, found without changing anything, for a
// reader beside the game (an export).
std::filesystem::path DataFolderToRead(const DataFolderPlaces& places);
// The legacy folder when both it and the new one are in use, so that its files
// join the new one at the game's next start; empty otherwise.
std::filesystem::path EarlierFolderWaiting(const DataFolderPlaces& places);

}  // namespace eng
