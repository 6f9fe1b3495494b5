#include "game/cars/CarSettings.h"

namespace Tovi {

std::vector<UpgradeCost> CarSettings::DefaultUpgradeCosts() {
  return {
      {2, 5, 0.5f, 1},         {4, 20, 0.2f, 0.5f},           {10, 50, 0.2f, 0.5f},    {20, 150, 0.1f, 0.35f},
      {50, 300, 0.1f, 0.35f},  {100, 600, 0.1f, 0.3f},        {200, 1000, 0.1f, 0.3f}, {400, 2000, 0.1f, 0.3f},
      {800, 4000, 0.1f, 0.3f}, {1000, 10000, 0.001f, 0.003f},
  };
}

} // namespace Tovi
