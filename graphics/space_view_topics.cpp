#include "graphics/space_view_topics.h"

namespace kalmiro {

// Placeholder body: the coordinate box is being built.
void grid3d(TopicContext&, SpaceView&, double) {}

}  // namespace kalmiro
