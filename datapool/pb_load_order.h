// The order in which a phonebook's data-file section leaves its entries:
// each entry added on its own with the list sorted after every addition, then
// the list sorted once more. Since the sort is not stable, the order among
// equal upper-cased names depends on every one of those sorts. A list out
// of order of up to a thousand entries gets exactly those sorts; a list in
// order, as the program writes it, the same order worked out without them.
// What the program never writes, a longer list out of order or a run of more
// than a thousand equal names, is sorted once, stably: its replay would grow
// with the square of its length (seconds for 10,000 entries). See
// pb_load_order.cpp.
#pragma once

#include <vector>

#include "pb_entry.h"

// Entries as the section holds them; the result is the loaded list.
std::vector<TPBEntry> LoadedOrder(std::vector<TPBEntry> Entries);
