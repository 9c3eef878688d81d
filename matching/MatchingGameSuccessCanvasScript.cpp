/*
 * Writes the board's totals into the results labels, and on play-again resets the board and hides
 * the screen; board and labels are looked up by id at each use, and a missing one is skipped.
 */
#include "matching/MatchingGameSuccessCanvasScript.h"

#include <string>

#include "ads/admobscript.h"
#include "engine/Engine.h"
#include "engine/Language.h"
#include "engine/UiText.h"
#include "matching/MainGameCanvas.h"
#include "matching/ResultsText.h"

void MatchingGameSuccessCanvasScript::Start() {
  AdsOnDevice(engine(), &admobscript::DestroyBannerAds);  // skipped inside the editor
}

void MatchingGameSuccessCanvasScript::OnGameOver() {
  // The leading :: reaches the class, which the id field of the same name hides here.
  auto* board = engine().world().GetComponent<::MainGameCanvas>(MainGameCanvas);
  if (!board) return;
  SetText(TextPairs, matching::FormatCount(board->nTotalPairs));
  SetText(TextAttempts, matching::FormatCount(board->nTotalTurns));
  // Attempts that found no pair: 64 attempts with 10 pairs give 54.
  SetText(TextMisses, matching::FormatCount(board->nTotalTurns - board->nTotalPairs));
  SetText(TextAccuracy, matching::FormatAccuracy(board->nTotalPairs, board->nTotalTurns, [&] {
    const eng::LanguageInfo* l = eng::FindLanguage(engine().language());
    return l ? l->decimalSeparator : '.';
  }()));
  // Part seconds are cut, not rounded: 125.9 shows as 02:05.
  SetText(TextTotalTime, matching::FormatTotalTime(board->fTimeEnded - board->fTimeStarted));
}

// The same difficulty again, with the pool turned on from where it stopped.
void MatchingGameSuccessCanvasScript::OnResetButtonClicked() {
  if (auto* board = engine().world().GetComponent<::MainGameCanvas>(MainGameCanvas)) board->ResetGame();
  // Outside the check above, so the screen closes even when the board is gone.
  gameObject().SetActive(false);
}

void MatchingGameSuccessCanvasScript::SetText(eng::ObjectId label, const std::string& text) {
  if (auto* t = engine().world().GetComponent<eng::UiText>(label)) t->text = text;
}
