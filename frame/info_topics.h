#pragma once

#include <span>

#include "ui/topic.h"

namespace kalmiro {

// The INFO section: two information pages, the printer installation and the
// annotation of saved screens.

// allg: the General Info page until a key.
void allg(TopicContext& topic);
// bed: the Operation page until a key.
void bed(TopicContext& topic);
// inst: edits the driver file names of F9 and F10 in the printer setting
// file (programDir + programName + ".PRN"), writing it only when they change.
void inst(TopicContext& topic);
// bild: loads a chosen screen file (".scr") into the graphics screen and
// opens the screen editor on it, the bars kept through dumps.
void bild(TopicContext& topic);

// The section's topic table.
std::span<const TopicEntry> infoTopics();

}  // namespace kalmiro
