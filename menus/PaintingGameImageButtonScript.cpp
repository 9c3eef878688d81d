#include "menus/PaintingGameImageButtonScript.h"

#include <cctype>
#include <string>

#include "common/SettingsKeys.h"
#include "engine/Engine.h"
#include "menus/PaintingGameMenuPanelScript.h"

void PaintingGameImageButtonScript::OnPaintingGameMenuButtonClicked() {
  eng::Log& log = engine().log();
  log.Line("OnPaintingGameMenuButtonClicked");
  if (auto* grid = engine().world().GetComponent<class PaintingGameMenuPanelScript>(PaintingGameMenuPanelScript))
    grid->OnButtonClicked(ImageId, ImageAudio);
  log.Line(painting_items::EnumNameFor(ImageId) + "is image idddddddddddd");
  RememberPictureSound();
}

// The picture's sound is the number in its identifier's name, less one; the
// empty page and the more-to-come cell have no number and leave it as it was.
// This runs also when the tap itself was filtered out as a scroll.
void PaintingGameImageButtonScript::RememberPictureSound() {
  const std::string name = painting_items::EnumNameFor(ImageId);
  const bool oneDigit = name.size() == 6;
  const std::string tail = name.substr(name.size() - (oneDigit ? 1 : 2));
  for (char c : tail)
    if (!std::isdigit(static_cast<unsigned char>(c))) return;
  const int number = std::stoi(tail);
  if (!oneDigit) engine().log().Line(std::to_string(number) + " is finallllllll");
  engine().settings().SetInt(keys::PaintMusic, number - 1);
}
