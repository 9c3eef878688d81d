#include <array>

#include "common/PaintingGameImageID.h"

namespace painting_items {

namespace {
// Misspellings and the trailing underscore are the pictures' real names.
constexpr std::array<const char*, 54> kNames = {
    "None",        "airplane",  "apple",     "bumblebee",         "clock",     "crown",      "diamond",
    "donut",       "egg",       "eye",       "flaf",              "folder",    "gift_box",   "glasses",
    "heart",       "house",     "ice_cream", "igloo",             "jackolantern_0033", "jellyfish", "key",
    "king",        "lighthouse", "lock",     "magnet",            "mail",      "nest",       "newspaper",
    "octopus",     "owl",       "paint_brush", "pencil",          "pig",       "queen",      "quill",
    "robot",       "rocket",    "scissors",  "shield",            "thermometre", "tooth",    "umbrella",
    "unicucle",    "van",       "violin",    "wallet",            "watermelon", "xray",      "xylophone_",
    "yarn",        "yoyo",      "zebra",     "zipper",            "MoreToCome",
};
}  // namespace

std::string ImageNameFor(std::int32_t id, eng::Log* log) {
  if (id < PGID_EMPTY || id > PGID_MORE_TO_COME) {
    if (log) log->Line("Image ID not found");
    return "";
  }
  return kNames[size_t(id)];
}

std::string EnumNameFor(std::int32_t id) {
  if (id == PGID_EMPTY) return "PGID_EMPTY";
  if (id == PGID_MORE_TO_COME) return "PGID_MORE_TO_COME";
  if (id > PGID_EMPTY && id < PGID_MORE_TO_COME) return "PGID_" + std::to_string(id);
  return std::to_string(id);
}

}  // namespace painting_items
