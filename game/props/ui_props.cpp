#include "game/props/ui_props.h"

#include "engine/core/engine.h"
#include "engine/device/device.h"

void DotFill::everyFrame() {
  engine::Image& image = dotfilling.require();
  image.setFillAmount(image.fillAmount() + 0.008f);
}

void Filling::everyFrame() {
  if (!coolingDown) return;
  engine::Image& image = cooldown.require();
  // Without a positive wait the rate would be infinite, and infinity times a stopped frame
  // (time scale 0) is not a number, which would empty the image.
  if (!(waitTime > 0.0f)) {
    image.setFillAmount(1.0f);
    return;
  }
  const auto dt = static_cast<float>(engine().time().deltaTime);
  image.setFillAmount(image.fillAmount() + dt / waitTime);
}

void closedemo::CloseDemo() { engine().service<engine::Device>().quit(); }

const engine::OperationTable& closedemo::operations() const {
  static const auto table =
      engine::Ops<closedemo>().add("CloseDemo", &closedemo::CloseDemo).table();
  return table;
}
