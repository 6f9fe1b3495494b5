#include "app/Application.h"
#include "app/CommandLine.h"

#include <cstdio>

int main(int argc, char** argv) {
  std::string error;
  auto options = vb::CommandLine::Parse({argv + 1, argv + argc}, error);
  if (!options) {
    std::fprintf(stderr, "vroomball: %s\n", error.c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(vb::CommandLine::HelpText().c_str(), stdout);
    return 0;
  }
  return vb::Application(std::move(*options)).Run();
}
