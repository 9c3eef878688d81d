/*
 * Holds the table of languages and settles which one a run uses. A locale string is cut down to a
 * bare lower-case code and looked up in the table. ChooseLanguage then takes the first known code
 * among the forced, stored and system ones, with English as the last resort.
 */
#include "engine/Language.h"

#include <cstdlib>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/SettingsStore.h"

namespace eng {

namespace {

// Codes stay lower case here, since LanguageOfLocale lowers its input and FindLanguage compares
// exactly.
constexpr LanguageInfo kLanguages[] = {
    {"en", "English", '.'},    {"de", "Deutsch", ','},   {"fr", "Français", ','},   {"es", "Español", ','},
    {"it", "Italiano", ','},   {"nl", "Nederlands", ','}, {"pt", "Português", ','}, {"pl", "Polski", ','},
    {"sv", "Svenska", ','},    {"da", "Dansk", ','},     {"nb", "Norsk bokmål", ','}, {"tr", "Türkçe", ','},
};

}  // namespace

std::span<const LanguageInfo> Languages() { return kLanguages; }

const LanguageInfo* FindLanguage(std::string_view code) {
  for (const LanguageInfo& l : kLanguages)
    if (code == l.code) return &l;
  return nullptr;
}

std::string LanguageCodes() {
  std::string out;
  for (const LanguageInfo& l : kLanguages) out += (out.empty() ? "" : " ") + std::string(l.code);
  return out;
}

std::optional<std::string> LanguageOfLocale(std::string_view locale) {
  // language[_territory][.codeset][@modifier]
  const std::size_t end = locale.find_first_of("_.@-");
  // Without a separator `end` is npos and the whole string is kept: "pt_BR" gives "pt", "nb" stays
  // "nb".
  std::string code(locale.substr(0, end));
  for (char& c : code)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  if (code == "no" || code == "nn") code = "nb";  // Norwegian: the written form the game has
  if (FindLanguage(code)) return code;
  return std::nullopt;
}

std::string SystemLanguage(const char* lcAll, const char* lcMessages, const char* lang) {
  // The first non-empty value decides even when its language is unknown: "C" before "de_DE" gives
  // "en", not "de".
  for (const char* v : {lcAll, lcMessages, lang})
    if (v && *v) return LanguageOfLocale(v).value_or("en");
  return "en";
}

std::string PlatformLanguage() {
#ifdef __EMSCRIPTEN__
  // "de-DE", "pt-BR": the page has no locale variables of its own.
  const char* browser = emscripten_run_script_string("String(navigator.language || '').slice(0, 32)");
  return SystemLanguage(nullptr, nullptr, browser);
#else
  return SystemLanguage(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
#endif
}

std::string ChooseLanguage(SettingsStore& settings, std::string_view forced, std::string_view system) {
  // An unknown or empty forced code falls through to the stored choice.
  if (FindLanguage(forced)) return std::string(forced);
  const std::string stored = settings.GetString(kLanguageKey);
  if (FindLanguage(stored)) return stored;
  const std::string chosen = FindLanguage(system) ? std::string(system) : "en";
  settings.SetString(kLanguageKey, chosen);
  return chosen;
}

}  // namespace eng
