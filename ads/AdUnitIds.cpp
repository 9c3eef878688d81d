/*
 * Hands out the banner identifiers the compiler was given as macros, and checks a candidate's form
 * by length, prefix, digits and slash without asking the network.
 */
#include "ads/AdUnitIds.h"

#include <algorithm>
#include <cctype>

#ifndef CC_ANDROID_BANNER_ID
#define CC_ANDROID_BANNER_ID ""
#endif
#ifndef CC_IOS_BANNER_ID
#define CC_IOS_BANNER_ID ""
#endif

AdUnitIds BuildAdUnitIds() { return {CC_ANDROID_BANNER_ID, CC_IOS_BANNER_ID}; }

namespace {
bool AllDigits(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}
}  // namespace

bool IsAdUnitIdForm(std::string_view id) {
  constexpr std::string_view kPrefix = "ca-app-pub-";
  constexpr size_t kAccount = 16, kUnit = 10;
  // The length test comes first: it keeps the index and the substr calls below in range.
  if (id.size() != kPrefix.size() + kAccount + 1 + kUnit || !id.starts_with(kPrefix)) return false;
  std::string_view rest = id.substr(kPrefix.size());
  return AllDigits(rest.substr(0, kAccount)) && rest[kAccount] == '/' && AllDigits(rest.substr(kAccount + 1));
}
