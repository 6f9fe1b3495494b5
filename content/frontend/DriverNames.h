#pragma once

#include <string>
#include <vector>

/// Names the computer drivers race under: short gamer-style first names and nicknames from the seven
/// languages' countries, each clear of the name filter's word list.
namespace DriverNames {

const std::vector<std::string>& All();

} // namespace DriverNames
