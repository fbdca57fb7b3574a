// "GunSelection": the classic gun shop. Gun_Select pages through the seven rifles and switches
// the page's model on; Back goes to "Newmenu".
//
//   Camera, Sun
//   Rifles/Gun1..Gun8   the models (Gun8 an extra the shop keeps off), each stock, barrel and
//                       scope, longer and darker the dearer the rifle
//   Shop                AudioSource, Gun_Select, Coins, ShopCaptions
#include "game/classic/gun_shop.h"

#include <array>
#include <string>

#include "content/classic/captions.h"
#include "content/classic/classic_scenes.h"
#include "content/classic/menu_backdrop.h"
#include "content/templates/scene_kit.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_bank.h"
#include "engine/render/procedural_model.h"
#include "game/classic/mission_tallies.h"

namespace content::classic {
namespace {

constexpr engine::Colour kDark{0.1f, 0.1f, 0.12f, 1.0f};
constexpr engine::Colour kBright{1.0f, 0.85f, 0.4f, 1.0f};

std::vector<engine::ModelPart> rifleModel(int number) {
  const float n = static_cast<float>(number);
  const float barrel = 1.2f + 0.12f * n;
  const engine::Vec4 wood{0.45f - 0.03f * n, 0.28f - 0.02f * n, 0.15f, 1.0f};
  const engine::Vec4 metal{0.22f + 0.02f * n, 0.23f + 0.02f * n, 0.26f + 0.02f * n, 1.0f};
  return {
      engine::ModelPart{
          .position = {-0.55f, -0.05f, 0.0f}, .size = {0.8f, 0.16f, 0.08f}, .colour = wood},
      engine::ModelPart{.position = {-0.75f, -0.14f, 0.0f},
                        .rotation = {0.0f, 0.0f, -15.0f},
                        .size = {0.35f, 0.18f, 0.07f},
                        .colour = wood},
      engine::ModelPart{.shape = engine::PartShape::Capsule,
                        .position = {barrel * 0.5f - 0.15f, 0.03f, 0.0f},
                        .rotation = {0.0f, 0.0f, 90.0f},
                        .size = {0.05f, barrel, 0.05f},
                        .colour = metal},
      engine::ModelPart{.shape = engine::PartShape::Capsule,
                        .position = {0.0f, 0.16f, 0.0f},
                        .rotation = {0.0f, 0.0f, 90.0f},
                        .size = {0.09f, 0.45f + 0.03f * n, 0.09f},
                        .colour = metal},
      engine::ModelPart{
          .position = {-0.1f, -0.17f, 0.0f}, .size = {0.1f, 0.14f, 0.05f}, .colour = metal},
  };
}

std::array<engine::Ref<engine::GameObject>, 8> buildRifles(engine::Engine& engine) {
  engine::GameObject& rifles = engine.createObject("Rifles");
  std::array<engine::Ref<engine::GameObject>, 8> models;
  for (int number = 1; number <= 8; ++number) {
    engine::GameObject& model = engine.createObject("Gun" + std::to_string(number), &rifles);
    model.transform().setEulerAngles({0.0f, 200.0f, 0.0f});
    model.addComponent<engine::ProceduralModel>().parts = rifleModel(number);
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
