/*
 * Turns a view and its descendants into text by a depth-first walk that appends to one shared
 * string, each parent's line before those of its subviews.
 */
#include "UIKit/ViewTreeDump.h"

#include "UIKit/UIView.h"

#include <cstdio>

namespace UIKit {

namespace {
void dump(const UIView& view, int depth, const ViewTreeDumpOptions& options, std::string& out) {
    // Returning before the recursion leaves out a hidden view's whole subtree, even subviews that
    // are not themselves marked hidden.
    if (!options.includeHidden && view.isHidden()) return;
    out.append(size_t(depth) * 2, ' ');
    out += describeView(view, options.includeFrames);
    out += '\n';
    for (const auto& sub : view.subviews()) dump(*sub, depth + 1, options, out);
}
}  // namespace

std::string describeView(const UIView& view, bool includeFrame) {
    std::string line = view.className();
    if (includeFrame) line += " " + toString(view.frame());
    if (view.isHidden()) line += " hidden";
    // An opaque view gets no alpha entry; %g drops trailing zeros, so one half prints as
    // "alpha=0.5" and not "alpha=0.500000".
    if (view.alpha() < 1) {
        char buf[32];
        std::snprintf(buf, sizeof buf, " alpha=%g", view.alpha());
        line += buf;
    }
    if (!view.isUserInteractionEnabled()) line += " noInteraction";
    if (!view.accessibilityIdentifier().empty()) line += " id=" + view.accessibilityIdentifier();
    if (!view.accessibilityLabel().empty()) line += " label=\"" + view.accessibilityLabel() + "\"";
    for (const auto& attribute : view.debugAttributes()) line += " " + attribute;
    return line;
}

std::string dumpViewTree(const UIView& root, ViewTreeDumpOptions options) {
    std::string out;
    dump(root, 0, options, out);
    return out;
}

}  // namespace UIKit
