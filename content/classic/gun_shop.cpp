// "GunSelection": the classic gun shop. Gun_Select pages through the seven rifles and switches
// the page's model on; Back goes to "Newmenu".
//
//   Camera, Sun
//   Rifles/Gun1..Gun8   the models, classic_rifle_1..7 (Gun8 an extra the shop keeps off)
//   Shop                AudioSource, Gun_Select, Coins, ShopCaptions
#include "game/classic/gun_shop.h"

#include <algorithm>
#include <array>
#include <string>

#include "content/art/scenery.h"
#include "content/classic/captions.h"
#include "content/classic/classic_scenes.h"
#include "content/classic/menu_backdrop.h"
#include "content/templates/scene_kit.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_bank.h"
#include "game/classic/mission_tallies.h"

namespace content::classic {
namespace {

constexpr engine::Colour kDark{0.1f, 0.1f, 0.12f, 1.0f};
constexpr engine::Colour kBright{1.0f, 0.85f, 0.4f, 1.0f};

constexpr int kRifleFiles = 7;  // classic_rifle_1..7; Gun8, kept off, shows the last
// The files hold the rifle as in hand, barrel along +Z; the shop shows it along X, larger.
constexpr float kShopScale = 2.0f;

std::array<engine::Ref<engine::GameObject>, 8> buildRifles(engine::Engine& engine) {
  engine::GameObject& rifles = engine.createObject("Rifles");
  std::array<engine::Ref<engine::GameObject>, 8> models;
  for (int number = 1; number <= 8; ++number) {
    engine::GameObject& model = engine.createObject("Gun" + std::to_string(number), &rifles);
    model.transform().setEulerAngles({0.0f, 200.0f, 0.0f});
    art::showPlaced(model, "classic_rifle_" + std::to_string(std::min(number, kRifleFiles)),
                    {.yaw = 90.0f, .scale = engine::Vec3(kShopScale)});
    model.setActive(false);
    models[static_cast<std::size_t>(number - 1)] = model;
  }
  return models;
}

engine::GuiStyle textStyle(float size, engine::Colour colour,
                           engine::TextAlign alignment = engine::TextAlign::TopLeft) {
  return {.fontSize = size, .colour = colour, .alignment = alignment};
}

}  // namespace

void buildGunShop(engine::Engine& engine) {
  addMenuCamera(engine, {-0.9f, 0.05f, -2.6f}, {-0.9f, 0.05f, 0.0f}, {0.14f, 0.16f, 0.2f, 1.0f});
  const auto models = buildRifles(engine);
  engine::GameObject& root = engine.createObject("Shop");
  root.addComponent<engine::AudioSource>();
  auto& shop = root.addComponent<Gun_Select>();
  shop.Gun1 = models[0];
  shop.Gun2 = models[1];
  shop.Gun3 = models[2];
  shop.Gun4 = models[3];
  shop.Gun5 = models[4];
  shop.Gun6 = models[5];
  shop.Gun7 = models[6];
  shop.Gun8 = models[7];
  shop.nextbtn = picture("classic/next");
  shop.previousbtn = picture("classic/previous");
  shop.backbtn = picture("classic/back");
  shop.equipStyle = picture("classic/equip");
  shop.equipedStyle = picture("classic/equipped");
  shop.buyStyle1 = picture("classic/buy");
  shop.closestyle = picture("ui/close");
  shop.cashstyle = textStyle(28, kBright);
  shop.lblstyle = textStyle(26, kDark, engine::TextAlign::Centre);
  shop.Descriptionstyle = textStyle(22, kDark);
  shop.DescriptionTextstyle = textStyle(22, kDark);
  shop.priceStyle = textStyle(32, kBright, engine::TextAlign::Centre);
  shop.labelBG = "classic/label";
  shop.DescriptionBG = "classic/description";
  shop.coinboxBG = "classic/coinbox";
  shop.weaponEquipSound = engine::sharedSoundClip(engine, "equip");
  shop.buttonSound = engine::sharedSoundClip(engine, "button_click");
  root.addComponent<Coins>();  // the balance the shop reads is never a first run's 0
  root.addComponent<ShopCaptions>().shop = shop;
  addMenuMusic(engine, menuTheme(engine));
}

}  // namespace content::classic
