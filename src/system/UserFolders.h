// The user's own base folders (home, XDG data and config) and private folders made in them.
#pragma once

#include <string>

namespace vemra {

// $HOME, else the home folder of the user's account; empty when neither is known.
std::string homeFolder();

// $XDG_DATA_HOME (default ~/.local/share) and $XDG_CONFIG_HOME (default
// ~/.config); a relative value counts as unset. Empty when no home is known.
std::string dataHome();
std::string configHome();

// Creates each missing folder of the absolute `path` with mode 0700, as base
// folders of user data are made, and checks that the last one is a real
// folder (not a link) of the user's own that nobody else can change, closes
// it to others (0700) and makes sure the user may write into it. Throws
// InOutError naming the folder otherwise.
void makePrivateFolder(const std::string& path);

}  // namespace vemra
