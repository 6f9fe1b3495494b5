#pragma once

#include "engine/render/DrawList2D.h"

#include <memory>
#include <string>

/// One house advert for another of the maker's games: six members from the list document, and the two
/// pictures loaded at run time.
struct ServerAd {
  int appId = 0;                                    ///< the advertised game's number; equal to this game's: no banner
  std::string name;                                 ///< the advertised game's name
  std::string bannerUrl;                            ///< address of the banner picture; may be empty
  std::string fullscreenUrl;                        ///< address of the full-screen picture; may be empty
  std::string ios;                                  ///< store reference for iOS
  std::string android;                              ///< store reference for Android
  std::shared_ptr<vb::Texture2D> bannerTexture;     ///< the loaded banner picture, else null
  std::shared_ptr<vb::Texture2D> fullscreenTexture; ///< the loaded full-screen picture, else null
};
