/*
 * Turns a text scenario into a list of commands, plays them against the engine frame by frame, and
 * can record input back into the same language. Parse checks the whole text against the table in
 * FindOp before anything runs; Play then calls BeforeFrame ahead of each engine frame, and that
 * queues the input through Push. Commands share from_, to_ and the frame counters, set as a
 * command begins and read during its frames. A failure is kept in failed_ and message_ until the
 * loop reports it. DumpScene gives the JSON that the dump command writes.
 */
#include "engine/Player.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/Engine.h"
#include "engine/Png.h"
#include "engine/StateHash.h"
#include "engine/UiImage.h"
#include "engine/UiText.h"

namespace eng {

namespace {

// The whole word must be the number: "12px" stops before the end and is refused. from_chars also
// reads "inf" and "nan", which is why isfinite is needed.
bool ParseFloat(const std::string& s, float* out) {
  const char* end = s.data() + s.size();
  auto r = std::from_chars(s.data(), end, *out);
  return r.ec == std::errc() && r.ptr == end && std::isfinite(*out);
}

// What a scenario may ask for: about 46 hours of frames, and coordinates well
// beyond any screen. Larger numbers are a mistake in the scenario, refused before
// anything plays (a frame count past `int` would never end).
constexpr float kMaxFrames = 10'000'000;
constexpr float kMaxSeconds = kMaxFrames / 60;
constexpr float kMaxCoordinate = 1'000'000;

// Rounds up to whole 1/60 s frames. The small subtraction keeps a product a hair above a whole
// number from costing one more frame: 0.5 s gives 29.9999, so 30 frames, while 0.51 s gives 30.6,
// so 31.
int FramesFor(float seconds) { return seconds <= 0 ? 0 : int(std::ceil(seconds * 60 - 1e-4)); }

// Why a number of a command is out of range, or null. Durations come last.
const char* NumberProblem(std::string_view op, const std::vector<float>& nums) {
  // For these commands the last number is seconds, not a coordinate, and gets the time limit; the
  // numbers before it get the coordinate limit.
  const bool timed = op == "wait" || op == "drag" || op == "drag-in";
  for (size_t i = 0; i < nums.size(); ++i) {
    const float v = nums[i];
    if (op == "frames") {
      // The frames command casts this number straight to int, so fractions, negatives and huge
      // values have to be refused here.
      if (v < 0 || v > kMaxFrames || v != std::floor(v)) return "takes a whole number of frames from 0 to 10000000";
    } else if (timed && i + 1 == nums.size()) {
      if (v < 0 || v > kMaxSeconds) return "takes a time from 0 to 166666 seconds";
    } else if (std::fabs(v) > kMaxCoordinate) {
      return "takes numbers from -1000000 to 1000000";
    }
  }
  return nullptr;
}

// Escapes quotes, backslashes and control characters. The cast to unsigned char lets the bytes of
// UTF-8 text through unchanged; as a signed char they would be negative and count as control
// characters.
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

// Read in both directions, by ParseKind for the push command and by KindName for the recorder, so
// a recorded word is one that push accepts.
constexpr std::pair<const char*, InputKind> kKinds[] = {
    {"down", InputKind::PointerDown}, {"move", InputKind::PointerMove},
    {"up", InputKind::PointerUp}, {"back", InputKind::Back}, {"mute", InputKind::Mute}};

std::optional<InputKind> ParseKind(const std::string& word) {
  for (auto [name, kind] : kKinds)
    if (word == name) return kind;
  return std::nullopt;
}

const char* KindName(InputKind kind) {
  for (auto [name, k] : kKinds)
    if (k == kind) return name;
  return "move";
}

}  // namespace

// One command: its arguments, the frames it takes (0: it runs between frames and
// takes none), what it checks or sets up first, and what it does in each frame.
struct Player::Op {
  std::string_view name;
  int names;    // leading text arguments
  int numbers;  // then numbers
  // Called after begin. With null or a result of 0, BeforeFrame goes straight on to the next
  // command.
  int (*frames)(const Command& c) = nullptr;                              // null: none
  // Asked during Parse, once the argument count and the number ranges have passed, so it may index
  // args and nums freely.
  const char* (*malformed)(const Command& c) = nullptr;                   // why a command cannot run
  bool (*begin)(Player& p, Engine& e, const Command& c) = nullptr;        // false: the scenario failed
  void (*frame)(Player& p, Engine& e, const Command& c, int k) = nullptr;  // k counts from 0
};

// The table is static, so the pointers kept in commands stay valid for the whole run. Null means
// an unknown name.
const Player::Op* Player::FindOp(std::string_view name) {
  using C = const Command&;
  static const auto one = [](C) { return 1; };
  static const auto two = [](C) { return 2; };
  // One frame for the press, at least one for moving, one for the release: 0.5 s takes 30 + 2 = 32
  // frames, and 0 s takes 3. The minimum of one also keeps drag from dividing by zero.
  static const auto dragFrames = [](C c) { return std::max(1, FramesFor(c.nums.back())) + 2; };
  // Only drag has four or more numbers here; its fifth is the duration.
  static const auto at = [](Player& p, Engine&, C c) {
    p.from_ = {c.nums[0], c.nums[1]};
    if (c.nums.size() >= 4) p.to_ = {c.nums[2], c.nums[3]};
    return true;
  };
  // The object is looked up once, as the command begins. If it moves during a drag, the path stays
  // where it was.
  static const auto in = [](Player& p, Engine& e, C c) {
    Vec2 pts[2] = {};
    if (!p.ResolvePoint(e, c, 0, pts)) return false;
    p.from_ = pts[0];
    p.to_ = pts[1];
    return true;
  };
  static const auto tap = [](Player& p, Engine& e, C, int k) {
    p.Push(e, k == 0 ? InputKind::PointerDown : InputKind::PointerUp, p.from_);
  };
  // With 30 moves, k = 0 presses, k = 15 is halfway, k = 30 has reached the end point and k = 31
  // releases there.
  static const auto drag = [](Player& p, Engine& e, C, int k) {
    int moves = p.frameTotal_ - 2;
    if (k == 0) p.Push(e, InputKind::PointerDown, p.from_);
    else if (k <= moves) p.Push(e, InputKind::PointerMove, p.from_ + (p.to_ - p.from_) * (float(k) / moves));
    else p.Push(e, InputKind::PointerUp, p.to_);
  };
  // Fields are positional, in the order Op declares them. Rows whose frames entry is null run
  // between frames, and several can run before the same frame.
  static const Op kOps[] = {
      {"wait", 0, 1, [](C c) { return FramesFor(c.nums[0]); }},
      {"frames", 0, 1, [](C c) { return int(c.nums[0]); }},
      {"down", 0, 2, one, nullptr, at, [](Player& p, Engine& e, C, int) { p.Push(e, InputKind::PointerDown, p.from_); }},
      {"move", 0, 2, one, nullptr, at, [](Player& p, Engine& e, C, int) { p.Push(e, InputKind::PointerMove, p.from_); }},
      {"up", 0, 0, one, nullptr, nullptr,
       [](Player& p, Engine& e, C, int) { p.Push(e, InputKind::PointerUp, p.PointerNow(e)); }},
      {"tap", 0, 2, two, nullptr, at, tap},
      {"drag", 0, 5, dragFrames, nullptr, at, drag},
      {"tap-in", 1, 2, two, nullptr, in, tap},
      {"down-in", 1, 2, one, nullptr, in, [](Player& p, Engine& e, C, int) { p.Push(e, InputKind::PointerDown, p.from_); }},
      {"drag-in", 1, 5, dragFrames, nullptr, in, drag},
      {"back", 0, 0, one, nullptr, nullptr, [](Player& p, Engine& e, C, int) { p.Push(e, InputKind::Back, {}); }},
      {"mute", 0, 0, one, nullptr, nullptr, [](Player& p, Engine& e, C, int) { p.Push(e, InputKind::Mute, {}); }},
      {"push", 1, 2, nullptr,
       [](C c) -> const char* { return ParseKind(c.args[0]) ? nullptr : "takes down, move, up, back or mute"; },
       [](Player& p, Engine& e, C c) {
         // Parse has already refused any other word through the malformed entry, so the optional
         // holds a value.
         p.Push(e, *ParseKind(c.args[0]), {c.nums[0], c.nums[1]});
         return true;
       }},
      {"screenshot", 1, 0, one, nullptr, nullptr,
       [](Player& p, Engine& e, C c, int) {
         // The callback copies the file name and line but holds the player by reference, so the
         // player must stay alive and in place until the image arrives.
         std::string file = c.args[0];
         int line = c.line;
         e.RequestScreenshot([&p, file, line](const Image& img) {
           auto png = EncodePng(img);
           std::ofstream out(file, std::ios::binary);
           out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
           if (!out || png.empty()) {
             p.message_ = "line " + std::to_string(line) + ": cannot write " + file;
             p.failed_ = true;
           }
         });
       }},
      {"dump", 1, 0, nullptr, nullptr,
       [](Player& p, Engine& e, C c) {
         std::ofstream out(c.args[0]);
         out << DumpScene(e);
         return out ? true : p.Fail(c, "cannot write " + c.args[0]);
       }},
      {"hash", 1, 0, nullptr, nullptr,
       [](Player& p, Engine& e, C c) {
         std::ofstream out(c.args[0]);
         char hex[24];
         // Padded with zeros to 16 digits, so that every hash file has the same length.
         std::snprintf(hex, sizeof hex, "%016llx\n", static_cast<unsigned long long>(HashSceneState(e)));
         out << hex;
         return out ? true : p.Fail(c, "cannot write " + c.args[0]);
       }},
      {"expect-scene", 1, 0, nullptr, nullptr,
       [](Player& p, Engine& e, C c) {
         // Fail returns false, so a mismatch both records the message and makes begin fail.
         return e.currentScene() == c.args[0] ||
                p.Fail(c, "expected scene \"" + c.args[0] + "\" but the scene is \"" + e.currentScene() + "\"");
       }},
      {"expect-object", 1, 0, nullptr, nullptr,
       [](Player& p, Engine& e, C c) {
         return bool(e.world().Find(c.args[0])) || p.Fail(c, "expected an active object named \"" + c.args[0] + "\"");
       }},
      {"expect-no-object", 1, 0, nullptr, nullptr,
       [](Player& p, Engine& e, C c) {
         return !e.world().Find(c.args[0]) || p.Fail(c, "expected no active object named \"" + c.args[0] + "\"");
       }},
  };
  for (const Op& op : kOps)
    if (op.name == name) return &op;
  return nullptr;
}

// Stops at the first bad line and returns no player, so a scenario with a mistake near its end
// plays nothing. The error pointer may be null.
std::optional<Player> Player::Parse(const std::string& text, std::string* error) {
  Player p;
  std::istringstream in(text);
  std::string raw;
  for (int line = 1; std::getline(in, raw); ++line) {
    // Cuts at the first # wherever it stands, so no argument can contain one.
    if (auto hash = raw.find('#'); hash != std::string::npos) raw.resize(hash);
    std::istringstream words(raw);
    std::string name;
    // Blank and comment lines are skipped but still counted, so reported line numbers match the
    // text.
    if (!(words >> name)) continue;
    std::vector<std::string> rest;
    // Words are split at white space and there is no quoting: an object or file name with a space
    // becomes two arguments.
    for (std::string w; words >> w;) rest.push_back(w);
    auto bad = [&](const std::string& why) {
      if (error) *error = "line " + std::to_string(line) + ": " + why;
      return std::nullopt;
    };
    Command c;
    c.line = line;
    c.op = FindOp(name);
    if (!c.op) return bad("unknown command \"" + name + "\"");
    const int wanted = c.op->names + c.op->numbers;
    // The count must match exactly: drag-in needs one name and five numbers, six words in all.
    if (int(rest.size()) != wanted) return bad(name + " takes " + std::to_string(wanted) + " arguments");
    for (int i = 0; i < wanted; ++i) {
      const std::string& word = rest[size_t(i)];
      float v;
      if (i < c.op->names) c.args.push_back(word);
      else if (ParseFloat(word, &v)) c.nums.push_back(v);
      else return bad("\"" + word + "\" is not a number");
    }
    if (const char* why = NumberProblem(name, c.nums)) return bad(name + " " + why);
    if (const char* why = c.op->malformed ? c.op->malformed(c) : nullptr) return bad(name + " " + why);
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

// Where the finger is: where this scenario last put it, else (a scenario that
// goes on from a finger already down) where the engine last saw it.
Vec2 Player::PointerNow(Engine& engine) const { return pointerKnown_ ? pointer_ : engine.input().pointerPosition(); }

void Player::Push(Engine& engine, InputKind kind, Vec2 at) {
  // Back and mute carry no finger position, so a later up still releases where the pointer last
  // was.
  if (kind != InputKind::Back && kind != InputKind::Mute) pointer_ = at, pointerKnown_ = true;
  engine.input().Push({kind, at});
}

// Commands that take no frames run one after another in the loop until one takes some; then each
// call uses up one frame. For expect-scene followed by tap, the first call checks the scene and
// presses, and the second releases.
Player::Status Player::BeforeFrame(Engine& engine) {
  while (framesLeft_ == 0) {
    // Tested before Done, so a screenshot that failed to write is reported even when it was the
    // last command.
    if (failed_) return Status::Failed;
    if (next_ >= commands_.size()) return Status::Done;
    const Command& c = commands_[next_++];
    if (c.op->begin && !c.op->begin(*this, engine, c)) return Status::Failed;
    // Points into commands_, which must therefore not grow or be replaced during play.
    active_ = &c;
    frameIndex_ = 0;
    // The total is kept beside the countdown because drag works out its number of moves from it.
    frameTotal_ = framesLeft_ = c.op->frames ? c.op->frames(c) : 0;
  }
  --framesLeft_;
  int k = frameIndex_++;
  if (active_->op->frame) active_->op->frame(*this, engine, *active_, k);
  return Status::Running;
}

Player::Status Player::OnQuit() {
  if (failed_) return Status::Failed;
  // A quit during the last frame of the last command counts as finished. A remaining check counts
  // as a command left, even though it takes no time.
  if (framesLeft_ == 0 && next_ >= commands_.size()) return Status::Done;
  int line = next_ < commands_.size() ? commands_[next_].line : active_ ? active_->line : 0;
  message_ = "line " + std::to_string(line) + ": the game quit before the scenario ended";
  return Status::Failed;
}

PlayResult Play(Engine& engine, Player& player, const PlayLoop& loop) {
  constexpr float kFixedStep = 1.0f / 60.0f;
  // A negative limit means none; a limit of 0 returns Running without playing a frame.
  for (long frame = 0; loop.maxFrames < 0 || frame < loop.maxFrames; ++frame) {
    // Once the pump says false, play ends with the default result: Done and no message.
    if (loop.pump && !loop.pump(engine)) return {};
    Player::Status s = player.BeforeFrame(engine);
    // Checks at the end of a scenario run here, after the last frame, and no further frame is
    // stepped for them.
    if (s != Player::Status::Running) return {s, player.message()};
    engine.Frame(kFixedStep);
    if (engine.quitRequested()) {
      Player::Status q = player.OnQuit();
      return {q, player.message()};
    }
  }
  return {Player::Status::Running, ""};
}

InputRecorder::InputRecorder(const std::string& path, const std::vector<std::string>& header) : out_(path) {
  for (const std::string& line : header) out_ << "# " << line << "\n";
  out_.flush();
}

// Idle frames are held as a count until the next event, so the last stretch has to be written here
// or the replay would end early.
InputRecorder::~InputRecorder() {
  WriteFrames();
  out_.flush();
}

bool InputRecorder::ok() const { return bool(out_); }

void InputRecorder::WriteFrames() {
  if (frames_ > 0) out_ << "frames " << frames_ << "\n";
  frames_ = 0;
}

// Events go out before their own frame is counted, since a push takes no frame on replay. Two idle
// frames, a frame with a press and one more idle frame give "frames 2", the push line, then
// "frames 2".
void InputRecorder::Frame(const std::vector<InputEvent>& events) {
  if (!events.empty()) {
    WriteFrames();
    char buf[96];
    for (const InputEvent& e : events) {
      // %.9g gives back the very same float when read, so a replay hits the same pixel.
      std::snprintf(buf, sizeof buf, "push %s %.9g %.9g\n", KindName(e.kind), double(e.pos.x), double(e.pos.y));
      out_ << buf;
    }
    out_.flush();  // a crash keeps the input that led to it
  }
  ++frames_;
}

// What a label says and which picture an image shows, where the object has them,
// so a test or a bug report can tell one card or caption from another.
static void AppendLooks(Engine& engine, const GameObject& o, std::ostringstream& out) {
  if (const auto* text = o.Get<UiText>()) out << ", \"text\": " << JsonString(text->text);
  std::string texture;
  if (const auto* image = o.Get<UiImage>(); image && image->sprite) texture = image->sprite.path;
  // When an object has both kinds of image, the raw image's path replaces the other one, even if
  // it is empty; the key is then left out.
  if (const auto* raw = o.Get<UiRawImage>()) texture = engine.resources().PathOfTexture(raw->texture);
  if (!texture.empty()) out << ", \"texture\": " << JsonString(texture);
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
    out << "]";
    AppendLooks(engine, *o, out);
    out << ", \"rect\": ";
    // An object without a rectangle still gets the key, with null, so readers find it on every
    // object.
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
