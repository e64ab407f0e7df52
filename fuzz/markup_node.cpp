// The markup conversion: markup text into element nodes (a page, or a row or an element the
// server refreshes), and each node into its model value.
#include "support/FuzzTarget.h"
#include "support/Gzip.h"

#include "OMLKit/NSXMLParser.h"
#include "OMLKit/XMLNode.h"

PLX_FUZZ_TARGET(markup_node) {
    const auto node = OMLKit::XMLNode::node(plxfuzz::gunzipped(input));
    if (!node) return;
    (void)OMLKit::NSXMLParser::parse(*node);
    (void)OMLKit::NSXMLParser::parseNode(*node);
    for (const auto& child : node->children) (void)OMLKit::NSXMLParser::parseNode(child);
}
