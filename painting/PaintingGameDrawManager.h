#pragma once
// The painting scene's drawing area: finger drags that start on the picture
// become strokes, each finished stroke rewrites the picture's three stroke files,
// a star effect bursts where a stroke ends on the picture, and the painted
// picture can be cleared, redrawn, and photographed into its snapshot.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/FloatListCodec.h"
#include "engine/Handle.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Sprite.h"
#include "engine/Task.h"
#include "painting/PageHistory.h"
#include "painting/PaintFill.h"
#include "painting/RegionMap.h"
#include "strokes/StrokeFiles.h"

class PaintingGameDrawManager : public eng::Component {
  CC_COMPONENT(PaintingGameDrawManager)
 public:
  // A star effect as it stood in a snapshot: where it burst, in which brush's
  // stars, from which seed, and how many frames it had played. The same effect
  // burst again and played as many frames shows the same stars.
  struct SnapshotStars {
    bool shown = false;
    eng::Vec3 pos{};
    std::int32_t brush = 0;
    std::uint64_t seed = 0;
    std::uint64_t frames = 0;
  };
  // What the scene carries past its end for a check of its last snapshot.
  static constexpr const char* kCarriedSnapshotStars = "PaintingGame.snapshotStars";

  // Scene content.
  eng::ObjectId DrawLinePrefab;  // template: a line renderer and a DrawLine
  eng::ObjectId DrawArea;        // strokes start only inside it
  eng::ObjectId MainImage;       // the picture's rectangle; the snapshot captures it
  eng::ObjectId StarPartciles;   // template of the star effect, tagged "ParticleSystem"
  std::vector<eng::Material> paticleMaterial;  // one per brush number
  float ParticleEffectTimer = 2.0f;

  eng::Color ColorSelected{1, 0.30196f, 0.30196f, 1};
  std::string CurrentImage;  // the picture's name; empty on the empty page
  eng::FloatLists DrawnLinesXposition;
  eng::FloatLists DrawnLinesYposition;
  eng::FloatLists DrawnLinesColor;  // red, green, blue per stroke
  std::map<std::string, std::vector<eng::ObjectId>> CharToLineRenderersMap;
  painting::Fills DrawnFills;  // oldest first; each knows how many strokes came before it
  eng::ObjectId FillLayer;     // the object carrying the PaintFillLayer under the strokes
  eng::ObjectId FullPageMark;  // the object carrying the FullPageCue, shown at a press on a full page
  // While set, a tap on the picture fills the region under it instead of painting.
  bool FillChosen = false;

  void Start() override;
  void Update() override;
  void OnRelayout(std::map<std::string, int>& carry) override;
  void OnSavePoint(SavePoint why) override;

  void ChangeColor(eng::Color newColor);
  void OnColorChanged(eng::ObjectId go);  // takes red, green and blue of the brush button's colour
  void OnChangeCaseButtonClicked() {}
  void ResetLines();
  // Takes back the last stroke or fill (after a reset, the whole page), and brings
  // back what was taken, until the next stroke or fill. The files follow at once.
  void Undo();
  void Redo();
  // Fills the region of the picture under a screen point with the chosen colour;
  // false on the line art, outside the picture, or when it shows that colour already.
  bool FillAt(eng::Vec2 screen);
  // Both draw the picture's strokes again; the picture stays the same.
  void DisplayNextCharacter();
  void DisplayPreviousCharacter();

  // The snapshot: at the end of the frame, the screen under MainImage goes to
  // "<filename>.png". The caller starts it on its own object.
  eng::Task SaveTexture2D(std::string filename);
  // The same at once: the whole page as the child sees it, drawn now.
  void TakeSnapshot(const std::string& filename);
  // The snapshot of a picture, or nothing.
  static std::optional<eng::Image> LoadPNG(eng::Engine& e, const std::string& filename);
  // The screen rectangle a snapshot takes: the picture's own, on whole pixels.
  static eng::RectF SnapshotRect(eng::Engine& e, eng::ObjectId mainImage);

  bool starShown() const { return show; }
  // The stars in the last snapshot taken; bursting them again (between frames),
  // then playing their frames, puts the same stars on screen.
  const SnapshotStars& snapshotStars() const { return snapshotStars_; }
  void ReplayStars(const SnapshotStars& stars);
  CC_HANDLES(DrawLinePrefab, DrawArea, MainImage, StarPartciles, CharToLineRenderersMap, FillLayer, FullPageMark,
             CurrentLine, newParticleSystem)
  eng::ObjectId starEffect() const { return newParticleSystem; }

 private:
  void BeginStroke(eng::Vec2 press);
  void EndStroke();
  // The page holds all a drawing may of `what`: the cue where the finger is, and
  // one log line a visit.
  void ShowPageFull(eng::Vec2 at, const char* what);
  void WatchStrokeLimit();
  // `seed` 0: a new one from the engine's random source.
  void showParticleEffect(std::int32_t i, eng::Vec3 pos, std::uint64_t seed = 0);
  eng::Task WaitAndPrint(float waitTime);
  // The screen read back with the page drawn whole now: every stored stroke in
  // place, and the star effect as the screen shows it. Not presented.
  eng::Image DrawPage();
  // Where the picture is in it (screen pixels, bottom-left origin): the snapshot's part.
  eng::RectF PictureRect() { return SnapshotRect(engine(), MainImage); }

  void LoadLineRenderersFromFile();
  bool SavePointsListToFile();
  void DeleteFilesForCurrentCharacter();
  void DestroyLineRenderersForCurrentCharacter();
  void RedrawFromMemory();
  void ClearPage();
  strokes::StrokeLists Lists() { return {DrawnLinesXposition, DrawnLinesYposition, DrawnLinesColor}; }
  painting::PageRef Page() { return {Lists(), DrawnFills}; }

  // Fills, and undo (PaintingGameDrawManagerFills.cpp).
  void LoadRegions();
  void TakeCarried();
  void LoadFills();
  bool SaveFills();
  void TrackFillTap(eng::Vec2 pointer, bool released);
  void ApplyChange(painting::PageChange change);
  void RebuildStrokesFromMemory();
  class PaintFillLayer* Layer();

  eng::ObjectId CurrentLine;
  std::vector<float> CurrentLineXpositions;
  std::vector<float> CurrentLineYpositions;
  bool LocalMouseDown = false;
  eng::ObjectId newParticleSystem;
  bool show = false;
  SnapshotStars stars_;          // the effect on screen, as it began
  std::uint64_t burstFrame_ = 0;  // the frame it began in
  SnapshotStars snapshotStars_;  // as it stood in the last snapshot
  bool unsaved_ = false;  // the last save failed: some strokes are only in memory
  std::vector<eng::Vec3> points_;  // scratch for rebuilding strokes
  std::shared_ptr<painting::PageHistory> history_ = std::make_shared<painting::PageHistory>();
  std::shared_ptr<const painting::RegionMap> regions_;
  bool fillPress_ = false;  // a press on the picture that may still become a fill
  bool fullSaid_ = false;   // the full page was logged this visit
  bool cutShown_ = false;   // the stroke in progress was cut at the drawing's limit, and the cue shown
  eng::Vec2 fillPressAt_{};
};
