// The hunt's mission scenes, one file each; the mission catalogue names them by these names.
#pragma once

#include "content/hunt/mission_site.h"

namespace content::hunt {

inline constexpr const char* kPineForest = "Pine Forest";      // rolling wooded hills
inline constexpr const char* kSavanna = "Savanna";             // open grassland, rock outcrops
inline constexpr const char* kMarshland = "Marshland";         // a reed-filled basin
inline constexpr const char* kRedCanyon = "Red Canyon";        // a valley between steep walls
inline constexpr const char* kSnowyRidge = "Snowy Ridge";      // a wide snowbound valley
inline constexpr const char* kAutumnForest = "Autumn Forest";  // broadleaf woods round a pond

MissionSite pineForest();
MissionSite savanna();
MissionSite marshland();
MissionSite redCanyon();
MissionSite snowyRidge();
MissionSite autumnForest();

}  // namespace content::hunt
