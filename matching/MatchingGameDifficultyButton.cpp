/*
 * Forwards taps to the board, which is looked up by object id on each tap; when the lookup finds
 * none, the tap does nothing. The board's OnDifficultyButtonClicked serves as the easy entry.
 */
#include "matching/MatchingGameDifficultyButton.h"

#include "engine/Engine.h"
#include "matching/MainGameCanvas.h"

namespace {
::MainGameCanvas* Board(eng::Engine& e, eng::ObjectId id) { return e.world().GetComponent<::MainGameCanvas>(id); }
}  // namespace

void MatchingGameDifficultyButton::OnClickedEasy() {
  if (auto* b = Board(engine(), MainGameCanvas)) b->OnDifficultyButtonClicked();
}

void MatchingGameDifficultyButton::OnClickedMidium() {
  if (auto* b = Board(engine(), MainGameCanvas)) b->MediumDifficulty();
}

void MatchingGameDifficultyButton::OnClickedHard() {
  if (auto* b = Board(engine(), MainGameCanvas)) b->HardDifficulty();
}
