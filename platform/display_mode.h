#pragma once

#include <string_view>

// The display modes by name, as they are selected and asked back.
namespace kalmiro::display_mode {

inline constexpr std::string_view kText = "MONO";          // the 80 x 25 text screen
inline constexpr std::string_view kTextAtEnd = "TEXT";     // the text mode left at program end
inline constexpr std::string_view kVga = "VGA";            // 640 x 480
inline constexpr std::string_view kEgaHires = "EGAHIRES";  // 640 x 350
inline constexpr std::string_view kHires = "HIRES";        // 640 x 200
inline constexpr std::string_view kHercules = "HERCULES";  // 720 x 348
// Names some adapters report for the modes above.
inline constexpr std::string_view kMedres = "MEDRES", kEgaMono = "EGAMONO", kVgaMono = "VGAMONO";

}  // namespace kalmiro::display_mode
