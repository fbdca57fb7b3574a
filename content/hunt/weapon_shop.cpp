// "WeaponSelection": Gun_Selection over the two rifle lists of data/weapons.json, in the order the
// missions arm the player, so "Gun" means the same rifle here and there.
//
//   Shop                 Canvas, SniperMode::UIManager, Gun_Selection
//     Title, Cash (score), Figures (Zoom, Power, Stablity under their labels)
//     <Rifle>Model       (Obj) the rifle's picture, shown while its card is: its model file
//                        rendered by CardStudio (the button's Icon too)
//     <Rifle>Figures     (PropertiesGUI) its name and capacity, shown while its card is
//     SniperBottom       one button per sniper rifle (ObjButtons) -> SelectByIndex(i);
//     ARBottom           one per assault rifle; the mode shows one of the two panels
//     Buy                (buybutton) -> Buy; child 0 the price label the shop writes once
//     PriceTag           (scorebg) shown while the card is for sale: price, then the name
//     Play               (nextbutton) -> LoadScene
//     Back               -> Back
//     CardStudio         the studio far below, one subject per rifle
#include <algorithm>
#include <string>
#include <vector>

#include "content/hunt/menu_scenes.h"
#include "content/templates/card_studio.h"
#include "content/templates/scene_kit.h"
#include "content/templates/ui_kit.h"
#include "content/templates/weapon_table.h"
#include "game/menus/gun_selection.h"

namespace content::hunt {
namespace {

constexpr float kCardButtonWidth = 260.0f;
constexpr float kCardButtonGap = 20.0f;
// The row of card buttons: a long list narrows its buttons so that every card stays on screen.
constexpr float kCardRowLeft = 80.0f;
constexpr float kCardRowWidth = 1760.0f;

// Until the studio renders the rifle (never, in a run that draws nothing) the card is empty.
constexpr const char* kEmptyCard = "ui/card_frame";
constexpr engine::Rect kCardRect{560, 260, 800, 360};
constexpr engine::Vec4 kCardBackdrop{0.58f, 0.62f, 0.64f, 1.0f};
// The icon as wide as the rifle is long for its height, scope included.
constexpr float kIconWidth = 130.0f;
constexpr float kIconHeight = 26.0f;

engine::Rect cardButtonRect(std::size_t index, std::size_t count) {
  const float cards = static_cast<float>(count);
  const float width =
      std::min(kCardButtonWidth, (kCardRowWidth - (cards - 1.0f) * kCardButtonGap) / cards);
  const float row = cards * width + (cards - 1.0f) * kCardButtonGap;
  const float left = kCardRowLeft + (kCardRowWidth - row) / 2.0f;
  const float x = left + static_cast<float>(index) * (width + kCardButtonGap);
  return {x, 820, width, 100};
}

// The card's model, figure panel and panel button; the shop switches them by the shown card.
// The card's picture and icon are the rifle's file, rendered by the studio.
ObjectProperties placeCard(engine::GameObject& canvas, engine::GameObject& bottom,
                           Gun_Selection& shop, CardStudio& studio, ObjectProperties card,
                           std::size_t index, std::size_t count) {
  const std::string& name = card.Name;
  engine::Image& picture = ui::image(canvas, name + "Model", kEmptyCard, kCardRect);
  engine::GameObject& model = picture.gameObject();
  engine::GameObject& figures = ui::panel(canvas, name + "Figures", {1440, 260, 400, 120});
  ui::text(figures, "Name", name, {1460, 270, 360, 60}, 48);
  ui::text(figures, "Capacity", "ROUNDS " + card.Capacity, {1460, 330, 360, 40}, 32);
  // Hidden as built: the shop shows the shown card's of the mode's list only.
  model.setActive(false);
  figures.setActive(false);
  card.Obj = model;
  card.PropertiesGUI = figures;
  const engine::Rect rect = cardButtonRect(index, count);
  engine::Button& button =
      ui::button(bottom, name, name, rect, shop, "SelectByIndex", static_cast<int>(index));
  // Children: 0 the label (ui::button), 1 the picture, 2 the marker of the shown card.
  // A small rifle above the centred label, clear of its letters.
  const engine::Rect iconRect{rect.x + 0.5f * (rect.width - kIconWidth), rect.y + 4, kIconWidth,
                              kIconHeight};
  engine::Image& icon = ui::image(button.gameObject(), "Icon", kEmptyCard, iconRect);
  // Barrel to the right, the rifle's middle at the studio's centre; each picture at its Image's
  // own shape. The card's light backdrop keeps the dark metal clear of the shop's black; the
  // icon sits on its button as it is.
  const art::Placement side{.offset = {-0.25f, 0.0f, 0.0f}, .yaw = 90.0f};
  studio.add(rifleFile(name), side, {engine::Ref<engine::Image>(picture)},
             {.aspect = kCardRect.width / kCardRect.height, .backdrop = kCardBackdrop});
  studio.add(rifleFile(name), side, {engine::Ref<engine::Image>(icon)},
             {.reach = 1.35f, .aspect = kIconWidth / kIconHeight});
  ui::image(button.gameObject(), "Marker", "ui/card_marker", {rect.x, rect.y + 92, rect.width, 8});
  card.ObjButtons = button.gameObject();
  return card;
}

template <class Rifle>
std::vector<ObjectProperties> placeCards(engine::GameObject& canvas, engine::GameObject& bottom,
                                         Gun_Selection& shop, CardStudio& studio,
                                         const std::vector<Rifle>& rifles) {
  std::vector<ObjectProperties> cards;
  for (const Rifle& rifle : rifles) {
    cards.push_back(
        placeCard(canvas, bottom, shop, studio, shopCard(rifle), cards.size(), rifles.size()));
  }
  return cards;
}

engine::GameObject& bottomPanel(engine::GameObject& canvas, const char* name) {
  engine::GameObject& panel = canvas.engine().createObject(name, &canvas);
  panel.setActive(false);  // the shop shows the mode's panel when created
  return panel;
}

engine::Text& figureRow(engine::GameObject& box, const char* label, const char* name, int row) {
  const float y = 420.0f + 60.0f * static_cast<float>(row);
  ui::text(box, std::string(label) + "Label", label, {1460, y, 200, 50}, 36);
  return ui::text(box, name, "", {1640, y, 180, 50}, 36,
                  engine::TextAlign::Right);  // clear of the edge
}

void figures(engine::GameObject& canvas, Gun_Selection& shop) {
  engine::GameObject& box = ui::panel(canvas, "Figures", {1440, 400, 400, 200});
  shop.Zoom = figureRow(box, "ZOOM", "Zoom", 0);
  shop.Power = figureRow(box, "POWER", "Power", 1);
  shop.Stablity = figureRow(box, "STABILITY", "Stablity", 2);
}

// The shop writes card 0's price into the buy button's first child once and never again; that
// child stays hidden, as it would show the free rifle's price on every card for sale.
engine::GameObject& buyButton(engine::GameObject& canvas, Gun_Selection& shop) {
  const engine::Rect rect{1140, 680, 300, 100};
  engine::GameObject& buy = canvas.engine().createObject("Buy", &canvas);
  ui::text(buy, "PriceLabel", "", rect, 40).gameObject().setActive(false);
  auto& background = buy.addComponent<engine::Image>();
  background.rect = rect;
  background.colour = ui::kButtonColour;
  auto& button = buy.addComponent<engine::Button>();
  button.rect = rect;
  button.targetImage = background;
  button.onClick.push_back({engine::Ref<engine::Behaviour>(shop), "Buy", {}});
  ui::text(buy, "Label", "BUY", rect, 40, engine::TextAlign::Centre);
  return buy;
}

// Shown while the card is for sale, so the name beside the price is always the shown card's.
engine::GameObject& priceTag(engine::GameObject& canvas, Gun_Selection& shop) {
  engine::GameObject& tag = ui::panel(canvas, "PriceTag", {560, 680, 560, 100});
  ui::text(tag, "Price", "", {580, 690, 200, 80}, 52);
  shop.Namestxt = ui::text(tag, "Name", "", {780, 690, 320, 80}, 44, engine::TextAlign::Right);
  return tag;
}

}  // namespace

void buildWeaponShop(engine::Engine& engine, const HuntData& data) {
  engine::GameObject& canvas = ui::canvas(engine.createObject("Shop"), 0);
  addOverlayManager(canvas);
  auto& shop = canvas.addComponent<Gun_Selection>();
  ui::text(canvas, "Title", "WEAPONS", {460, 120, 1000, 110}, 88, engine::TextAlign::Centre);
  shop.score = ui::text(canvas, "Cash", "", {1480, 130, 400, 70}, 52, engine::TextAlign::Right);
  figures(canvas, shop);
  engine::GameObject& snipers = bottomPanel(canvas, "SniperBottom");
  engine::GameObject& assault = bottomPanel(canvas, "ARBottom");
  shop.SniperBottom = snipers;
  shop.ARBottom = assault;
  CardStudio& studio = addCardStudio(canvas);
  shop.objectProperties = placeCards(canvas, snipers, shop, studio, data.weapons.sniperRifles);
  shop.AssaultRifleCards = placeCards(canvas, assault, shop, studio, data.weapons.assaultRifles);
  shop.buybutton = buyButton(canvas, shop);
  shop.scorebg = priceTag(canvas, shop);
  shop.nextbutton = ui::button(canvas, "Play", "PLAY", {1460, 680, 380, 100}, shop, "LoadScene");
  ui::button(canvas, "Back", "BACK", {80, 960, 260, 80}, shop, "Back");
}

}  // namespace content::hunt
