#pragma once
// The banner unit identifiers, one per phone platform. They are settings of the
// build (CC_ANDROID_BANNER_ID and CC_IOS_BANNER_ID), never written in the code.
#include <string>
#include <string_view>

struct AdUnitIds {
  std::string android;
  std::string ios;
};

// The identifiers this build was configured with.
AdUnitIds BuildAdUnitIds();

// The network's published form: "ca-app-pub-", a 16-digit account number, "/",
// a 10-digit unit number; 38 characters in all.
bool IsAdUnitIdForm(std::string_view id);
