/*
 * Writes the words on the immediate-mode screens by reading their live public state in every GUI
 * pass, so nothing is remembered between passes. A pass first gives up if its screen reference is
 * unset, then has referenceGui scale the shared Gui to that screen's own layout size, and only
 * then draws with caption or label in those units. Labels over 3D objects are the exception: they
 * are placed in camera pixels and set no scale.
 */
#include "content/classic/captions.h"

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/gui.h"
#include "game/classic/gun_shop.h"
#include "game/classic/level_briefings.h"
#include "game/classic/level_pages.h"
#include "game/classic/main_menu.h"
#include "game/classic/mission_clock.h"
#include "game/classic/mission_texts.h"

namespace content::classic {
namespace {

constexpr engine::Colour kCaptionColour{1.0f, 0.95f, 0.8f, 1.0f};
constexpr engine::Colour kLockedColour{0.75f, 0.75f, 0.78f, 1.0f};

// Makes the pass's coordinates match the screen's own layout. Each axis is scaled separately: a
// layout 960 wide on a 1920 pixel display gets factor 2 across, whatever the factor down. Rects
// fetched from the screen fit only after this call, so it comes before any drawing.
engine::Gui& referenceGui(const engine::Engine& engine, float width, float height) {
  auto& gui = engine.service<engine::Gui>();
  const auto& screen = engine.service<engine::Screen>();
  gui.setScale(static_cast<float>(screen.width) / width,
               static_cast<float>(screen.height) / height);
  return gui;
}

void label(engine::Gui& gui, const engine::Rect& rect, std::string_view text, float fontSize) {
  gui.label(
      rect, text,
      {.fontSize = fontSize, .colour = kCaptionColour, .alignment = engine::TextAlign::Centre});
}

}  // namespace

void caption(engine::Gui& gui, const engine::Rect& rect, std::string_view text, float fontSize) {
  gui.box(rect);
  label(gui, rect, text, fontSize);
}

void MenuCaptions::guiPass() {
  if (!menu) return;
  engine::Gui& gui = referenceGui(engine(), menu->referenceWidth, menu->referenceHeight);
  const engine::Rect logo = menu->logoRect();
  gui.box(logo);
  label(gui, {logo.x, logo.y + 40, logo.width, 140}, "WILDSCOPE", 92);
  label(gui, {logo.x, logo.y + 180, logo.width, 70}, "CLASSIC HUNT", 44);
  if (menu->showcoinfree) caption(gui, menu->freeCoinsRect(), "FREE COINS", 30);
  // An open exit dialog ends the pass early, so the buttons it replaces get no words over or
  // around it.
  if (menu->exitdialogue) {
    const engine::Rect dialog = menu->exitDialogRect();
    gui.box(dialog);
    label(gui, {dialog.x, dialog.y + 60, dialog.width, 100}, "LEAVE THE HUNT?", 44);
    caption(gui, menu->yesRect(), "RATE US", 32);
    caption(gui, menu->noRect(), "QUIT", 32);
    return;
  }
  caption(gui, menu->playRect(), "PLAY", 52);
  caption(gui, menu->rateRect(), "RATE", 40);
  caption(gui, menu->moreRect(), "MORE GAMES", 36);
}

void ShopCaptions::guiPass() {
  if (!shop) return;
  engine::Gui& gui =
      referenceGui(engine(), Gun_Select::kReferenceWidth, Gun_Select::kReferenceHeight);
  label(gui, {Gun_Select::kCashRect.x - 120, Gun_Select::kCashRect.y, 120, 36}, "CASH $", 26);
  // While the shortage notice is up, the arrows and the buy or equip words are left out.
  if (shop->coinbox) {
    const engine::Rect panel = Gun_Select::kPanelRect;
    caption(gui, {panel.x + 40, panel.y + 110, panel.width - 80, 110}, "NOT ENOUGH CASH", 46);
    return;
  }
  // Rifles count from 1, so the first has no previous arrow and the last no next arrow.
  if (shop->no != 1) caption(gui, Gun_Select::kPreviousRect, "<", 48);
  if (shop->no != kClassicRifleCount) caption(gui, Gun_Select::kNextRect, ">", 48);
  caption(gui, Gun_Select::kBackRect, "BACK", 36);
  if (!shop->owns(shop->no)) {
    caption(gui, Gun_Select::kBuyRect, "BUY", 36);
  } else {
    caption(gui, Gun_Select::kEquipRect, shop->equipped() == shop->no ? "EQUIPPED" : "EQUIP", 34);
  }
}

// "3:00" for 180 seconds.
std::string clockText(int seconds) {
  // Negative time shows as "0:00". Seconds below ten need the extra zero: 65 gives 1 and a rest of
  // 5, hence "1:05".
  const int s = std::max(0, seconds);
  const int rest = s % 60;
  return std::to_string(s / 60) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

void PageCaptions::cardTexts(engine::Gui& gui, int slot) const {
  // Pages and levels count from 1 but slots from 0: slot 0 of page 2 is level kLevelsPerPage + 1.
  const int level = levelselect::kLevelsPerPage * (pages->no - 1) + slot + 1;
  const bool open = pages->isOpen(level);
  const engine::Rect card = pages->slotRect(slot, open);
  const auto index = static_cast<std::size_t>(level - 1);
  // The card list may be shorter than the pages; a level past its end keeps a null info and stops
  // after its number band.
  const Card* info = index < cards.size() ? &cards[index] : nullptr;
  const engine::Rect band{card.x, card.y, card.width, 34};
  if (open) gui.box(band);  // the number reads on the picture's sky
  label(gui, band, open ? "LEVEL " + std::to_string(level) : "LOCKED", 24);
  if (!info) return;
  // The hint box ends 4 units above the card and is 20 wider on each side. Bottom alignment keeps
  // a short hint close to its picture.
  gui.label({card.x - 20, card.y - 66, card.width + 40, 62}, info->hint,
            {.fontSize = 17,
             .colour = open ? kCaptionColour : kLockedColour,
             .alignment = engine::TextAlign::Bottom});
  const engine::Rect clock{card.x, card.y + card.height - 30, card.width, 30};
  if (open) gui.box(clock);
  label(gui, clock, clockText(info->seconds), 20);
}

void PageCaptions::guiPass() {
  if (!pages) return;
  engine::Gui& gui = referenceGui(engine(), pages->W, pages->H);
  for (int slot = 0; slot < levelselect::kLevelsPerPage; ++slot) cardTexts(gui, slot);
  if (pages->no == 1) caption(gui, pages->nextRect(), ">", 44);
  if (pages->no == levelselect::kPages) caption(gui, pages->previousRect(), "<", 44);
  caption(gui, pages->homeRect(), "HOME", 26);
}

void NightCaptions::guiPass() {
  if (!controller || GUI_Controller::gameover) return;
  engine::Gui& gui =
      referenceGui(engine(), LevelController::kReferenceWidth, LevelController::kReferenceHeight);
  // A series without an active level yields null and draws nothing. The toggle's place depends on
  // the level, so its rect is asked for with the level found.
  for (const auto* series : {&LevelController::kWolfSeries, &LevelController::kBoarSeries}) {
    if (const LevelController::NightLevel* level = controller->activeLevel(*series)) {
      caption(gui, controller->toggleRect(*level), controller->nightmode ? "NV ON" : "NV OFF", 24);
    }
  }
}

void WorldCaptions::guiPass() {
  const engine::Camera* camera = engine::Camera::main(engine());
  if (!camera) return;
  auto& gui = engine().service<engine::Gui>();
  const float width = static_cast<float>(camera->pixelWidth());
  const float height = static_cast<float>(camera->pixelHeight());
  for (const Entry& entry : entries) {
    // Entries whose object is gone or switched off, itself or through a parent, are skipped, so
    // labels vanish with their objects.
    if (!entry.object || !entry.object->activeInHierarchy()) continue;
    const engine::Vec3 at = camera->worldToViewportPoint(entry.object->transform().position());
    // A point at or behind the camera plane has no meaningful place on screen and would otherwise
    // put a label in view for something behind the player.
    if (at.z <= 0.0f) continue;
    // Viewport height runs up from the bottom while GUI height runs down, hence 1 - at.y. On a
    // 1920 by 1080 camera, a point at (0.5, 0.75) with a width of 200 gives x = 960 - 100 = 860
    // and y = 270 - 18 = 252, centring the box on the point.
    const engine::Rect rect{at.x * width - entry.width / 2.0f, (1.0f - at.y) * height - 18.0f,
                            entry.width, 36.0f};
    caption(gui, rect, entry.text, 22);
  }
}

}  // namespace content::classic
