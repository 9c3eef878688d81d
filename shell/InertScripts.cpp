/*
 * A button handler that logs and loads a scene, and a tracker that follows the pointer after a
 * press.
 */
#include "shell/InertScripts.h"

#include "engine/Engine.h"

void ButtonClicked::OnButtonClicked(eng::ObjectId) {
  engine().log().Line("ButtonClicked.OnButtonClicked");
  engine().LoadScene("TestLevel");
}

void InputSystem::Update() {
  const eng::Input& in = engine().input();
  // Stays set after release, so tracking goes on.
  if (in.pointerDown() && !bLeftButtonDown) bLeftButtonDown = true;
  if (!bLeftButtonDown) return;
  eng::Vec2 p = in.pointerPosition();
  eng::Vec3 now{p.x, p.y, 0};
  if (!(now == vec3PrevMousePos)) vec3PrevMousePos = now;
}
