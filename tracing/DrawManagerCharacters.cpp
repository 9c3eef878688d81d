// The character being traced: the scene's start, stepping through the letters or
// the digits, switching case, the label and picture, the sound and the way home.
#include <algorithm>
#include <string>

#include "ads/admobscript.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/UiImage.h"
#include "engine/UiText.h"
#include "common/TracingGameImageID.h"
#include "common/Enums.h"
#include "common/SettingsKeys.h"
#include "tracing/DrawManager.h"
#include "tracing/LetterLayout.h"

namespace {
// StepCharacter tells the two rows apart by comparing with kLastLetter alone, so the identifiers
// of the letters must lie below those of the digits, with nothing in between.
constexpr std::int32_t kFirstLetter = TGID_A, kLastLetter = TGID_Z;
constexpr std::int32_t kFirstDigit = TGID_1, kLastDigit = TGID_10;
constexpr eng::Vec3 kLabelPlace{-177, 50, -10};
constexpr const char* kCarriedIndex = "TracingGame.index";
constexpr const char* kCarriedCharacter = "TracingGame.character";
}  // namespace

// The index alone would lose the case, since ChangeCharacterCase changes only the character; so
// both travel, the character widened to an int and narrowed again in TakeCarriedCharacter.
void DrawManager::OnRelayout(std::map<std::string, int>& carry) {
  carry[kCarriedIndex] = CurrentCharacterIndex;
  carry[kCarriedCharacter] = CurrentCharacter;
}

// Laid out again for a new screen size, the scene goes on with the character the
// child had stepped to, in its case, rather than the menu's choice.
void DrawManager::TakeCarriedCharacter() {
  const auto& carried = engine().carried();
  auto index = carried.find(kCarriedIndex), character = carried.find(kCarriedCharacter);
  // Both entries or neither: an index without its character could pair the sound of one item with
  // the strokes of another.
  if (index == carried.end() || character == carried.end()) return;
  // The same range ReadStoredCharacter accepts, -1 meaning no choice. Outside it the values
  // already read from the settings stand.
  if (index->second < -1 || index->second > kLastDigit) return;
  CurrentCharacterIndex = index->second;
  CurrentCharacter = char16_t(character->second);
  // ReadStoredCharacter has set the clip for the stored item, so it must be set again for the
  // carried index; -1 or an index past the list gives clip 0.
  if (auto* audio = gameObject().Get<eng::AudioSource>())
    audio->clip = CurrentCharacterIndex >= 0 && size_t(CurrentCharacterIndex) < AlphabetAudios.size()
                      ? AlphabetAudios[size_t(CurrentCharacterIndex)]
                      : 0;
}

// The character is settled first, stored choice and then carried one, because the label, the case
// button, the stroke files and the picture all follow from it.
void DrawManager::Start() {
  if (!AdsOffForRun(engine()) && admobscript::instance) admobscript::instance->bannerAD();
  LocalMouseDown = false;
  if (auto* audio = gameObject().Get<eng::AudioSource>())
    audio->SetVolume(engine().settings().GetFloat(keys::SoundVolume, keys::SoundVolumeDefault));
  ReadStoredCharacter();
  TakeCarriedCharacter();
  if (auto* label = engine().world().GetComponent<eng::UiText>(DisplayText)) {
    label->lineSpacing = 0;
    label->fontStyle = eng::FontStyle::Bold;
  }
  // This also looks up a picture, but from the text the label held before; the SetAlphabetsImage
  // call at the end picks the one for the new text.
  AdjustScaleForLetters();
  SetLabelText(letters::LabelTextFor(CurrentCharacter));
  if (CurrentCharacter == u'0') SetLabelFontSize(820);
  if (CurrentCharacterIndex >= kFirstLetter && CurrentCharacterIndex <= kLastLetter)
    ChangeCharacterCaseBtnTextAndVisibility();
  else
    ShowCaseButton(false);
  // LoadLineRenderersFromFile appends to the character's list, so ids left in the map would stay
  // in front of the rebuilt strokes.
  CharToLineRenderersMap.clear();
  ColorSelected = {1, 0.30196f, 0.30196f, 1};
  LoadLineRenderersFromFile();
  SetAlphabetsImage();
}

// With -1, stored or put in place of a bad value, it returns early: CurrentCharacter keeps the
// value it had ('A' by default) and the clip is left alone.
void DrawManager::ReadStoredCharacter() {
  std::int32_t id = engine().settings().GetInt(keys::TracingingGameImageId, keys::TracingingGameImageIdDefault);
  if (id < -1 || id > kLastDigit) {
    // Only the tracing menu writes this key; anything else is no choice at all.
    engine().log().Warn("DrawManager: stored " + std::string(keys::TracingingGameImageId) + " " +
                        std::to_string(id) + " is not a tracing item; no character chosen");
    id = -1;
  }
  CurrentCharacterIndex = id;
  if (id == -1) return;
  CurrentCharacter = tracing_items::CharFor(id);
  if (auto* audio = gameObject().Get<eng::AudioSource>())
    audio->clip = size_t(id) < AlphabetAudios.size() ? AlphabetAudios[size_t(id)] : 0;
}

void DrawManager::DisplayNextCharacter() { StepCharacter(+1); }
void DrawManager::DisplayPreviousCharacter() { StepCharacter(-1); }

// Moves one place within the current row and swaps everything tied to the character. An index
// outside both rows changes no character, but the layout and picture are still refreshed.
void DrawManager::StepCharacter(int step) {
  const std::int32_t i = CurrentCharacterIndex;
  if (i >= kFirstLetter && i <= kLastDigit) {
    // Letters and digits are separate rows with ends: no wrap, no jump between them.
    bool letter = i <= kLastLetter;
    // At an end the clamp gives back the same index: kLastLetter + 1 becomes kLastLetter, so j ==
    // i and no strokes are dropped, no files read and no sound played.
    std::int32_t j = std::clamp(i + step, letter ? kFirstLetter : kFirstDigit, letter ? kLastLetter : kLastDigit);
    if (j != i) {
      CurrentCharacterIndex = j;
      auto* audio = gameObject().Get<eng::AudioSource>();
      if (audio) audio->clip = size_t(j) < AlphabetAudios.size() ? AlphabetAudios[size_t(j)] : 0;
      // Must run while CurrentCharacter still names the character being left, since the line map
      // is keyed by it.
      DestroyLineRenderersForCurrentCharacter();
      engine().data().RetryUnsaved();  // a save point: what a failed write kept goes now
      CurrentCharacter = tracing_items::CharFor(j);
      SetLabelText(letters::LabelTextFor(CurrentCharacter));
      if (CurrentCharacter == u'0') SetLabelFontSize(820);
      if (audio) audio->Play();
      ChangeCharacterCaseBtnTextAndVisibility();
      // Needs the new CurrentCharacter, which selects both the stroke files and the map entry that
      // receives the rebuilt lines.
      LoadLineRenderersFromFile();
    }
  }
  AdjustScaleForLetters();
  SetAlphabetsImage();
}

// Expects a letter: codes above 90 lose 32 and the others gain it, so 'a' (97) becomes 'A' (65)
// and back. The index and the sound clip stay, as both cases share them; the strokes do not,
// because each case has its own files.
void DrawManager::ChangeCharacterCase() {
  DestroyLineRenderersForCurrentCharacter();
  engine().data().RetryUnsaved();  // a save point: what a failed write kept goes now
  SetCaseCaption(CurrentCharacter);  // the caption now offers the case being left
  CurrentCharacter = CurrentCharacter > 90 ? char16_t(CurrentCharacter - 32) : char16_t(CurrentCharacter + 32);
  SetLabelText(letters::LabelTextFor(CurrentCharacter));
  AdjustScaleForLetters();
  LoadLineRenderersFromFile();
}

// Digits have codes 48 to 57 and letters start at 65, so the test at 61 hides the button for
// digits. The caption is written even then, but OtherCase gives a useful one only for letters.
void DrawManager::ChangeCharacterCaseBtnTextAndVisibility() {
  ShowCaseButton(CurrentCharacter >= 61);
  SetCaseCaption(letters::OtherCase(CurrentCharacter));
}

void DrawManager::PlayCurrentCharacterSound() {
  if (auto* audio = gameObject().Get<eng::AudioSource>()) audio->Play();
}

// Sets the size, then the position, then the picture through AdjustPositionForLetters. The base
// size counts only where TunedFontSizeFor has no entry, which means characters that are neither
// letters nor digits.
void DrawManager::AdjustScaleForLetters() {
  const auto screen = letters::ScreenCaseFor(engine().screenWidth(), engine().screenHeight());
  int size = CurrentCharacter < 91 ? normalFontSizeForUpperCase : normalFontSizeForLowerCase;
  if (auto tuned = letters::TunedFontSizeFor(CurrentCharacter, screen)) size = *tuned;
  if (CurrentCharacter == u'0') SetLabelText("10");
  SetLabelFontSize(size);
  AdjustPositionForLetters();
}

void DrawManager::AdjustPositionForLetters() {
  SetAlphabetsImage();
  const int w = engine().screenWidth(), h = engine().screenHeight();
  eng::Log& log = engine().log();
  log.Line("AdjustPositionForLetters = (" + std::to_string(w) + "," + std::to_string(h) + ")");
  const auto screen = letters::ScreenCaseFor(w, h);
  switch (screen) {
    case letters::ScreenCase::Small480x320: log.Line("AdjustPositionForLetters = 480"); break;
    case letters::ScreenCase::Wide854x480: log.Line("AdjustPositionForLetters = 854"); break;
    case letters::ScreenCase::Other: log.Line("AdjustPositionForLetters = else"); break;
  }
  // When this is false the label is not moved back anywhere; it stays where it last was.
  if (letters::PlacesLabelFor(CurrentCharacter, screen)) setNewYPositionForLetters();
}

void DrawManager::setNewYPositionForLetters() {
  if (eng::GameObject* label = engine().world().Get(DisplayText)) label->SetAnchoredPosition3D(kLabelPlace);
  SetAlphabetsImage();
}

// Goes by the label's text, not by CurrentCharacter, so the text must be set before the call. A
// text that matches no character leaves the present picture as it is.
void DrawManager::SetAlphabetsImage() {
  auto* label = engine().world().GetComponent<eng::UiText>(DisplayText);
  if (!label) return;
  auto picture = letters::PictureForLabel(label->text);
  if (!picture) return;
  eng::Log& log = engine().log();
  if (label->text == "A A") log.Line("remain same");
  if (label->text == "a a") log.Line("worsks");
  log.Line("success");
  const std::vector<eng::Sprite>& set = picture->set == letters::PictureSet::Upper   ? Alphabets
                                        : picture->set == letters::PictureSet::Lower ? smallAlphabets
                                                                                     : Numbers;
  auto* image = engine().world().GetComponent<eng::UiImage>(AlphabetLetter);
  // A sprite list shorter than its row is allowed: the index is checked first, and the previous
  // picture then stays.
  if (!image || size_t(picture->index) >= set.size()) return;
  image->sprite = set[size_t(picture->index)];
  // Without its picture the character is still shown by the label; an empty
  // image would otherwise paint a plain box over the board.
  image->color.a = image->sprite ? 1.f : 0.f;
}

void DrawManager::OnChangeCaseButtonClicked() { SetAlphabetsImage(); }

// Tests the same condition as Start, so the banner requested there is taken down before the menu
// loads.
void DrawManager::HomeScene() {
  if (!AdsOffForRun(engine()) && admobscript::instance) admobscript::instance->DestroyBannerAds();
  engine().LoadScene(Enums::ToString(Enums::SceneName::MenuScreen));
}

// This setter and the three after it look their object up on each call and do nothing when it is
// not found.
void DrawManager::SetLabelText(const std::string& text) {
  if (auto* label = engine().world().GetComponent<eng::UiText>(DisplayText)) label->text = text;
}

void DrawManager::SetLabelFontSize(int size) {
  if (auto* label = engine().world().GetComponent<eng::UiText>(DisplayText)) label->fontSize = size;
}

void DrawManager::ShowCaseButton(bool visible) {
  if (eng::GameObject* button = engine().world().Get(ChangeCaseButton)) button->SetActive(visible);
}

void DrawManager::SetCaseCaption(char16_t caption) {
  if (auto* text = engine().world().GetComponent<eng::UiText>(ChangeCaseButtonText))
    text->text = letters::ToText(caption);
}
