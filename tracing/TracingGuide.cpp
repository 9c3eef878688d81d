/*
 * Follows one visit to a character: strokes already drawn when the visit begins are left out, and
 * each later one is fed once to the check. Every frame, Update first begins a new visit if the
 * character changed, then lets a press on the board end the demonstration, then checks new strokes
 * and steps the dot's pulse. The check's answer fades the marks and leads to a celebration or a
 * nudge. The stroke lists belong to the draw manager; this code only reads them and remembers how
 * far it has read. Marks hang under the letter picture, while the demonstration and the
 * celebration hang under the frame.
 */
#include "tracing/TracingGuide.h"

#include <algorithm>
#include <cmath>

#include "common/SettingsKeys.h"
#include "common/TracingProgress.h"
#include "engine/AudioSource.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/UiImage.h"
#include "strokes/StrokeCapture.h"
#include "tracing/Celebration.h"
#include "tracing/DrawManager.h"
#include "tracing/ShowMe.h"
#include "tracing/StrokeGuide.h"
#include "ui/UiKit.h"
#include "ui/Units.h"

namespace guide {
namespace {

constexpr const char* kCarriedCharacter = "TracingGuide.character";
constexpr const char* kCarriedBase = "TracingGuide.base";
constexpr const char* kCarriedFlags = "TracingGuide.flags";
// Bits of one carried integer, so both states travel together: 3 means a demonstration was playing
// and the celebration had already happened.
constexpr int kShowMePlaying = 1, kCelebrated = 2;
constexpr float kFirstDotMinDp = 22;  // so its number reads on a small phone too
constexpr int kSparks = 14;

// The volume is read once, as the source is made; the caller sets a clip if it needs one.
eng::AudioSource& SoundSource(eng::Engine& e, eng::GameObject& o) {
  auto& audio = o.Add<eng::AudioSource>();
  audio.SetVolume(e.settings().GetFloat(keys::SoundVolume, keys::SoundVolumeDefault));
  return audio;
}

}  // namespace

DrawManager* TracingGuide::Manager() const { return engine().world().GetComponent<DrawManager>(DrawManagerObject); }

void TracingGuide::Start() {
  DrawManager* dm = Manager();
  if (dm && !TakeCarriedVisit(*dm)) BeginVisit(*dm, true);
}

void TracingGuide::OnRelayout(std::map<std::string, int>& carry) {
  carry[kCarriedCharacter] = character_;
  carry[kCarriedBase] = int(base_);
  // The demonstration counts as playing only while its id still finds an object, so one that has
  // been destroyed carries 0.
  carry[kCarriedFlags] = (engine().world().Get(showMe_) ? kShowMePlaying : 0) | (celebrated_ ? kCelebrated : 0);
}

// Built again for a new window size, the scene goes on with the same visit: what
// was drawn in it still counts, a celebration is not repeated and a demonstration
// that was playing starts over.
bool TracingGuide::TakeCarriedVisit(DrawManager& dm) {
  const auto& carried = engine().carried();
  auto c = carried.find(kCarriedCharacter), b = carried.find(kCarriedBase), f = carried.find(kCarriedFlags);
  // All three entries must be there and the character must be the same. Nothing has been changed
  // before this return, so Start can begin a fresh visit instead.
  if (c == carried.end() || b == carried.end() || f == carried.end() || c->second != int(dm.CurrentCharacter))
    return false;
  BeginVisit(dm, (f->second & kShowMePlaying) != 0);
  // BeginVisit has just set both marks to the end of the list, so they are moved back after it.
  // With a carried base of 3 and 5 strokes in the list, strokes 3 and 4 are judged again. The
  // clamp keeps the base within the list if fewer strokes came back.
  base_ = checked_ = std::min(size_t(std::max(0, b->second)), dm.DrawnLinesXposition.size());
  // Restored before the strokes are judged, or a letter already traced would be celebrated again
  // here.
  celebrated_ = (f->second & kCelebrated) != 0;
  CheckNewStrokes(dm);
  return true;
}

void TracingGuide::BeginVisit(DrawManager& dm, bool playShowMe) {
  character_ = dm.CurrentCharacter;
  base_ = checked_ = dm.DrawnLinesXposition.size();
  celebrated_ = false;
  missesInARow_ = 0;
  const CharacterModel* model = ModelFor(character_);
  // A character without a model has no check: its strokes are passed over and it gets no marks and
  // no demonstration.
  if (model) check_.emplace(*model); else check_.reset();
  engine().world().Destroy(celebration_);
  // The frame is placed before the demonstration is made, because that fills the frame.
  PlaceFrame(dm);
  ShowMarks(dm);
  StopShowMe();
  if (playShowMe) ReplayShowMe();
}

// The frame over the letter lives on a canvas above the strokes; it takes the
// letter picture's place on screen.
void TracingGuide::PlaceFrame(DrawManager& dm) {
  eng::GameObject* frame = engine().world().Get(Frame);
  if (!frame) return;
  auto* canvas = engine().world().GetComponent<eng::Canvas>(frame->parent());
  const float scale = canvas ? canvas->ScaleFactor() : 1.f;
  ui::ApplyPlace(*frame, ui::PixelPlace(engine().ScreenRectOf(dm.AlphabetLetter), scale));
}

void TracingGuide::ShowMarks(DrawManager& dm) {
  eng::World& world = engine().world();
  StopPulse();
  world.Destroy(marks_);
  marks_ = {};
  const CharacterModel* model = ModelFor(character_);
  eng::GameObject* letter = world.Get(dm.AlphabetLetter);
  if (!model || !letter) return;
  auto& holder = world.CreateUI("StrokeGuide", letter->id());
  ui::ApplyPlace(holder, ui::Fill());
  marks_ = holder.id();
  const eng::Vec2 size = letter->RectSize();
  const float side = std::min(size.x, size.y);
  const float sidePx = PictureSquare(engine().ScreenRectOf(dm.AlphabetLetter)).w;
  const float minPx = ui::UnitsOf(engine()).Px(kFirstDotMinDp);
  // Enlarges the dots where the first would be smaller than the minimum: if 44 pixels are needed
  // and it would have 33, the scale is 1.33. It never shrinks them, and stops at 1.6 times.
  const float scale = sidePx > 0 ? std::clamp(minPx / (kFirstDot * sidePx), 1.f, 1.6f) : 1.f;
  auto& arrows = holder.Add<StrokeGuide>();
  arrows.character = character_;
  arrows.marks = MarksFor(*model, scale);
  for (size_t i = 0; i < arrows.marks.size(); ++i) {
    const StrokeMark& m = arrows.marks[i];
    // Marks are measured in a square centred in the letter's rectangle, with y running down, while
    // anchors run up. In a rectangle of 200 by 100 the side is 100, so a mark at (0, 0) gets the
    // anchor (0.25, 1). The lower bound of 1 avoids dividing by zero.
    const eng::Vec2 anchor{0.5f + (m.dot.x - 0.5f) * side / std::max(1.f, size.x),
                           0.5f + (0.5f - m.dot.y) * side / std::max(1.f, size.y)};
    // Strokes beyond the last numbered picture share that picture.
    const int picture = int(std::min<size_t>(i, kDotPictures - 1)) + 1;
    // PulseDot and ShowTracedStrokes find the dots by this name, so its form and its count from 1
    // must stay the same in all three places.
    auto& dot = ui::Picture(engine(), holder.id(), "StartDot" + std::to_string(i + 1),
                            "ui/guide/dot" + std::to_string(picture),
                            ui::At(anchor, {0, 0}, {m.diameter * side, m.diameter * side}));
    dot.Get<eng::UiImage>()->raycastTarget = false;
  }
}

void TracingGuide::ReplayShowMe() {
  StopShowMe();
  eng::GameObject* frame = engine().world().Get(Frame);
  if (!frame || !ModelFor(character_)) return;
  auto& o = engine().world().CreateUI("ShowMe", frame->id());
  ui::ApplyPlace(o, ui::Fill());
  SoundSource(engine(), o).clip = ShowMeClip;
  auto& show = o.Add<ShowMe>();
  show.character = character_;
  auto& star = ui::Picture(engine(), o.id(), "ShowMeStar", "ui/guide/star", ui::At({0.5f, 0.5f}, {0, 0}, {1, 1}));
  star.Get<eng::UiImage>()->raycastTarget = false;
  star.Get<eng::UiImage>()->color.a = 0.98f;
  show.star = star.id();
  showMe_ = o.id();
}

void TracingGuide::StopShowMe() {
  // Hidden first: a destroy takes effect after this frame is drawn, and the child's
  // touch should not see the star move once more.
  if (eng::GameObject* o = engine().world().Get(showMe_)) o->SetActive(false);
  engine().world().Destroy(showMe_);
  showMe_ = {};
}

void TracingGuide::Update() {
  DrawManager* dm = Manager();
  if (!dm) return;
  if (dm->CurrentCharacter != character_) BeginVisit(*dm, true);
  if (engine().world().Get(showMe_)) {
    // Any press on the board this frame, however quick, hands the board to the child.
    for (const eng::InputEvent& change : engine().input().pointerChanges())
      if (change.kind == eng::InputKind::PointerDown && strokes::PointIn(engine(), dm->DrawArea, change.pos)) {
        StopShowMe();
        break;
      }
  }
  CheckNewStrokes(*dm);
  StepPulse();
}

void TracingGuide::CheckNewStrokes(DrawManager& dm) {
  const size_t count = dm.DrawnLinesXposition.size();
  // A shorter list is the only sign of a reset. The celebrated flag is kept, so tracing the letter
  // again in the same visit brings no second celebration.
  if (count < checked_) {
    // The character was reset: nothing of this visit is left to count.
    base_ = checked_ = count;
    missesInARow_ = 0;
    if (check_) check_->Clear();
    ShowTracedStrokes();
    return;
  }
  if (count == checked_ || !check_) {
    checked_ = count;
    return;
  }
  // Strokes are stored in world units but the check works in the picture's frame, so each point
  // goes through the screen, using the camera and the letter's place as they are now.
  const eng::RectF square = PictureSquare(engine().ScreenRectOf(dm.AlphabetLetter));
  const eng::Camera& camera = engine().camera();
  for (size_t i = checked_; i < count; ++i) {
    const auto& xs = dm.DrawnLinesXposition[i];
    const auto& ys = dm.DrawnLinesYposition[i];
    scratch_.clear();
    for (size_t j = 0; j < std::min(xs.size(), ys.size()); ++j) {
      const eng::Vec3 s = camera.WorldToScreenPoint({xs[j], ys[j], 0});
      scratch_.push_back(ToPicture(square, {s.x, s.y}));
    }
    const bool missed = check_->AddStroke(scratch_);
    // Counts misses in an unbroken run: miss, hit, miss leaves 1. An empty stroke is no miss, so
    // it ends the run too.
    missesInARow_ = missed ? missesInARow_ + 1 : 0;
  }
  checked_ = count;
  ShowTracedStrokes();
  // Celebrate sets the flag, so the nudge below is skipped in the same pass.
  if (!celebrated_ && check_->Traced()) Celebrate(dm);
  if (!celebrated_ && missesInARow_ > 0) Nudge();
}

// A stroke that missed the letter: no sound, no blame, just where to go next; after
// two in a row, the way is shown again.
void TracingGuide::Nudge() {
  PulseDot(check_->NextUntraced());
  if (missesInARow_ < 2) return;
  // Starts the count afresh, so the demonstration returns after two further misses and not after
  // each one.
  missesInARow_ = 0;
  ReplayShowMe();
}

void TracingGuide::PulseDot(size_t stroke) {
  StopPulse();
  eng::World& world = engine().world();
  eng::GameObject* holder = world.Get(marks_);
  // With no marks, or no dot of the wanted name, nothing pulses.
  if (!holder) return;
  const std::string name = "StartDot" + std::to_string(stroke + 1);
  for (eng::ObjectId id : holder->children())
    if (eng::GameObject* dot = world.Get(id); dot && dot->name() == name) pulse_ = id;
  pulseTime_ = 0;
}

void TracingGuide::StepPulse() {
  eng::GameObject* dot = engine().world().Get(pulse_);
  if (!dot) return;
  pulseTime_ += engine().deltaTime();
  if (pulseTime_ >= kPulseSeconds) {
    StopPulse();
    return;
  }
  // Three beats over the pulse's time. Squaring the sine keeps the size from falling below 1 and
  // brings it back to 1 at the end; halfway through, the sine is -1 and the dot is at its largest.
  const float beat = std::sin(3.14159265f * 3 * pulseTime_ / kPulseSeconds);
  const float s = 1 + kPulseGrowth * beat * beat;
  dot->SetLocalScale({s, s, 1});
}

void TracingGuide::StopPulse() {
  if (eng::GameObject* dot = engine().world().Get(pulse_)) dot->SetLocalScale({1, 1, 1});
  pulse_ = {};
}

std::string TracingGuide::pulsingDot() const {
  const eng::GameObject* dot = engine().world().Get(pulse_);
  return dot ? dot->name() : "";
}

// A stroke that counts fades its dot and arrow: what is left to trace stands out.
void TracingGuide::ShowTracedStrokes() {
  eng::World& world = engine().world();
  auto* arrows = world.GetComponent<StrokeGuide>(marks_);
  if (!arrows || !check_) return;
  arrows->traced.resize(arrows->marks.size());
  eng::GameObject* holder = world.Get(marks_);
  for (size_t i = 0; i < arrows->marks.size(); ++i) {
    const bool traced = check_->StrokeTraced(i);
    arrows->traced[i] = traced;
    // The full alpha matters as well: after a reset it brings faded dots back.
    for (eng::ObjectId id : holder->children())
      if (eng::GameObject* dot = world.Get(id); dot && dot->name() == "StartDot" + std::to_string(i + 1))
        if (auto* image = dot->Get<eng::UiImage>()) image->color.a = traced ? kTracedAlpha : 1.f;
  }
}

void TracingGuide::Celebrate(DrawManager& dm) {
  // The flag and the saved progress come before the frame is looked up, so they hold even when
  // there is no frame to show the party in.
  celebrated_ = true;
  StopShowMe();
  tracing_progress::MarkTraced(engine().data(), engine().log(), character_);
  eng::GameObject* frame = engine().world().Get(Frame);
  if (!frame) return;
  engine().world().Destroy(celebration_);
  auto& o = engine().world().CreateUI("Celebration", frame->id());
  ui::ApplyPlace(o, ui::Fill());
  SoundSource(engine(), o);
  auto& party = o.Add<Celebration>();
  party.cheer = CheerClip;
  const std::int32_t id = dm.currentCharacterIndex();
  // The list holds the 26 letters and then the ten numbers, so index 26 is the clip for 1. An
  // index outside the list gives 0 instead of reading past its end.
  party.name = id >= 0 && size_t(id) < dm.AlphabetAudios.size() ? dm.AlphabetAudios[size_t(id)] : 0;
  for (int i = 0; i < kSparks; ++i) {
    auto& spark = ui::Picture(engine(), o.id(), "CelebrationSpark" + std::to_string(i + 1), "ui/star",
                              ui::At({0.5f, 0.5f}, {0, 0}, {1, 1}));
    spark.Get<eng::UiImage>()->raycastTarget = false;
    spark.Get<eng::UiImage>()->color = kStrokeColours[size_t(i) % kStrokeColours.size()];
    party.sparks.push_back(spark.id());
  }
  auto& big = ui::Picture(engine(), o.id(), "CelebrationStar", "ui/guide/star", ui::At({0.5f, 0.5f}, {0, 0}, {1, 1}));
  big.Get<eng::UiImage>()->raycastTarget = false;
  party.bigStar = big.id();
  celebration_ = o.id();
}

}  // namespace guide
