#pragma once
// An on-screen message line for developers, drawn over every scene and kept
// across scene changes. Separate from the platform log; nothing in the game
// writes to it.
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/KeptServices.h"

namespace eng { class UiText; }

class DebugLog : public eng::Component {
  CC_COMPONENT(DebugLog)
 public:
  eng::ObjectId text;  // the label that shows the message

  // The one log component; creates the overlay on first use (or after it was destroyed).
  static DebugLog* Get(eng::Engine& e);
  void WriteLog(const std::string& strMessage);
  void Start() override;

  // The overlay of the engine that made it last; empty once it or its engine is gone.
  static eng::KeptObjectView<DebugLog> go;
  static eng::KeptView<DebugLog> This;
  static std::int32_t count;  // Get calls, over the whole process
};
