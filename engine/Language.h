#pragma once
// The languages the game speaks and shows, and the choice of one. Each has a
// catalogue of words at "lang/<code>/strings.txt" in the assets and its spoken
// clips under "lang/<code>/sounds/" (Resources takes them there when they exist);
// English, the fallback for both, keeps its clips at "sounds/".
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace eng {

class SettingsStore;

struct LanguageInfo {
  const char* code;        // "de"
  const char* ownName;     // the language named in its own words: "Deutsch"
  char decimalSeparator;   // '.' or ','
};

std::span<const LanguageInfo> Languages();  // English first
const LanguageInfo* FindLanguage(std::string_view code);
// The codes, "en de fr ...", for a message.
std::string LanguageCodes();

// The language of a locale such as "de_DE.UTF-8", "pt_BR" or "nb"; "C", "POSIX"
// and languages the game does not have give nullopt.
std::optional<std::string> LanguageOfLocale(std::string_view locale);
// The system's language from the locale variables, LC_ALL first, then LC_MESSAGES,
// then LANG (the first one set and not empty decides); English otherwise.
std::string SystemLanguage(const char* lcAll, const char* lcMessages, const char* lang);

// The system's language where this build runs: the locale variables on a desktop,
// the browser's language (navigator.language) on the web.
std::string PlatformLanguage();

// The settings key of the family's language: a code of Languages(). Absent (the
// first start) or not a known code, the system's language is taken and kept there.
inline constexpr const char* kLanguageKey = "Language";

// The language of this run: `forced` (--language, not kept) when given, else the
// stored choice, else `system`, which is then stored.
std::string ChooseLanguage(SettingsStore& settings, std::string_view forced, std::string_view system);

}  // namespace eng
