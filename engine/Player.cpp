#include "engine/Player.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/Engine.h"
#include "engine/Png.h"

namespace eng {

namespace {

struct Shape {
  int names;  // leading text arguments
  int numbers;
};

const std::map<std::string, Shape>& Shapes() {
  static const std::map<std::string, Shape> shapes = {
      {"wait", {0, 1}},          {"frames", {0, 1}},        {"down", {0, 2}},
      {"move", {0, 2}},          {"up", {0, 0}},            {"tap", {0, 2}},
      {"drag", {0, 5}},          {"tap-in", {1, 2}},        {"drag-in", {1, 5}},
      {"back", {0, 0}},          {"screenshot", {1, 0}},    {"dump", {1, 0}},
      {"expect-scene", {1, 0}},  {"expect-object", {1, 0}}, {"expect-no-object", {1, 0}},
  };
  return shapes;
}

bool ParseFloat(const std::string& s, float* out) {
  const char* end = s.data() + s.size();
  auto r = std::from_chars(s.data(), end, *out);
  return r.ec == std::errc() && r.ptr == end && std::isfinite(*out);
}

int FramesFor(float seconds) { return seconds <= 0 ? 0 : int(std::ceil(seconds * 60 - 1e-4)); }

std::string JsonString(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\', out += c;
    else if (static_cast<unsigned char>(c) < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else out += c;
  }
  return out + "\"";
}

}  // namespace

std::optional<Player> Player::Parse(const std::string& text, std::string* error) {
  Player p;
  std::istringstream in(text);
  std::string raw;
  for (int line = 1; std::getline(in, raw); ++line) {
    if (auto hash = raw.find('#'); hash != std::string::npos) raw.resize(hash);
    std::istringstream words(raw);
    Command c;
    c.line = line;
    if (!(words >> c.op)) continue;
    auto shape = Shapes().find(c.op);
    std::vector<std::string> rest;
    for (std::string w; words >> w;) rest.push_back(w);
    auto bad = [&](const std::string& why) {
      if (error) *error = "line " + std::to_string(line) + ": " + why;
      return std::nullopt;
    };
    if (shape == Shapes().end()) return bad("unknown command \"" + c.op + "\"");
    if (int(rest.size()) != shape->second.names + shape->second.numbers)
      return bad(c.op + " takes " + std::to_string(shape->second.names + shape->second.numbers) + " arguments");
    for (int i = 0; i < int(rest.size()); ++i) {
      if (i < shape->second.names) {
        c.args.push_back(rest[size_t(i)]);
        continue;
      }
      float v;
      if (!ParseFloat(rest[size_t(i)], &v)) return bad("\"" + rest[size_t(i)] + "\" is not a number");
      c.nums.push_back(v);
    }
    if ((c.op == "frames" || c.op == "wait") && c.nums[0] < 0) return bad(c.op + " needs a value of 0 or more");
    p.commands_.push_back(std::move(c));
  }
  return p;
}

bool Player::Fail(const Command& c, const std::string& what) {
  message_ = "line " + std::to_string(c.line) + ": " + what;
  failed_ = true;
  return false;
}

bool Player::ResolvePoint(Engine& engine, const Command& c, size_t first, Vec2* out) {
  ObjectId id = engine.world().Find(c.args[0]);
  if (!id) return Fail(c, "no active object named \"" + c.args[0] + "\"");
  RectF r = engine.ScreenRectOf(id);
  out[0] = {r.x + c.nums[first] * r.w, r.y + c.nums[first + 1] * r.h};
  if (c.nums.size() >= first + 4) out[1] = {r.x + c.nums[first + 2] * r.w, r.y + c.nums[first + 3] * r.h};
  return true;
}

bool Player::Instant(Engine& engine, const Command& c) {
  World& world = engine.world();
  if (c.op == "expect-scene") {
    if (engine.currentScene() != c.args[0])
      return Fail(c, "expected scene \"" + c.args[0] + "\" but the scene is \"" + engine.currentScene() + "\"");
  } else if (c.op == "expect-object") {
    if (!world.Find(c.args[0])) return Fail(c, "expected an active object named \"" + c.args[0] + "\"");
  } else if (c.op == "expect-no-object") {
    if (world.Find(c.args[0])) return Fail(c, "expected no active object named \"" + c.args[0] + "\"");
  } else if (c.op == "dump") {
    std::ofstream out(c.args[0]);
    out << DumpScene(engine);
    if (!out) return Fail(c, "cannot write " + c.args[0]);
  }
  return true;
}

void Player::BeginTimed(Engine& engine, const Command& c) {
  active_ = &c;
  frameIndex_ = 0;
  const std::string& op = c.op;
  if (op == "wait") frameTotal_ = FramesFor(c.nums[0]);
  else if (op == "frames") frameTotal_ = int(c.nums[0]);
  else if (op == "tap" || op == "tap-in") frameTotal_ = 2;
  else if (op == "drag" || op == "drag-in") frameTotal_ = std::max(1, FramesFor(c.nums.back())) + 2;
  else frameTotal_ = 1;
  Vec2 pts[2] = {};
  if (op == "tap-in" || op == "drag-in") {
    if (!ResolvePoint(engine, c, 0, pts)) return;
  } else if (c.nums.size() >= 2) {
    pts[0] = {c.nums[0], c.nums[1]};
    if (c.nums.size() >= 4) pts[1] = {c.nums[2], c.nums[3]};
  }
  from_ = pts[0];
  to_ = pts[1];
  framesLeft_ = frameTotal_;
}

Player::Status Player::BeforeFrame(Engine& engine) {
  while (framesLeft_ == 0) {
    if (failed_) return Status::Failed;
    if (next_ >= commands_.size()) return Status::Done;
    const Command& c = commands_[next_++];
    if (c.op.rfind("expect", 0) == 0 || c.op == "dump") {
      if (!Instant(engine, c)) return Status::Failed;
      continue;
    }
    BeginTimed(engine, c);
    if (failed_) return Status::Failed;
  }
  const Command& c = *active_;
  const std::string& op = c.op;
  Input& in = engine.input();
  int k = frameIndex_++;
  --framesLeft_;
  if (op == "down") in.Push({InputKind::PointerDown, pointer_ = from_});
  else if (op == "move") in.Push({InputKind::PointerMove, pointer_ = from_});
  else if (op == "up") in.Push({InputKind::PointerUp, pointer_});
  else if (op == "back") in.Push({InputKind::Back, {}});
  else if (op == "tap" || op == "tap-in") {
    in.Push({k == 0 ? InputKind::PointerDown : InputKind::PointerUp, pointer_ = from_});
  } else if (op == "drag" || op == "drag-in") {
    int moves = frameTotal_ - 2;
    if (k == 0) in.Push({InputKind::PointerDown, pointer_ = from_});
    else if (k <= moves) in.Push({InputKind::PointerMove, pointer_ = from_ + (to_ - from_) * (float(k) / moves)});
    else in.Push({InputKind::PointerUp, pointer_ = to_});
  } else if (op == "screenshot") {
    std::string file = c.args[0];
    int line = c.line;
    engine.RequestScreenshot([this, file, line](const Image& img) {
      auto png = EncodePng(img);
      std::ofstream out(file, std::ios::binary);
      out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
      if (!out || png.empty()) {
        message_ = "line " + std::to_string(line) + ": cannot write " + file;
        failed_ = true;
      }
    });
  }
  return Status::Running;
}

Player::Status Player::OnQuit() {
  if (failed_) return Status::Failed;
  if (framesLeft_ == 0 && next_ >= commands_.size()) return Status::Done;
  int line = next_ < commands_.size() ? commands_[next_].line : active_ ? active_->line : 0;
  message_ = "line " + std::to_string(line) + ": the game quit before the scenario ended";
  return Status::Failed;
}

std::string DumpScene(Engine& engine) {
  std::ostringstream out;
  out << "{\"scene\": " << JsonString(engine.currentScene()) << ", \"objects\": [";
  bool first = true;
  for (ObjectId id : engine.world().Snapshot()) {
    GameObject* o = engine.world().Get(id);
    out << (first ? "\n" : ",\n") << "  {\"name\": " << JsonString(o->name())
        << ", \"active\": " << (o->activeInHierarchy() ? "true" : "false") << ", \"components\": [";
    for (size_t i = 0; i < o->components().size(); ++i)
      out << (i ? ", " : "") << JsonString(o->components()[i]->TypeName());
    out << "], \"rect\": ";
    if (o->HasRect()) {
      RectF r = engine.ScreenRectOf(id);
      out << "[" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << "]";
    } else {
      out << "null";
    }
    out << "}";
    first = false;
  }
  out << "\n]}\n";
  return out.str();
}

}  // namespace eng
