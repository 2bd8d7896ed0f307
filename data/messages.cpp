/*
 * Maps each Msg to its text, parsed once from messageData, and wraps it as an Error that carries
 * the message number.
 */
#include "data/messages.h"

#include <vector>

#include "data/data_list.h"
#include "data/message_data.h"
#include "platform/error.h"

namespace kalmiro {

const std::string& messageText(Msg message) {
  // Parsed on first use; C++ runs this initialisation once even when callers arrive at the same
  // time.
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> all;
    DataList list(messageData());
    while (!list.atEnd()) all.push_back(list.readText());
    return all;
  }();
  static const std::string kNone;
  auto n = static_cast<size_t>(message);
  // Numbers outside 1 to the list size, such as 0 or 43, give the empty kNone instead of failing.
  return n >= 1 && n <= texts.size() ? texts[n - 1] : kNone;
}

Error messageError(Msg message) {
  return Error(static_cast<int>(message), messageText(message));
}

void raiseMessage(Msg message) {
  throw messageError(message);
}

void raiseMessage(Msg message, const std::string& detail) {
  // Only the text differs from messageError; the number stays the message's own.
  throw Error(static_cast<int>(message), detail);
}

}  // namespace kalmiro
