#pragma once
// The tracing scene's controller: turns finger drags inside the drawing area into
// strokes, keeps the current character's strokes in memory and in its three
// stroke files, and steps through the letters and digits with their pictures,
// label and sound.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/AudioDevice.h"
#include "engine/Component.h"
#include "engine/FloatListCodec.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Sprite.h"
#include "engine/Task.h"
#include "strokes/StrokeFiles.h"

class DrawManager : public eng::Component {
  CC_COMPONENT(DrawManager)
 public:
  // Scene content.
  eng::ObjectId AlphabetLetter;             // image showing the character's picture
  std::vector<eng::Sprite> smallAlphabets;  // a to z
  std::vector<eng::Sprite> Alphabets;       // A to Z
  std::vector<eng::Sprite> Numbers;         // 1 to 9, then 10
  eng::ObjectId DrawLinePrefab;             // template: a line renderer and a DrawLine
  eng::ObjectId DrawArea;
  eng::ObjectId ChangeCaseButton;
  eng::ObjectId DisplayText;
  eng::ObjectId ChangeCaseButtonText;
  char16_t CurrentCharacter = u'A';  // the character 0 stands for 10

  eng::Color ColorSelected{1, 0.30196f, 0.30196f, 1};
  eng::FloatLists DrawnLinesXposition;
  eng::FloatLists DrawnLinesYposition;
  eng::FloatLists DrawnLinesColor;  // red, green, blue per stroke
  std::map<char16_t, std::vector<eng::ObjectId>> CharToLineRenderersMap;

  std::vector<eng::ClipId> AlphabetAudios;  // one per tracing item identifier
  eng::ObjectId StarPartciles;              // template of the star effect
  eng::ObjectId FullPageMark;               // the object carrying the FullPageCue, shown at a press on a full page
  std::vector<eng::Material> paticleMaterial;  // one per pencil number
  float ParticleEffectTimer = 2.0f;

  void Start() override;
  void Update() override;
  void OnRelayout(std::map<std::string, int>& carry) override;
  void OnSavePoint(SavePoint why) override;

  // Colour.
  void ChangeColor(eng::Color newColor);
  void OnColorChanged(eng::ObjectId go);

  // Strokes.
  void ResetLines();

  // Characters.
  void DisplayNextCharacter();
  void DisplayPreviousCharacter();
  void ChangeCharacterCase();
  void PlayCurrentCharacterSound();
  void SetAlphabetsImage();
  void OnChangeCaseButtonClicked();
  void HomeScene();

  std::int32_t currentCharacterIndex() const { return CurrentCharacterIndex; }
  // The file key of a character: upper-case letters are written twice (AA), so
  // they never share a name with their lower-case partner on a case-blind disk.
  static std::string StrokeFileKey(char16_t c);

 private:
  // Stroke capture.
  void BeginStroke(eng::Vec2 press);
  void ShowStarsAt(eng::Vec2 screen);
  // The character holds all a drawing may of `what`: the cue where the finger is,
  // and one log line a visit for each character found full.
  void ShowPageFull(eng::Vec2 at, const char* what);
  void WatchStrokeLimit();
  void EndStroke();
  void DropStrokeInProgress();
  void TakeCarriedCharacter();
  void DestroyLineRenderersForCurrentCharacter();
  void showParticleEffect(std::int32_t i, eng::Vec3 pos);
  eng::Task WaitAndKill(float waitTime);

  // Stroke files.
  void SavePointsListToFile();
  void LoadLineRenderersFromFile();
  void DeleteFilesForCurrentCharacter();
  strokes::StrokeLists Lists() { return {DrawnLinesXposition, DrawnLinesYposition, DrawnLinesColor}; }

  // Character sequence and layout.
  void StepCharacter(int step);
  void ReadStoredCharacter();
  void ChangeCharacterCaseBtnTextAndVisibility();
  void AdjustScaleForLetters();
  void AdjustPositionForLetters();
  void setNewYPositionForLetters();
  void SetLabelText(const std::string& text);
  void SetLabelFontSize(int size);
  void ShowCaseButton(bool visible);
  void SetCaseCaption(char16_t caption);

  eng::ObjectId CurrentLine;
  std::int32_t CurrentCharacterIndex = -1;
  std::vector<float> CurrentLineXpositions;
  std::vector<float> CurrentLineYpositions;
  bool LocalMouseDown = false;
  bool cutShown_ = false;  // the stroke in progress was cut at the drawing's limit, and the cue shown
  eng::ObjectId newParticleSystem;
  bool show = false;
  std::int32_t normalFontSizeForUpperCase = 920;
  std::int32_t normalFontSizeForLowerCase = 830;
  std::vector<eng::Vec3> points_;  // scratch for rebuilding strokes, reused across them
};
