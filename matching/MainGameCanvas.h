#pragma once
// The matching game's controller, on the scene's screen-pixel canvas: it lays out
// the board for each difficulty, chooses and shuffles the pictures, deals the cards
// one by one, runs the turns through one per-frame step that works off pending
// steps in a fixed priority (no timers: the engine time is compared with
// fTimeEnableInput), keeps the statistics and leaves for the main menu.
// Every sound goes through the one audio source on this object, so a new sound
// cuts off the one before.
#include <array>
#include <optional>
#include <string>

#include "engine/AudioDevice.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Task.h"
#include "matching/ECardType.h"
#include "matching/EDifficulty.h"
#include "matching/Grid.h"
#include "matching/SCard.h"

class MatchingGameButtonScript;

class MainGameCanvas : public eng::Component {
  CC_COMPONENT(MainGameCanvas)
 public:
  static constexpr const char* kImageFolder = "MatchingGameImages/";
  static constexpr float kFlipTime = 0.5f;
  static constexpr float kDealSlideTime = 0.2f;
  static constexpr float kFoundSlideTime = 0.25f;
  static constexpr float kOffBoardX = 3000;  // where found cards slide to, at the reference width

  // The three faces of the difficulty toggle: 0 shown while easy, 1 medium, 2 hard.
  std::array<eng::ObjectId, 3> DifficultyButtonsOBJ{};
  eng::Vec2 vecScreenSize{};
  float xScaling = 1;
  float yScaling = 1;
  int nFixedHorizontalPadding = 0;
  int nFixedVerticalPadding = 0;
  int nHPadding = 0;
  int nVPadding = 0;
  int nHPaddingBetweenCards = 0;
  int nVPaddingBetweenCards = 0;
  float fHButtonScaleFactor = 0;
  float fVButtonScaleFactor = 0;
  int nHButtonSize = 0;
  int nVButtonSize = 0;
  eng::ObjectId MatchingGameButtonPrefab;  // the card template
  eng::ObjectId GoMainGameSuccessCanvas;   // the results screen
  std::optional<Grid<eng::Vec3>> aVecCardPositions2X3;
  std::optional<Grid<eng::Vec3>> aVecCardPositions3X4;
  std::optional<Grid<eng::Vec3>> aVecCardPositions4X5;
  eng::Vec3 vecCardScale2X3{1, 1, 1};
  eng::Vec3 vecCardScale3X4{1, 1, 1};
  eng::Vec3 vecCardScale4X5{1, 1, 1};
  eng::ClipId DealAudio = 0, FlipAudio = 0, MatchCorrectAudio = 0, MatchWrongAudio = 0, GameCompleteAudio = 0;
  eng::ClipId MatchingGameOneAudio = 0, MatchingGameTwoAudio = 0, MatchingGameThreeAudio = 0,
              MatchingGameFourAudio = 0, MatchingGameFiveAudio = 0, MatchingGameSixAudio = 0,
              MatchingGameSevenAudio = 0, MatchingGameEightAudio = 0, MatchingGameNineAudio = 0,
              MatchingGameTenAudio = 0, MatchingGameElevenAudio = 0, MatchingGameTwelveAudio = 0;
  eng::ClipId CurrentAnimalAudioClip = 0;
  EDifficulty eDifficulty = ED_EASY;
  int nRows = 0;
  int nColumns = 0;
  Grid<SCard> aCards;
  Grid<eng::ObjectId> aGOCards;
  std::array<ECardType, kCardTypeCount> aCardTypes{};
  int nTotalPairs = 0;
  int nSolvedPairs = 0;
  bool bCardOpen = false;
  std::array<int, 2> vecLastSelectedCard{-1, -1};
  int nTotalTurns = 0;
  // Engine time in seconds, kept as the engine keeps it.
  double fTimeStarted = 0;
  double fTimeEnded = 0;
  double fTimeEnableInput = 0;
  bool bProcessInput = false;
  eng::ObjectId goPrevCard;
  eng::ObjectId goCurrCard;
  bool bTurnCardsDown = false;
  bool bWait = false;
  bool bChangeImage = false;
  bool bResetImage = false;
  bool bMatchFound = false;
  bool bShowGameOver = false;
  bool bIsSettingOriginalPos = false;
  int nCurrentCardBeingPlaced = 0;

  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  void OnButtonClicked(MatchingGameButtonScript& buttonScript);
  ECardType GetCardTypeForIndex(int nRow, int nCol) const;
  void ResetGame();
  void OnDifficultyButtonClicked();
  void MediumDifficulty();
  void HardDifficulty();
  void EasyDiff();
  void MidDiff();
  void HardDiff();
  void EnableInput() { bProcessInput = true; }
  void PlayMusic();
  void OnBackButtonClicked();

  int GetTotalPairs() const { return nTotalPairs; }
  int GetTotalAttempts() const { return nTotalTurns; }
  int GetTotalMisses() const { return nTotalTurns - nTotalPairs; }
  float GetAccuracy() const;
  float GetAccuracyPercentage() const;
  float GetTotalTime() const { return float(fTimeEnded - fTimeStarted); }

  // "MatchingGameOne" .. "MatchingGameTwelve" for a picture, "Face" (the card back) for anything else.
  static std::string PictureName(ECardType type);
  // The field holding a picture's own sound; null for anything but a picture.
  static eng::ClipId MainGameCanvas::*AnimalAudioField(ECardType type);

  // The position table and card scale of the current difficulty (null before it is laid out).
  const Grid<eng::Vec3>* CurrentPositions() const;
  eng::Vec3 CurrentScale() const;

 private:
  eng::Task DelayAds();
  void InitializeScreenSizeAndScaling();
  void InitializeScalingBasedOnDifficulty();
  void InitializeGame();
  void ChooseCardTypes();
  void InitializeCards();
  void CreateCardGameObjects();
  void SetPositionOfNextButton();
  std::string GetImageResourceName(ECardType type);
  void Cleanup();
  void SwitchDifficulty(EDifficulty d);
  void ShowToggleFace(int face);

  // The turn logic.
  bool CheckWinCondition();
  void RunNextStep();
  void StepChangeImage();
  void StepResetImage();
  void StepMatchFound();
  void StepWait();
  void StepTurnCardsDown();
  void StepShowGameOver();
  void ChangeImage();
  void ResetImage();
  void ShowSuccessScreen();
  bool OpensPair(MatchingGameButtonScript& card);

  std::optional<Grid<eng::Vec3>>& PositionsFor(EDifficulty d);
  eng::Vec3& ScaleFor(EDifficulty d);
  MatchingGameButtonScript* CardScript(eng::ObjectId card) const;
  void SetCardTexture(eng::ObjectId card, const std::string& resourceName);
  void Play(eng::ClipId clip);
  double Now() const;
};
