#pragma once

#include <string_view>

namespace kalmiro {

// The title page (rows 1..10 and 23..25) followed by the menu tables: the
// section count, then per section the item count, the box column, the bar
// label, the box top line and the items.
std::string_view titleAndMenuData();

// The colour table: a header record "TYP",1..11, then one record per adapter
// class (label and eleven attributes).
std::string_view colourTableData();

// Key-bar texts by screen kind, for the kinds -1..6.
std::string_view keyBarData();

}  // namespace kalmiro
