#pragma once

#include "note/menu_tree.h"

#include <vector>

// The rows of the main menu mnuMain: captions with their mnemonics, shortcuts and check items.
// Items whose commands are not in the program yet are there all the same and do nothing.
const std::vector<MenuRow> &mainMenuRows();
