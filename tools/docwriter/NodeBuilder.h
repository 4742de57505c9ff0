#pragma once

#include <rapidjson/document.h>

#include <string>

#include "tools/contentkit/RecipeTree.h"
#include "tools/docwriter/NodeAttributes.h"
#include "tools/docwriter/TimelineWriter.h"

namespace content {

// Builds a document's node tree from layout lines, giving each node the next ActionTag and
// handing the timelines it finds to the timeline writer.
class NodeBuilder {
public:
    NodeBuilder(const NodeAttributes& attributes, TimelineWriter& timelines,
                rapidjson::Document::AllocatorType& allocator);

    rapidjson::Value build(const std::string& kind, const std::string& name,
                           const RecipeNode& source);
    // The editor's "ctype" of a layout word, or nullptr for an unknown word.
    static const char* ctypeOf(const std::string& kind);

private:
    const NodeAttributes& attributes_;
    TimelineWriter& timelines_;
    rapidjson::Document::AllocatorType& allocator_;
    int nextActionTag_ = 1001;
};

}  // namespace content
