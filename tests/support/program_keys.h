#pragma once

// Keys a user might type anywhere in the program, as key-script pieces, and
// the menu topics read from the program's own menu tables: shared by the
// whole-program robustness test and the program_keys fuzz target, so both
// reach every topic the menu offers, including topics added later.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "frame/main_loop.h"
#include "platform/error.h"
#include "platform/headless_frontend.h"
#include "platform/key_script.h"
#include "platform/text_trim.h"
#include "tests/support/temp_dir.h"

namespace kalmiro::testing_support {

// One menu entry: section and item as the menu tables number them.
struct MenuTopic {
  int section = 0;
  int item = 0;
  std::string name;
};

// Every item of every section, as the program reads its menu tables for the
// title page.
inline std::vector<MenuTopic> menuTopics() {
  const std::filesystem::path snaps = tempDir("menu_tables");
  MenuTables menu;
  {
    Display display;
    HeadlessFrontend frontend(display, {}, snaps.string());
    Program program(display, frontend);
    program.titel();
    menu = program.state().menu;
  }
  std::error_code ignored;
  std::filesystem::remove_all(snaps, ignored);
  std::vector<MenuTopic> topics;
  for (int section = 1; section <= menu.sectionCount; ++section)
    for (int item = 1; item <= menu.menuCount[section]; ++item)
      topics.push_back({section, item, trimmed(menu.text(section, item))});
  return topics;
}

// The menu keys that start item `item` of section `section`: the section's
// digit (which selects its first item), Down to the item, Enter.
inline std::string menuKeys(int section, int item) {
  std::string keys = std::to_string(section);
  for (int i = 1; i < item; ++i) keys += "{Down}";
  return keys + "{Enter}";
}

// The menu keys that start a topic.
inline std::string topicKeys(const MenuTopic& topic) {
  return menuKeys(topic.section, topic.item);
}

// Realistic keys in groups, each with the weight of its group in random
// scripts: mostly digits and field keys, now and then a service key, rarely
// ESC (it ends the topic).
struct KeyGroup {
  int weight;
  std::vector<std::string> keys;
};

inline const std::vector<KeyGroup>& realisticKeyGroups() {
  static const std::vector<KeyGroup> groups = [] {
    auto characters = [](std::string_view text) {
      std::vector<std::string> keys;
      for (char c : text) keys.emplace_back(1, c);
      return keys;
    };
    auto functionKeys = [](const std::string& prefix) {
      std::vector<std::string> keys;
      for (int n = 1; n <= 10; ++n) keys.push_back("{" + prefix + "F" + std::to_string(n) + "}");
      return keys;
    };
    std::vector<std::string> modified = functionKeys("S-");
    for (const char* prefix : {"C-", "A-"})
      for (const std::string& key : functionKeys(prefix)) modified.push_back(key);
    return std::vector<KeyGroup>{
        {30, characters("0123456789")},
        {8, characters("abcdefghijklmnopqrstuvwxyz")},
        {2, characters("ABCDEFGHIJKLMNOPQRSTUVWXYZ")},
        {8, characters("+-*/^.,() ")},
        {12,
         {"{Up}", "{Down}", "{Left}", "{Right}", "{Home}", "{End}", "{Tab}", "{S-Tab}",
          "{S-Space}"}},
        {8, {"{Enter}"}},
        {5, {"{PgUp}", "{PgDn}"}},
        {5, {"{Ins}", "{Del}", "{BS}", "{C-y}"}},
        {2,
         {"{C-l}", "{C-Left}", "{C-Right}", "{C-Home}", "{C-End}", "{C-PgUp}", "{C-PgDn}", "{C-Up}",
          "{C-Down}", "{C-Ins}", "{C-Del}", "{C-PrtSc}"}},
        {1, {"{Esc}"}},
        {4, functionKeys("")},
        {4, modified},
    };
  }();
  return groups;
}

// Every realistic key once.
inline std::vector<std::string> realisticKeys() {
  std::vector<std::string> keys;
  for (const KeyGroup& group : realisticKeyGroups())
    keys.insert(keys.end(), group.keys.begin(), group.keys.end());
  return keys;
}

// The step that marks the next key as typed ahead, while the program is busy.
inline constexpr const char* kAheadStep = "{ahead}";

// `count` random realistic keys as a key script; some keys after Enter and
// PgDn (the keys that start computations) are typed ahead.
inline std::string randomKeys(std::mt19937& random, int count) {
  const std::vector<KeyGroup>& groups = realisticKeyGroups();
  int total = 0;
  for (const KeyGroup& group : groups) total += group.weight;
  std::string script;
  bool busy = false;
  for (int i = 0; i < count; ++i) {
    int pick = static_cast<int>(random() % static_cast<unsigned>(total));
    size_t g = 0;
    while (pick >= groups[g].weight) pick -= groups[g++].weight;
    const std::string& key = groups[g].keys[random() % groups[g].keys.size()];
    if (busy && random() % 3 == 0) script += kAheadStep;
    script += key;
    busy = key == "{Enter}" || key == "{PgDn}";
  }
  return script;
}

// Temporary files of the program: the screen files of help and editor, the
// dump files before they get their KAn name, and the whole-file writer's
// "<name>.~<pid>".
inline bool isTemporaryFile(const std::string& name) {
  std::string upper = name;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (upper == "HELP.TEMP" || upper.starts_with("TEMP.")) return true;
  if (upper.size() > 4 && upper.ends_with(".TMP")) return true;
  size_t tilde = name.rfind(".~");
  return tilde != std::string::npos && tilde + 2 < name.size() &&
         std::all_of(name.begin() + tilde + 2, name.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace kalmiro::testing_support
