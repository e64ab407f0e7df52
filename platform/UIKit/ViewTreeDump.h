#pragma once
// A readable text dump of a view tree, one view a line, indented by depth:
//   UILabel (10, 20, 100, 30) id=title text="Hello"
// Hidden views show "hidden", translucent ones "alpha=0.5"; subclasses add
// their own pairs through UIView::debugAttributes().

#include <string>

namespace UIKit {

class UIView;

struct ViewTreeDumpOptions {
    bool includeHidden = true;
    bool includeFrames = true;
};

std::string dumpViewTree(const UIView& root, ViewTreeDumpOptions options = {});
// The line for one view, without indentation.
std::string describeView(const UIView& view, bool includeFrame = true);

}  // namespace UIKit
