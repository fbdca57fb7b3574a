// The kill report's distance figure, shared by the HUD's kill report and the hunter's log so the
// two always agree: twice the scene distance, rounded half to even, shown followed by " M".
//
//   game::killReportMetres(12.25f)           // 24
//   game::killReportText(24)                 // "24 M"
#pragma once

#include <string>

namespace game {

int killReportMetres(float distance);
std::string killReportText(int metres);

}  // namespace game
