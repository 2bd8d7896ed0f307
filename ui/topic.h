#pragma once

#include <memory>
#include <span>
#include <typeindex>
#include <unordered_map>

namespace kalmiro {

class Screen;
class Keyboard;
class MessageList;
class InputMask;
class MaskBuilders;
class Printer;
class DataFiles;
struct FrameState;

// The state topic modules keep for the whole run (a calculator's stacks, the
// last input of a mask). The program owns one object of each type, made on
// first use, so the frame never needs to know the types.
class ModuleStates {
 public:
  template <typename T>
  T& get() {
    std::shared_ptr<void>& slot = states_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }

 private:
  std::unordered_map<std::type_index, std::shared_ptr<void>> states_;
};

// What a topic works with: the program's screen, key reader, state,
// messages, masks, data files, printer and the module states. The program
// owns all of them; a topic borrows them for its run.
struct TopicContext {
  Screen& screen;
  Keyboard& keyboard;
  FrameState& state;
  const MessageList& messages;
  InputMask& mask;
  MaskBuilders& builders;
  Printer& printer;
  DataFiles& files;
  ModuleStates& modules;

  template <typename T>
  T& module() {
    return modules.get<T>();
  }
};

using TopicFunction = void (*)(TopicContext&);

// One line of a section's topic table: the menu position, the section
// routine's entry steps (run before every topic of that routine; may be
// null) and the topic itself. Topics end by raising an error, ESC included,
// or by returning to the menu.
struct TopicEntry {
  int section = 0;
  int item = 0;
  TopicFunction enter = nullptr;
  TopicFunction run = nullptr;
};

// The topic of a menu position in `table`, or null when there is none.
inline const TopicEntry* findTopic(std::span<const TopicEntry> table, int section, int item) {
  for (const TopicEntry& entry : table)
    if (entry.section == section && entry.item == item) return &entry;
  return nullptr;
}

}  // namespace kalmiro
