// The hunt's mission scenes, one file each; the mission catalogue names them by these names.
#pragma once

#include "content/hunt/mission_site.h"

namespace content::hunt {

inline constexpr const char* kPineForest = "Pine Forest";  // rolling wooded hills
inline constexpr const char* kSavanna = "Savanna";         // open grassland, rock outcrops
inline constexpr const char* kMarshland = "Marshland";     // a reed-filled basin
inline constexpr const char* kRedCanyon = "Red Canyon";    // a valley between steep walls

MissionSite pineForest();
MissionSite savanna();
MissionSite marshland();
MissionSite redCanyon();

}  // namespace content::hunt
