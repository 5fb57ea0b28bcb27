// The load routine's check of the data files the game reads: each file is there and reads as what
// its name says (KC_RESOURCE_REPOSITORY::fCheck), and so is every file that a checked document
// names, by resource name ("folder file.png") or, for the loading screen's splashes, by path.
// Pictures and sounds are checked by their start only, so nothing is decoded twice. Any one
// thread at a time (the loader thread at start-up), like the repository.
#pragma once

#include <string>
#include <vector>

namespace game {

// The first of the files (resource names), or of the files they name, that is missing or broken,
// as a path under the Resources folder (the folder or pack itself when it is not mounted); empty
// when every one is whole.
std::string fFindBrokenDataFile(const std::vector<std::string>& names);

} // namespace game
