/*
 * Runs a rifle shop drawn in immediate mode: each GUI pass draws the page and handles its button
 * presses at once. The page number picks the rifle's data, its model and either an equip or a buy
 * button. Ownership, the equipped rifle and the balance live in the preferences, while the page
 * and the cash panel's state are fields kept between passes. A purchase the player cannot afford
 * opens the panel, which replaces browsing until it is closed.
 */
#include "game/classic/gun_shop.h"

#include <algorithm>
#include <array>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/screen.h"
#include "engine/device/device.h"
#include "engine/prefs/prefs.h"
#include "game/state/saved_keys.h"
#include "game/state/scene_names.h"

namespace {

constexpr const char* kMenuScene = game::names::classic::kNewMenu;

// The statistics block: captions in one column, values in the next, a row each.
constexpr std::array<std::string_view, 4> kCaptions{
    "Zoom : ", "Power : ", "Capacity : ", "Stability : "};
constexpr float kCaptionX = 112.0f;
constexpr float kValueX = 222.0f;
// Captions and values share these positions by index: row 2 puts "Capacity : " at x 112 and its
// value at x 222, both at y 444. The order of kCaptions must therefore match the values array in
// drawPage.
constexpr std::array<float, 4> kRowY{364.0f, 404.0f, 444.0f, 484.0f};
constexpr float kRowWidth = 100.0f;
constexpr float kRowHeight = 50.0f;

}  // namespace

const ClassicRifle& classicRifle(int number) {
  // Rifle numbers start at 1 and array indices at 0. A number out of range takes the nearest
  // rifle: 0 gives index 0, and anything above kClassicRifleCount gives the last one.
  const int index = std::clamp(number, 1, kClassicRifleCount) - 1;
  return kClassicRifles[static_cast<std::size_t>(index)];
}

void Gun_Select::beforeFirstFrame() {
  auto& prefs = engine().service<engine::Prefs>();
  // A stored 0 counts as no rifle equipped and becomes rifle 1, which owns() accepts without a
  // purchase. The shop opens on page 1 even if another rifle is equipped.
  if (prefs.getInt(game::keys::kGun) == 0) prefs.setInt(game::keys::kGun, 1);
  coinbox = false;
  no = 1;
}

bool Gun_Select::owns(int number) const {
  return number == 1 ||
         engine().service<engine::Prefs>().getInt(game::keys::classicGunKey(number)) == 1;
}

int Gun_Select::equipped() const {
  return engine().service<engine::Prefs>().getInt(game::keys::kGun);
}

// --- Drawing ------------------------------------------------------------------------------

void Gun_Select::guiPass() {
  auto& gui = engine().service<engine::Gui>();
  const auto& screen = engine().service<engine::Screen>();
  // The caller's scale is saved here and restored at the end, so other drawing is not affected. In
  // between, coordinates are in reference-screen units; the casts to float keep the division from
  // dropping fractions.
  const engine::Vec2 saved = gui.scale();
  gui.setScale(static_cast<float>(screen.width) / kReferenceWidth,
               static_cast<float>(screen.height) / kReferenceHeight);
  // The balance is read once per pass, and buy() works from this copy. After a purchase, the cash
  // label shows the lower amount from the next pass on.
  cash = engine().service<engine::Prefs>().getInt(game::keys::kEarnings);
  drawFixedElements(gui);
  if (!coinbox) drawBrowsing(gui);
  if (coinbox) drawCashPanel(gui);  // also when a Buy above has just opened it
  gui.setScale(saved.x, saved.y);
}

void Gun_Select::drawFixedElements(engine::Gui& gui) const {
  gui.label(kCashRect, std::to_string(cash), cashstyle);
  gui.texture({262, 234, 500, 90}, labelBG);
  gui.texture({102, 354, 230, 200}, DescriptionBG);
  for (std::size_t row = 0; row < kCaptions.size(); ++row)
    gui.label({kCaptionX, kRowY[row], kRowWidth, kRowHeight}, kCaptions[row], Descriptionstyle);
}

void Gun_Select::drawBrowsing(engine::Gui& gui) {
  // The page changes before drawPage runs, so a press shows the new rifle in the same pass.
  // Leaving out Previous on page 1 and Next on the last page keeps the number in range.
  if (no != 1 && gui.button(kPreviousRect, "", previousbtn)) {
    playOnce(buttonSound);
    --no;
  }
  if (no != kClassicRifleCount && gui.button(kNextRect, "", nextbtn)) {
    playOnce(buttonSound);
    ++no;
  }
  drawPage(gui, no);
  if (gui.button(kBackRect, "", backbtn)) startSequence(waitforMenu());
}

void Gun_Select::drawPage(engine::Gui& gui, int number) {
  const ClassicRifle& rifle = classicRifle(number);
  gui.label(kNameRect, rifle.name, lblstyle);
  const std::array<std::string_view, 4> values{rifle.zoom, rifle.power, rifle.capacity,
                                               rifle.stability};
  for (std::size_t row = 0; row < values.size(); ++row)
    gui.label({kValueX, kRowY[row], kRowWidth, kRowHeight}, values[row], DescriptionTextstyle);
  showModel(number);
  if (owns(number)) {
    drawOwnedButton(gui, number);
  } else {
    drawBuyButton(gui, number);
  }
}

void Gun_Select::drawOwnedButton(engine::Gui& gui, int number) {
  if (equipped() == number) {
    // The button is drawn only for its look, and its result is dropped.
    gui.button(kEquipRect, "", equipedStyle);  // pressing it does nothing
    return;
  }
  if (gui.button(kEquipRect, "", equipStyle)) {
    engine().service<engine::Prefs>().setInt(game::keys::kGun, number);
    playOnce(weaponEquipSound);
  }
}

void Gun_Select::drawBuyButton(engine::Gui& gui, int number) {
  // The label shown and the price charged are separate fields of the rifle's entry, so a price
  // change has to update both.
  gui.label(kPriceRect, classicRifle(number).priceLabel, priceStyle);
  if (gui.button(kBuyRect, "", buyStyle1)) buy(number);
}

void Gun_Select::drawCashPanel(engine::Gui& gui) {
  gui.texture(kPanelRect, coinboxBG);
  if (gui.button(kCloseRect, "", closestyle)) {
    playOnce(buttonSound);
    coinbox = false;
  }
}

// --- Actions ------------------------------------------------------------------------------

void Gun_Select::showModel(int number) {
  const std::array<const engine::Ref<engine::GameObject>*, 8> models{&Gun1, &Gun2, &Gun3, &Gun4,
                                                                     &Gun5, &Gun6, &Gun7, &Gun8};
  // Model i belongs to rifle i + 1, so number 3 leaves only Gun3 active. A number outside 1 to 8
  // would switch them all off.
  for (std::size_t i = 0; i < models.size(); ++i)
    (*models[i])->setActive(static_cast<int>(i) + 1 == number);
}

// A purchase owns the rifle but leaves the equipped one as it was.
void Gun_Select::buy(int number) {
  playOnce(buttonSound);
  const int price = classicRifle(number).price;
  // A balance equal to the price is enough. With 300 in cash, a price of 200 leaves 100 and marks
  // the rifle as owned; a price of 350 opens the panel and writes nothing.
  if (cash < price) {
    coinbox = true;
    return;
  }
  auto& prefs = engine().service<engine::Prefs>();
  prefs.setInt(game::keys::kEarnings, cash - price);
  prefs.setInt(game::keys::classicGunKey(number), 1);
}

void Gun_Select::playOnce(const std::shared_ptr<const engine::AudioClip>& clip) {
  gameObject().requireComponent<engine::AudioSource>().playOneShot(clip);
}

engine::Sequence Gun_Select::waitforMenu() {
  playOnce(buttonSound);
  // The wait lets the click sound be heard before the scene changes. The sequence is suspended
  // meanwhile, so the game keeps running; the busy indicator goes on just before the load.
  co_await engine::waitSeconds(kMenuDelay);
  engine().service<engine::Device>().setBusyIndicator(true);
  engine().loadScene(kMenuScene);
}
