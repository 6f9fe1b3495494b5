#include "engine/ui/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace vb {
namespace {

struct ConfigDestroyer {
  void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
struct PatternDestroyer {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct FontSetDestroyer {
  void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};

} // namespace

std::string FontLocator::FindInstalled(const std::string& family, const std::string& except,
                                       const std::function<bool(const std::string& file)>& opens) {
  // A configuration of its own, so the process-wide one is neither built nor changed for a rare fallback.
  const std::unique_ptr<FcConfig, ConfigDestroyer> config(FcInitLoadConfigAndFonts());
  if (!config) return {};
  const std::unique_ptr<FcPattern, PatternDestroyer> pattern(FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str())));
  if (!pattern) return {};
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  const std::unique_ptr<FcFontSet, FontSetDestroyer> fonts(FcFontSort(config.get(), pattern.get(), FcTrue, nullptr, &result));
  if (!fonts) return {};
  for (int i = 0; i < fonts->nfont; ++i) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch || !file) continue;
    const std::string path(reinterpret_cast<const char*>(file));
    if (path != except && opens(path)) return path;
  }
  return {};
}

} // namespace vb
