/*
 * Leaves the painting scene: the back key and the back button each log a line and load the
 * painting menu, while HomeScene loads MenuScreen without logging.
 */
#include "painting/PaintingGameCanvasScript.h"

#include "engine/Engine.h"

void PaintingGameCanvasScript::Update() {
  if (!engine().input().backDown()) return;
  engine().log().Line("PaintingGameCanvasScript KeyCode.Escape");
  engine().LoadScene("PaintingGameMenu");
}

void PaintingGameCanvasScript::OnBackButtonClicked() {
  engine().log().Line("PaintingGameCanvasScript OnBackButtonClicked");
  engine().LoadScene("PaintingGameMenu");
}

void PaintingGameCanvasScript::HomeScene() { engine().LoadScene("MenuScreen"); }
