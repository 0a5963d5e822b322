// The main menu loop: keys and pointer presses move among the entries and
// open their pages, until Esc or "Save & Exit" ends it.
#pragma once

#include "state/context.h"

namespace panel {

// Runs the menu on the main screen already drawn; returns when the user
// leaves it, for the exit sequence. It is part of the main procedure and
// has no place of its own on the chain of running routines.
void run_main_menu(Context& c);

// The entry the menu moves to from `now` in `direction` (+1 or -1),
// wrapping at the ends and passing over entries that cannot be selected.
int next_selectable_entry(const State& s, int now, int direction);

// The first entry whose button holds the text cell (row, column); 0 for none.
int menu_entry_at(const State& s, int row, int column);

}  // namespace panel
