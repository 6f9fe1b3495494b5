#include "content/frontend/DriverNames.h"

namespace DriverNames {

const std::vector<std::string>& All() {
  static const std::vector<std::string> names{
      "Alex",  "Sam",   "Maya",  "Leo",   "Nina",   "Max",  "Zoe",    "Finn",  "Lena",  "Tom",    "Jonas", "Emma",  "Lukas",
      "Mia",   "Hugo",  "Chloe", "Jules", "Lea",    "Luca", "Giulia", "Marco", "Sofia", "Pablo",  "Lucia", "Diego", "Carmen",
      "Joao",  "Ines",  "Tiago", "Ana",   "Emre",   "Elif", "Can",    "Deniz", "Mert",  "Zeynep", "Turbo", "Nitro", "Drift",
      "Orbit", "Blaze", "Kai",   "Ace",   "Sparky", "Dash", "Pixel",  "Rally", "Skid",  "Zoom",   "Ruby",
  };
  return names;
}

} // namespace DriverNames
