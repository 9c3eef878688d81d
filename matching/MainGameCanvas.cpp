// The board: scene start, layout per difficulty, pictures, deck, dealing,
// difficulty switches and tear-down. The turns are in MainGameCanvasTurns.cpp.
#include "matching/MainGameCanvas.h"

#include <algorithm>

#include "ads/admobscript.h"
#include "common/SettingsKeys.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/UiImage.h"
#include "matching/BoardLayout.h"
#include "matching/LogText.h"
#include "matching/MatchingGameButtonScript.h"

namespace {

constexpr double kDelayAdsWait = 0.2;
constexpr double kDealInterval = 0.2;
constexpr eng::Vec3 kWaitingPlace{-2000, 10, 0};  // off screen to the left
constexpr eng::Vec3 kDealFrom{-800, -550, 0};     // off screen at the bottom left
constexpr int kShuffleSwaps = 10;
constexpr int kPoolRotations = 3;

}  // namespace

void MainGameCanvas::Start() {
  if (!AdsOffForRun(engine())) engine().StartCoroutine(*this, DelayAds());
  float volume = engine().settings().GetFloat(keys::SoundVolume, keys::SoundVolumeDefault);
  if (auto* source = gameObject().Get<eng::AudioSource>()) source->SetVolume(volume);
  engine().log().Line("SoundVolume " + matching::LogText(volume));
  if (auto* results = engine().world().Get(GoMainGameSuccessCanvas)) results->SetActive(false);
  for (int i = 0; i < kCardTypeCount; ++i) aCardTypes[size_t(i)] = ECardType(ECT_ONE + i);
  InitializeScreenSizeAndScaling();
  eDifficulty = ED_EASY;
  InitializeScalingBasedOnDifficulty();
  InitializeGame();
  bShowGameOver = bTurnCardsDown = bWait = bChangeImage = bResetImage = false;
}

eng::Task MainGameCanvas::DelayAds() {
  co_await eng::WaitSeconds(kDelayAdsWait);
  AdsOnDevice(engine(), &admobscript::SmartBannerAds);
}

// Rows are placed down from the top of the screen; their heights and gaps scale
// with the screen's height, or with the part above the banner strip where the
// board would otherwise reach into it.
void MainGameCanvas::InitializeScreenSizeAndScaling() {
  vecScreenSize = {float(engine().screenWidth()), float(engine().screenHeight())};
  matching::BoardScaling s = matching::ScalingAboveBanner(ui::UnitsOf(engine()));
  xScaling = s.x;
  yScaling = s.y;
}

std::optional<Grid<eng::Vec3>>& MainGameCanvas::PositionsFor(EDifficulty d) {
  switch (d) {
    case ED_MEDIUM: return aVecCardPositions3X4;
    case ED_HARD: return aVecCardPositions4X5;
    default: return aVecCardPositions2X3;
  }
}

eng::Vec3& MainGameCanvas::ScaleFor(EDifficulty d) {
  switch (d) {
    case ED_MEDIUM: return vecCardScale3X4;
    case ED_HARD: return vecCardScale4X5;
    default: return vecCardScale2X3;
  }
}

const Grid<eng::Vec3>* MainGameCanvas::CurrentPositions() const {
  auto& table = const_cast<MainGameCanvas*>(this)->PositionsFor(eDifficulty);
  return table ? &*table : nullptr;
}

eng::Vec3 MainGameCanvas::CurrentScale() const { return const_cast<MainGameCanvas*>(this)->ScaleFor(eDifficulty); }

// Once per difficulty and scene: switching back reuses the table. The table is
// sized from the difficulty being laid out, not from the current board.
void MainGameCanvas::InitializeScalingBasedOnDifficulty() {
  if (!matching::GridSizeFor(eDifficulty) || PositionsFor(eDifficulty)) return;
  auto l = matching::ComputeBoardLayout(eDifficulty, xScaling, yScaling, vecScreenSize.y);
  nHPadding = l->nHPadding;
  nVPadding = l->nVPadding;
  nHButtonSize = l->nHButtonSize;
  nVButtonSize = l->nVButtonSize;
  nFixedHorizontalPadding = l->nFixedHorizontalPadding;
  nFixedVerticalPadding = l->nFixedVerticalPadding;
  nHPaddingBetweenCards = l->nHPaddingBetweenCards;
  nVPaddingBetweenCards = l->nVPaddingBetweenCards;
  fHButtonScaleFactor = l->fHButtonScaleFactor;
  fVButtonScaleFactor = l->fVButtonScaleFactor;
  PositionsFor(eDifficulty) = std::move(l->positions);
  ScaleFor(eDifficulty) = l->scale;
}

void MainGameCanvas::InitializeGame() {
  if (auto grid = matching::GridSizeFor(eDifficulty)) {
    nRows = grid->rows;
    nColumns = grid->columns;
  }
  bCardOpen = false;
  nSolvedPairs = 0;
  nTotalPairs = nRows * nColumns / 2;
  vecLastSelectedCard = {-1, -1};
  nTotalTurns = 0;
  aCards = Grid<SCard>(nRows, nColumns);
  ChooseCardTypes();
  InitializeCards();
  fTimeStarted = Now();
  engine().log().Line("game initialized at : " + matching::LogText(fTimeStarted));
}

// The pool keeps its cyclic order, so the pictures in play are always a run of
// neighbours in ECT_ONE .. ECT_TWELVE, ECT_ONE.
void MainGameCanvas::ChooseCardTypes() {
  for (int i = 0; i < kPoolRotations; ++i) {
    int s = engine().random().Range(2, 11);
    std::rotate(aCardTypes.begin(), aCardTypes.begin() + s, aCardTypes.end());
  }
}

// The last card of the deck is never swapped: the bottom-right card always
// carries the last picture of the run.
void MainGameCanvas::InitializeCards() {
  const int pairs = nTotalPairs, count = 2 * pairs;
  std::vector<ECardType> deck(size_t(std::max(count, 0)));
  for (int i = 0; i < pairs; ++i) deck[size_t(i)] = deck[size_t(i + pairs)] = aCardTypes[size_t(i)];
  eng::Random& random = engine().random();
  for (int i = 0; i < kShuffleSwaps && count >= 4; ++i) {
    int a = random.Range(1, count - 2);
    int b = random.Range(0, a - 1);
    int c = random.Range(a, count - 1);
    std::swap(deck[size_t(b)], deck[size_t(c)]);
  }
  for (int i = 0; i < count; ++i) aCards.at(i / nColumns, i % nColumns).eType = deck[size_t(i)];
  CreateCardGameObjects();
}

void MainGameCanvas::CreateCardGameObjects() {
  aGOCards = Grid<eng::ObjectId>(nRows, nColumns);
  nCurrentCardBeingPlaced = 0;
  bIsSettingOriginalPos = true;
  bProcessInput = false;  // taps wait until the dealing is over
  eng::World& world = engine().world();
  for (int r = 0; r < nRows; ++r)
    for (int c = 0; c < nColumns; ++c) {
      eng::ObjectId card = world.Instantiate(MatchingGameButtonPrefab, kWaitingPlace, objectId());
      if (eng::GameObject* o = world.Get(card)) o->SetLocalScale(CurrentScale());
      aGOCards.at(r, c) = card;
    }
}

// One card per call, row by row from the top left; the card is playable from now on.
void MainGameCanvas::SetPositionOfNextButton() {
  const int k = nCurrentCardBeingPlaced, row = k / nColumns, column = k % nColumns;
  const Grid<eng::Vec3>* table = CurrentPositions();
  if (MatchingGameButtonScript* card = CardScript(aGOCards.at(row, column)); card && table) {
    card->nRow = row;
    card->nCol = column;
    card->mainGameCanvas = objectId();
    card->gameObject().SetName("card_" + std::to_string(row) + "_" + std::to_string(column));
    Play(DealAudio);
    card->SetInitialPosition(kDealFrom, table->at(row, column), kDealSlideTime);
  }
  if (++nCurrentCardBeingPlaced >= 2 * nTotalPairs) bIsSettingOriginalPos = false;
  fTimeEnableInput = Now() + kDealInterval;
}

std::string MainGameCanvas::PictureName(ECardType type) {
  static constexpr const char* kNames[] = {"MatchingGameOne",   "MatchingGameTwo",    "MatchingGameThree",
                                           "MatchingGameFour",  "MatchingGameFive",   "MatchingGameSix",
                                           "MatchingGameSeven", "MatchingGameEight",  "MatchingGameNine",
                                           "MatchingGameTen",   "MatchingGameEleven", "MatchingGameTwelve"};
  return type >= ECT_ONE && type <= ECT_TWELVE ? kNames[type - ECT_ONE] : "Face";
}

eng::ClipId MainGameCanvas::*MainGameCanvas::AnimalAudioField(ECardType type) {
  static constexpr eng::ClipId MainGameCanvas::*kSounds[] = {
      &MainGameCanvas::MatchingGameOneAudio,    &MainGameCanvas::MatchingGameTwoAudio,
      &MainGameCanvas::MatchingGameThreeAudio,  &MainGameCanvas::MatchingGameFourAudio,
      &MainGameCanvas::MatchingGameFiveAudio,   &MainGameCanvas::MatchingGameSixAudio,
      &MainGameCanvas::MatchingGameSevenAudio,  &MainGameCanvas::MatchingGameEightAudio,
      &MainGameCanvas::MatchingGameNineAudio,   &MainGameCanvas::MatchingGameTenAudio,
      &MainGameCanvas::MatchingGameElevenAudio, &MainGameCanvas::MatchingGameTwelveAudio};
  return type >= ECT_ONE && type <= ECT_TWELVE ? kSounds[type - ECT_ONE] : nullptr;
}

// The name of a picture's texture; a real picture also becomes the one whose sound plays next.
std::string MainGameCanvas::GetImageResourceName(ECardType type) {
  if (auto field = AnimalAudioField(type)) CurrentAnimalAudioClip = this->*field;
  return PictureName(type);
}

ECardType MainGameCanvas::GetCardTypeForIndex(int nRow, int nCol) const {
  if (nRow < 0 || nCol < 0 || nRow >= nRows || nCol >= nColumns || !aCards.Contains(nRow, nCol)) return ECT_INVALID;
  return aCards.at(nRow, nCol).eType;
}

void MainGameCanvas::Cleanup() {
  for (int r = 0; r < nRows; ++r)
    for (int c = 0; c < nColumns; ++c)
      if (aGOCards.Contains(r, c)) engine().world().Destroy(aGOCards.at(r, c));
  bShowGameOver = false;
  goPrevCard = goCurrCard = {};
}

void MainGameCanvas::ResetGame() {
  Cleanup();
  InitializeGame();
}

void MainGameCanvas::SwitchDifficulty(EDifficulty d) {
  Cleanup();
  eDifficulty = d;
  InitializeScalingBasedOnDifficulty();
  InitializeGame();
}

void MainGameCanvas::OnDifficultyButtonClicked() { SwitchDifficulty(ED_EASY); }
void MainGameCanvas::MediumDifficulty() { SwitchDifficulty(ED_MEDIUM); }
void MainGameCanvas::HardDifficulty() { SwitchDifficulty(ED_HARD); }

// The toggle shows the current difficulty; a tap moves on to the next one.
void MainGameCanvas::EasyDiff() {
  MediumDifficulty();
  ShowToggleFace(1);
}
void MainGameCanvas::MidDiff() {
  HardDifficulty();
  ShowToggleFace(2);
}
void MainGameCanvas::HardDiff() {
  OnDifficultyButtonClicked();
  ShowToggleFace(0);
}

void MainGameCanvas::ShowToggleFace(int face) {
  for (int i = 0; i < int(DifficultyButtonsOBJ.size()); ++i)
    if (eng::GameObject* o = engine().world().Get(DifficultyButtonsOBJ[size_t(i)])) o->SetActive(i == face);
}

void MainGameCanvas::OnBackButtonClicked() { engine().LoadScene("MenuScreen"); }

void MainGameCanvas::OnDisable() {
  AdsOnDevice(engine(), &admobscript::DestroyBannerAds);  // skipped inside the editor
}

void MainGameCanvas::OnDestroy() {
  for (eng::ObjectId card : aGOCards.cells) engine().world().Destroy(card);
}

MatchingGameButtonScript* MainGameCanvas::CardScript(eng::ObjectId card) const {
  return engine().world().GetComponent<MatchingGameButtonScript>(card);
}

void MainGameCanvas::Play(eng::ClipId clip) {
  if (!clip) return;  // no clip: nothing plays, and nothing is cut off
  auto* source = gameObject().Get<eng::AudioSource>();
  if (!source) return;
  source->clip = clip;
  source->Play();
}

double MainGameCanvas::Now() const { return engine().time(); }
