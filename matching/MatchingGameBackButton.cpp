/*
 * A press puts the overlay up at once and leaves the exit to a coroutine, which looks the board up
 * only after its wait and loads the menu itself if none is found.
 */
#include "matching/MatchingGameBackButton.h"

#include "ads/admobscript.h"
#include "engine/Engine.h"
#include "matching/MainGameCanvas.h"

void MatchingGameBackButton::OnClicked() {
  AdsOnDevice(engine(), &admobscript::DestroyBannerAds);  // skipped inside the editor
  if (eng::GameObject* overlay = engine().world().Get(Loading)) overlay->SetActive(true);
  engine().StartCoroutine(*this, DisplayLevel(""));
}

eng::Task MatchingGameBackButton::DisplayLevel(std::string levelName) {
  co_await eng::WaitSeconds(kWait);
  if (auto* board = engine().world().GetComponent<::MainGameCanvas>(MainGameCanvas)) board->OnBackButtonClicked();
  else engine().LoadScene("MenuScreen");  // never leave the child behind the overlay
}
