// The turns: a tap, the win test, and the per-frame step that spreads each
// attempt's reactions over time. One step per frame at most, in a fixed
// priority, each naming the earliest time of the next.

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/UiImage.h"
#include "matching/MainGameCanvas.h"
#include "matching/LogText.h"
#include "matching/MatchingGameButtonScript.h"
#include "matching/MatchingGameSuccessCanvasScript.h"

namespace {

constexpr double kPictureShown = 0.25;     // from a tap to the narrowest point of the flip
constexpr double kPairFoundPause = 1.0;    // a found pair stays in view before it leaves
constexpr double kStepGap = 0.25;
constexpr double kWaitPause = 0.5;

}  // namespace

void MainGameCanvas::OnButtonClicked(MatchingGameButtonScript& card) {
  engine().log().Line("itutuutututu");
  Play(FlipAudio);
  if (!bProcessInput) return;
  bMatchFound = false;
  const int row = card.nRow, column = card.nCol;
  if (!aCards.Contains(row, column) || row >= nRows || column >= nColumns) return;
  if (vecLastSelectedCard == std::array<int, 2>{row, column}) return;
  if (aCards.at(row, column).eState != ECS_CLOSED) return;
  bool secondCard = OpensPair(card);
  card.TurnUp(kFlipTime);
  bProcessInput = false;
  fTimeEnableInput = Now() + kPictureShown;
  bChangeImage = true;
  if (secondCard && bMatchFound && CheckWinCondition()) {
    bWait = true;
    bShowGameOver = true;
  }
}

// Records the tapped card in the attempt; true when it was the second card.
bool MainGameCanvas::OpensPair(MatchingGameButtonScript& card) {
  SCard& cell = aCards.at(card.nRow, card.nCol);
  if (!bCardOpen) {
    vecLastSelectedCard = {card.nRow, card.nCol};
    cell.eState = ECS_OPEN;
    goCurrCard = card.objectId();
    bCardOpen = true;
    return false;
  }
  goPrevCard = aGOCards.at(vecLastSelectedCard[0], vecLastSelectedCard[1]);
  goCurrCard = card.objectId();
  if (aCards.at(vecLastSelectedCard[0], vecLastSelectedCard[1]).eType == cell.eType) {
    cell.eState = ECS_MATCHED;
    bMatchFound = true;
    ++nSolvedPairs;
  } else {
    cell.eState = ECS_OPEN;
    bTurnCardsDown = true;
    bWait = true;
  }
  ++nTotalTurns;
  vecLastSelectedCard = {-1, -1};
  bCardOpen = false;
  return true;
}

bool MainGameCanvas::CheckWinCondition() {
  if (nSolvedPairs != nTotalPairs) return false;
  fTimeEnded = Now();
  engine().log().Line("Start Time : " + matching::LogText(fTimeStarted));
  engine().log().Line("End Time : " + matching::LogText(fTimeEnded));
  return true;
}

void MainGameCanvas::Update() {
  if (!bProcessInput && Now() > fTimeEnableInput) RunNextStep();
  if (engine().input().backDown()) {  // at any moment, also while dealing or over the results
    Cleanup();
    engine().LoadScene("MenuScreen");
  }
}

// The pending steps in their priority: the first one set runs, and only it.
void MainGameCanvas::RunNextStep() {
  struct Row {
    bool MainGameCanvas::*pending;
    const char* log;
    void (MainGameCanvas::*run)();
  };
  static constexpr Row kSteps[] = {
      {&MainGameCanvas::bChangeImage, " bChangeImage ", &MainGameCanvas::StepChangeImage},
      {&MainGameCanvas::bResetImage, " bResetImage ", &MainGameCanvas::StepResetImage},
      {&MainGameCanvas::bMatchFound, " bMatchFound ", &MainGameCanvas::StepMatchFound},
      {&MainGameCanvas::bWait, " bWait ", &MainGameCanvas::StepWait},
      {&MainGameCanvas::bTurnCardsDown, " bTurnCardsDown ", &MainGameCanvas::StepTurnCardsDown},
      {&MainGameCanvas::bShowGameOver, " bShowGameOver ", &MainGameCanvas::StepShowGameOver},
      {&MainGameCanvas::bIsSettingOriginalPos, " bIsSettingOriginalPos ", &MainGameCanvas::SetPositionOfNextButton},
  };
  for (const Row& step : kSteps)
    if (this->*step.pending) {
      engine().log().Line(step.log);
      (this->*step.run)();
      return;
    }
  bProcessInput = true;  // nothing pending: the board takes taps
}

void MainGameCanvas::StepWait() {
  bWait = false;
  fTimeEnableInput = Now() + kWaitPause;
}

void MainGameCanvas::StepShowGameOver() {
  bShowGameOver = false;
  ShowSuccessScreen();
}

// A new game started during the attempt leaves no card: the step only ends.
void MainGameCanvas::StepChangeImage() {
  bChangeImage = false;
  if (!CardScript(goCurrCard)) return;
  ChangeImage();
  Play(CurrentAnimalAudioClip);
  fTimeEnableInput = Now() + (bMatchFound ? kPairFoundPause : kStepGap);
}

void MainGameCanvas::StepResetImage() {
  ResetImage();
  bResetImage = false;
  fTimeEnableInput = Now() + kStepGap;
}

// Found cards leave to the right; the target scales with the screen, so it is
// beyond the edge of every screen shape (wide tablets included).
void MainGameCanvas::StepMatchFound() {
  const eng::Vec3 away{kOffBoardX * xScaling, 0, 0};
  for (eng::ObjectId id : {goPrevCard, goCurrCard})
    if (MatchingGameButtonScript* card = CardScript(id))
      card->SetInitialPosition(card->gameObject().WorldPosition(), away, kFoundSlideTime);
  bMatchFound = false;
  Play(MatchCorrectAudio);
  fTimeEnableInput = Now() + kStepGap;
}

void MainGameCanvas::StepTurnCardsDown() {
  bTurnCardsDown = false;
  bResetImage = true;
  for (eng::ObjectId id : {goPrevCard, goCurrCard})
    if (MatchingGameButtonScript* card = CardScript(id)) card->TurnDown(kFlipTime);
  Play(MatchWrongAudio);
  fTimeEnableInput = Now() + kStepGap;
}

void MainGameCanvas::ChangeImage() {
  MatchingGameButtonScript* card = CardScript(goCurrCard);
  if (!card) return;
  ECardType type = aCards.Contains(card->nRow, card->nCol) ? aCards.at(card->nRow, card->nCol).eType : ECT_INVALID;
  SetCardTexture(goCurrCard, GetImageResourceName(type));
}

void MainGameCanvas::ResetImage() {
  for (eng::ObjectId id : {goPrevCard, goCurrCard}) {
    MatchingGameButtonScript* card = CardScript(id);
    if (!card) continue;
    SetCardTexture(id, GetImageResourceName(ECT_INVALID));
    if (aCards.Contains(card->nRow, card->nCol)) aCards.at(card->nRow, card->nCol).eState = ECS_CLOSED;
  }
}

// A picture that cannot be loaded leaves the card without one (the loader logs
// it once); the card still turns, matches and leaves.
void MainGameCanvas::SetCardTexture(eng::ObjectId card, const std::string& resourceName) {
  eng::GameObject* o = engine().world().Get(card);
  auto* image = o ? o->GetInChildren<eng::UiRawImage>(true) : nullptr;
  if (!image) return;
  image->texture = engine().resources().LoadSprite(kImageFolder + resourceName).texture;
}

void MainGameCanvas::ShowSuccessScreen() {
  eng::GameObject* results = engine().world().Get(GoMainGameSuccessCanvas);
  if (results) {
    if (auto* script = results->Get<MatchingGameSuccessCanvasScript>()) script->OnGameOver();
    results->SetActive(true);
  }
  Play(GameCompleteAudio);
}

void MainGameCanvas::PlayMusic() {
  if (!bChangeImage) Play(CurrentAnimalAudioClip);
}

float MainGameCanvas::GetAccuracy() const {
  return nTotalTurns > 0 ? float(nTotalPairs) / float(nTotalTurns) : 0.0f;
}

float MainGameCanvas::GetAccuracyPercentage() const { return GetAccuracy() * 100.0f; }
