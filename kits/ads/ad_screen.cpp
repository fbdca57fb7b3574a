/*
 * Puts house ads on screen, times them on the engine's real clock, and holds back SDK events until
 * the owner delivers them. A button press finds its handler by operation name in AdControls, which
 * passes it to the callback the owner supplied. The owner calls AdScreen::advance once a frame,
 * since a call adds the whole frame's time, and reads playedToEnd() to learn whether the video ran
 * out. Objects on screen are held through engine::Ref and tested before use, as they may be gone
 * before their owner.
 */
#include "kits/ads/ad_screen.h"

#include <cmath>
#include <utility>

#include "engine/device/device.h"

namespace kit {

std::optional<AdEnding> adEndingFrom(std::string_view action) {
  if (action == "finish") return AdEnding::Finish;
  if (action == "skip") return AdEnding::Skip;
  if (action == "fail") return AdEnding::Fail;
  return std::nullopt;
}

namespace {

// The buttons of an ad on screen: "CloseAd" and "ClickAd" call back into the SDK.
class AdControls : public engine::Behaviour {
 public:
  std::function<void()> onClose;
  std::function<void()> onTap;

  void CloseAd() {
    if (onClose) onClose();
  }
  void ClickAd() {
    if (onTap) onTap();
  }

  // The table is built once and shared by every instance. Its names must match the operations
  // passed to addButton.
  const engine::OperationTable& operations() const override {
    static const auto table = engine::Ops<AdControls>()
                                  .add("CloseAd", &AdControls::CloseAd)
                                  .add("ClickAd", &AdControls::ClickAd)
                                  .table();
    return table;
  }
};

}  // namespace

namespace detail {
namespace {

constexpr double kSlack = 1e-9;  // frame durations summed in floating point land a hair short
constexpr int kOverlaySortOrder = 1000;  // above every menu
// One below the overlay, so a full-screen ad covers the banner.
constexpr int kBannerSortOrder = 999;
constexpr engine::Vec2 kReference{1920.0f, 1080.0f};

engine::GameObject& makeCanvas(engine::Engine& engine, const char* name, int sortOrder) {
  engine::GameObject& root = engine.createObject(name);
  auto& canvas = root.addComponent<engine::Canvas>();
  canvas.referenceResolution = kReference;
  canvas.sortOrder = sortOrder;
  engine.keepOnSceneLoad(root);
  return root;
}

void addButton(engine::GameObject& object, const engine::Rect& rect, std::string sprite,
               AdControls& controls, const char* operation) {
  auto& image = object.addComponent<engine::Image>();
  image.rect = rect;
  image.sprite = std::move(sprite);
  image.colour = {0.10f, 0.12f, 0.14f,
                  0.85f};  // house creatives are plain panels: keep the HUD readable
  auto& button = object.addComponent<engine::Button>();
  button.rect = rect;
  button.targetImage = image;
  button.onClick.push_back({controls, operation, {}});
}

void destroyIfAlive(engine::Engine& engine, const engine::Ref<engine::GameObject>& object) {
  if (engine::GameObject* alive = object.get()) engine.destroy(*alive);
}

}  // namespace

void EventQueue::post(std::string context, std::function<void()> event) {
  events_.push_back({std::move(context), std::move(event)});
}

void EventQueue::deliver() {
  std::vector<Event> due;
  // Swapping first lets an event post another one without growing the vector being looped over.
  due.swap(events_);
  for (Event& event : due) engine_.guard(event.context, event.run);
}

bool Countdown::advance(const engine::Engine& engine) {
  // Even a countdown of 0 seconds answers false in its own frame and true in the next. Each call
  // subtracts a whole frame, so call it once a frame.
  if (engine.time().frameCount <= startFrame_) return false;
  left_ -= engine.time().realDeltaTime;
  return left_ <= kSlack;
}

bool fills(engine::Engine& engine, double fill) {
  if (fill >= 1.0) return true;
  if (fill <= 0.0) return false;
  return engine.random().value() < fill;
}

bool openClickUrl(engine::Engine& engine, const HouseAd& ad) {
  if (ad.clickUrl.empty()) return false;
  engine::Device* device = engine.findService<engine::Device>();
  return device && device->openUrl(ad.clickUrl);
}

// Counts from 1 across the whole program, so a later showing has the higher number whichever SDK
// it came from.
std::uint64_t nextShowingOrder() {
  static std::uint64_t order = 0;
  return ++order;
}

AdScreen::AdScreen(engine::Engine& engine, std::string sdk, std::string kind, const HouseAd& ad,
                   std::function<void()> onClose, std::function<void()> onTap)
    : engine_(engine), startFrame_(engine.time().frameCount) {
  info_.sdk = std::move(sdk);
  info_.kind = std::move(kind);
  info_.length = ad.videoSeconds;
  info_.order = nextShowingOrder();

  engine::GameObject& root = makeCanvas(engine, "AdScreen", kOverlaySortOrder);
  auto& controls = root.addComponent<AdControls>();
  controls.onClose = std::move(onClose);
  controls.onTap = std::move(onTap);
  addButton(engine.createObject("Creative", &root), {0.0f, 0.0f, kReference.x, kReference.y},
            ad.creative, controls, "ClickAd");
  auto& timeLeft = engine.createObject("TimeLeft", &root).addComponent<engine::Text>();
  timeLeft.rect = {40.0f, 30.0f, 600.0f, 60.0f};
  timeLeft.fontSize = 40.0f;
  addButton(engine.createObject("Close", &root), {kReference.x - 140.0f, 30.0f, 100.0f, 100.0f},
            "ui/close", controls, "CloseAd");
  overlay_ = root;
  controls_ = controls;
  timeLeft_ = timeLeft;
  showTimeLeft();
}

AdScreen::~AdScreen() {
  // The cast holds because controls_ is only set from an AdControls; the header knows it as a
  // Behaviour since the class is local to this source. Emptying the callbacks keeps a late click
  // from calling into an owner that is gone.
  if (auto* controls = static_cast<AdControls*>(controls_.get())) {
    controls->onClose = nullptr;
    controls->onTap = nullptr;
  }
  destroyIfAlive(engine_, overlay_);
}

void AdScreen::advance() {
  if (engine_.time().frameCount <= startFrame_) return;
  info_.elapsed += engine_.time().realDeltaTime;
  // Ten frames of 0.1 s sum to 0.9999999999999999, short of a 1 s video. The slack accepts that,
  // and setting elapsed to the exact length makes playedToEnd() true, as it compares without
  // slack.
  if (info_.elapsed + kSlack >= info_.length) info_.elapsed = info_.length;
  showTimeLeft();
}

void AdScreen::showTimeLeft() {
  engine::Text* text = timeLeft_.get();
  if (!text) return;
  // Rounds up, so 4.2 s reads as 5, while the slack keeps 3.0000000001 from reading as 4. At the
  // end, -1e-9 rounds up to 0, which selects the close hint.
  const int left = static_cast<int>(std::ceil(info_.length - info_.elapsed - kSlack));
  text->text = left > 0 ? "Ad: " + std::to_string(left) + " s left" : "Ad: tap Close";
}

BannerStrip::BannerStrip(engine::Engine& engine, const HouseAd& ad, bool top,
                         std::function<void()> onTap) {
  engine::GameObject& root = makeCanvas(engine, "AdBanner", kBannerSortOrder);
  // The strip sits over every screen; the menu keys belong to the screen under it.
  root.getComponent<engine::Canvas>()->keyboardFocus = false;
  auto& controls = root.addComponent<AdControls>();
  controls.onTap = std::move(onTap);
  // The y axis runs down from the top, so a bottom strip starts at 1080 - 100 = 980.
  const float y = top ? 0.0f : kReference.y - kBannerHeight;
  addButton(engine.createObject("Creative", &root), {0.0f, y, kReference.x, kBannerHeight},
            ad.creative, controls, "ClickAd");
  strip_ = root;
  controls_ = controls;
}

BannerStrip::~BannerStrip() {
  if (auto* controls = static_cast<AdControls*>(controls_.get())) controls->onTap = nullptr;
  // The strip stores no engine reference of its own, so the object supplies it.
  if (engine::GameObject* strip = strip_.get()) strip->engine().destroy(*strip);
}

}  // namespace detail
}  // namespace kit
