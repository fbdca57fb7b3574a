// Gun_Select: the classic flow's gun shop, drawn with the immediate-mode GUI in a 1024 x 768
// reference screen stretched to the Screen service's size. It pages through the seven rifles of
// kClassicRifles: a page shows the rifle's name and statistics, switches its 3D model on, and
// offers Equip / Equipped for an owned rifle or Buy against the classic cash ("Earnings"). A
// failed Buy opens the not-enough-cash panel until Close. Back leaves for "Newmenu".
//
// A scene sets, on the object that also holds an engine::AudioSource (the sounds play there):
//   Gun1 ... Gun7                    the rifles' model objects; Gun8 an extra model kept off
//                                    (all eight must be set)
//   nextbtn, previousbtn, backbtn, equipStyle, equipedStyle, buyStyle1, closestyle
//                                    GuiStyle{.background = picture} (buttons carry no text)
//   cashstyle, lblstyle, Descriptionstyle, DescriptionTextstyle, priceStyle
//                                    GuiStyle text styles (font size, colour, alignment)
//   labelBG, DescriptionBG, coinboxBG   picture names (name, statistics, cash panel)
//   weaponEquipSound, buttonSound    sounds
//
// Saved keys: "Gun" (the equipped rifle, 1..7), "Gun2" ... "Gun7" (1 = owned), "Earnings".
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/input/rect.h"
#include "engine/ui/gui.h"

// One page of the shop. The texts are drawn exactly as they stand.
struct ClassicRifle {
  std::string_view name;
  std::string_view zoom;
  std::string_view power;
  std::string_view capacity;
  std::string_view stability;
  std::string_view priceLabel;  // empty for the rifle owned from the start
  int price = 0;
};

inline constexpr int kClassicRifleCount = 7;

inline constexpr std::array<ClassicRifle, kClassicRifleCount> kClassicRifles{{
    {"M 24 - Bolt Action", "2 x", "65", "1 Bullet", "10 m", "", 0},
    {"Dragunov 2015", "4 x", "65", "2 Bullet", "15 m", " $4000", 4000},
    {"Magnum - Hunter's Edition", "6 x", "70", "3 Bullet", "25 m", " $6000", 6000},
    {"Scar 35 MOD", "6 x", "85", "4 Bullet", "25 m", " $8000", 8000},
    {"Scout SSG 07", "8 x", "100", "8 Bullet", "20 m", " $10000", 10000},
    {"Badger - Hunter's Riffle", "10 x", "105", "6 Bullet", "35 m", " $12000", 12000},
    {"AR 25 - Eliminator Edition", "12 x", "130", "10 Bullet", "50 m", " $15000", 15000},
}};

// Rifle `number` (1..7); numbers outside that range clamp to it.
const ClassicRifle& classicRifle(int number);

class Gun_Select : public engine::Behaviour {
 public:
  static constexpr float kReferenceWidth = 1024.0f;
  static constexpr float kReferenceHeight = 768.0f;
  static constexpr double kMenuDelay = 0.4;  // seconds between Back's click and leaving

  // --- State ---
  int no = 1;            // the page shown, 1..7
  int cash = 0;          // "Earnings" as read at the start of this GUI pass
  bool coinbox = false;  // the not-enough-cash panel is open

  // --- Scene content ---
  engine::Ref<engine::GameObject> Gun1, Gun2, Gun3, Gun4, Gun5, Gun6, Gun7, Gun8;
  engine::GuiStyle nextbtn, previousbtn, backbtn, equipStyle, equipedStyle, buyStyle1, closestyle;
  engine::GuiStyle cashstyle, lblstyle, Descriptionstyle, DescriptionTextstyle, priceStyle;
  std::string labelBG, DescriptionBG;
  std::string coinboxBG;  // the not-enough-cash panel
  std::shared_ptr<const engine::AudioClip> weaponEquipSound, buttonSound;

  void beforeFirstFrame() override;
  void guiPass() override;

  bool owns(int number) const;  // rifle 1 always; otherwise its key reads 1
  int equipped() const;         // "Gun"

  // The layout in reference units (tests read it to aim taps).
  static constexpr engine::Rect kPreviousRect{25, 384, 53, 71};
  static constexpr engine::Rect kNextRect{944, 384, 53, 71};
  static constexpr engine::Rect kBackRect{10, 688, 200, 65};
  static constexpr engine::Rect kEquipRect{412, 618, 192, 68};  // Equip and Equipped
  static constexpr engine::Rect kPriceRect{412, 613, 192, 68};
  static constexpr engine::Rect kBuyRect{744, 688, 192, 68};
  static constexpr engine::Rect kCashRect{884, 140, 158, 36};
  static constexpr engine::Rect kPanelRect{237, 222, 550, 324};
  static constexpr engine::Rect kCloseRect{742, 194, 80, 80};
  static constexpr engine::Rect kNameRect{437, 246, 150, 100};

 private:
  void drawFixedElements(engine::Gui& gui) const;
  void drawBrowsing(engine::Gui& gui);
  void drawPage(engine::Gui& gui, int number);
  void drawOwnedButton(engine::Gui& gui, int number);
  void drawBuyButton(engine::Gui& gui, int number);
  void drawCashPanel(engine::Gui& gui);
  void showModel(int number);
  void buy(int number);
  void playOnce(const std::shared_ptr<const engine::AudioClip>& clip);
  engine::Sequence waitforMenu();
};
