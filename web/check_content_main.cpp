// The content check of the browser build, run under node while the page is built: the page
// packs the content folder as it is, so content the game would reject stops the build here.

#include <iostream>

#include "game/game_bootstrap.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: tracer-check-content <content folder>\n";
    return 2;
  }
  return GameAssets::Scripts::CheckContent(argv[1], std::cout);
}
