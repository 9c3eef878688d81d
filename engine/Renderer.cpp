#include "engine/Renderer.h"

#include <string>

#include "engine/SdlRenderer.h"

namespace eng {

namespace {
// Far beyond any screen we run on, and small enough that a frame's bytes fit an int.
constexpr int kMaxSide = 16384;
}  // namespace

std::optional<RendererKind> ParseRendererKind(std::string_view name) {
  if (name == "auto") return RendererKind::Automatic;
  if (name == "accelerated") return RendererKind::Accelerated;
  if (name == "software") return RendererKind::Software;
  return std::nullopt;
}

std::unique_ptr<Renderer> Renderer::Create(const RendererDesc& desc, Log& log) {
  if (desc.width <= 0 || desc.height <= 0 || desc.width > kMaxSide || desc.height > kMaxSide) {
    log.Warn("Renderer: bad size " + std::to_string(desc.width) + "x" + std::to_string(desc.height));
    return nullptr;
  }
  if (!desc.headless) return CreateWindowRenderer(desc, log);
  auto headless = CreateHeadlessRenderer(desc, log);
  return desc.drawUnreadFrames ? std::move(headless) : DrawOnlyWhenReadBack(std::move(headless));
}

}  // namespace eng
