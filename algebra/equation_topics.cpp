#include "algebra/equation_topics.h"

namespace kalmiro {

// Placeholders until the topics are written: each returns to the menu.
void EquationTopics::glei_4(TopicContext&) {}
void EquationTopics::binome(TopicContext&) {}

}  // namespace kalmiro
